# Sanitizer build: every program keeps the modules it loads until it ends, so that leak reports
# name the run-time-loaded library they come from (see keep_modules_loaded.c).
function(quiz_keep_modules_loaded dir)
  if(NOT TARGET quiz_keep_modules_loaded)
    # Compiled once and linked into every program.
    add_library(quiz_keep_modules_loaded OBJECT ${CMAKE_SOURCE_DIR}/cmake/keep_modules_loaded.c)
    target_link_libraries(quiz_keep_modules_loaded PRIVATE quiz_settings)
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_libraries(${target} PRIVATE quiz_keep_modules_loaded)
      # The program's own dlclose must come before the sanitizer runtime's and the C library's.
      target_link_options(${target} PRIVATE LINKER:--export-dynamic-symbol=dlclose)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    quiz_keep_modules_loaded(${subdir})
  endforeach()
endfunction()
