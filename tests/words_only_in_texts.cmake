# cmake -DLIBRARIES=list_file -P words_only_in_texts.cmake: fails when an object of a logic library
# named in the list (one a line) turns an outcome into words. Only the journal's stored reasons are
# worded below the windows (journal_reason.cpp): the file keeps them as the operator reads them.
file(STRINGS "${LIBRARIES}" libraries)
set(failures "")
foreach(library IN LISTS libraries)
  execute_process(COMMAND nm -C -u -A "${library}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(APPEND failures "\n  ${library}: nm failed")
    continue()
  endif()
  string(REPLACE "\n" ";" lines "${symbols}")
  foreach(line IN LISTS lines)
    if(line MATCHES "describe\\(Outcome const&\\)" AND NOT line MATCHES "journal_reason\\.cpp\\.o")
      string(APPEND failures "\n  ${line}")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "Logic that words an outcome (hand the Outcome on; the windows and the tool "
                      "say describe()):${failures}")
endif()
list(LENGTH libraries count)
message(STATUS "${count} logic libraries word no outcome")
