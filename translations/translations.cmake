# quiz_add_translations(target): the interface's Kazakh and English (lupdate reads every source
# under src/, QUIZ_TEXT as translate) and Qt's own texts that show, compiled into target's
# resources under :/i18n. `cmake --build build --target update_translations` brings the .ts files
# up to date with the sources; a translator opens them in linguist.
set(QUIZ_TS_FILES ${CMAKE_SOURCE_DIR}/translations/quizorium_kk.ts ${CMAKE_SOURCE_DIR}/translations/quizorium_en.ts)
set(QUIZ_LUPDATE_OPTIONS -tr-function-alias translate+=QUIZ_TEXT -source-language ru -locations none)

function(quiz_add_translations target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  qt_add_lupdate(${target} TS_FILES ${QUIZ_TS_FILES} SOURCES ${sources} OPTIONS ${QUIZ_LUPDATE_OPTIONS})
  # Qt ships no Kazakh: the project's own holds the few of Qt's texts a student meets.
  qt_add_lrelease(${target} TS_FILES ${QUIZ_TS_FILES} ${CMAKE_SOURCE_DIR}/translations/qtbase_kk.ts
                  QM_FILES_OUTPUT_VARIABLE qm_files)
  # Qt's Russian comes with the build, so that a workstation shows it whatever it has installed.
  find_file(QUIZ_QTBASE_RU qtbase_ru.qm PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}
            /usr/share/qt6/translations NO_DEFAULT_PATH REQUIRED)
  configure_file(${QUIZ_QTBASE_RU} ${CMAKE_CURRENT_BINARY_DIR}/qtbase_ru.qm COPYONLY)
  list(APPEND qm_files ${CMAKE_CURRENT_BINARY_DIR}/qtbase_ru.qm)
  foreach(qm IN LISTS qm_files)
    get_filename_component(name ${qm} NAME)
    set_source_files_properties(${qm} PROPERTIES QT_RESOURCE_ALIAS ${name})
  endforeach()
  qt_add_resources(${target} quiz_translations PREFIX /i18n FILES ${qm_files})
endfunction()
