# Read by cpack before it builds anything: no package without a real maintainer.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/package_maintainer.cmake)
quiz_maintainer_problem("${CPACK_DEBIAN_PACKAGE_MAINTAINER}" problem)
if(problem)
  message(FATAL_ERROR "${problem}")
endif()
# Nor with the public default pass phrase of the credentials file, unless the tests or the demo
# asked for it.
if(CPACK_QUIZ_DEFAULT_PASSPHRASE AND NOT CPACK_QUIZ_ALLOW_DEFAULT_PASSPHRASE)
  message(FATAL_ERROR "Пакеты не собираются с общеизвестной фразой-паролем файла учётных данных по умолчанию "
                      "(QUIZ_CERT_PASSPHRASE). ${CPACK_QUIZ_PASSPHRASE_ADVICE}")
endif()
