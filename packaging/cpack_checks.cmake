# Read by cpack before it builds anything: no package without a real maintainer.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/package_maintainer.cmake)
quiz_maintainer_problem("${CPACK_DEBIAN_PACKAGE_MAINTAINER}" problem)
if(problem)
  message(FATAL_ERROR "${problem}")
endif()
