# cmake -P: the packages' maintainer is accepted exactly when Debian's tools read it as one mailbox
# with a real mail host. Each case runs twice: with lintian's own parser where it is installed, and
# with the grammar alone, which must agree with it on every case.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/package_maintainer.cmake)

# value | what the check must say (empty: accepted)
set(cases
    "IT department of Example College <it@college.example>|"
    "Отдел ИТ колледжа <it@college.example>|"
    "\"IT department, Example College\" <it@college.example>|"
    "J. Smith <j.smith@college.kz>|"
    "O'Brien <ob+packages@it.college.edu.kz>|"
    "Колледж №1 <it@xn--80a.xn--p1ai>|"
    "IT department, Example College <it@college.example>|не как"
    "IT; Example College <it@college.example>|не как"
    "IT: Example College <it@college.example>|не как"
    "it@college Example <it@college.example>|не как"
    "College [IT] <it@college.example>|не как"
    "A <a@college.example>, B <b@college.example>|не как"
    "<it@college.example>|не как"
    "College it@college.example|не как"
    "College <it@college.example> and more|не как"
    "College <it@college>|не почтовый"
    "College <it@-college.example>|не почтовый"
    "College <it..x@college.example>|не почтовый"
    "College <it@college.example.>|не почтовый"
    "College <it@college_x.example>|не почтовый"
    "College <it x@college.example>|не почтовый"
    "College <it@localhost>|не настоящий"
    "College <it@ws.localdomain>|не настоящий"
    "College <root@college.example>|не настоящий"
    "|не задан")

set(failures 0)
foreach(mode lintian grammar)
  set(QUIZ_MAINTAINER_GRAMMAR_ONLY OFF)
  if(mode STREQUAL grammar)
    set(QUIZ_MAINTAINER_GRAMMAR_ONLY ON)
  endif()
  foreach(case IN LISTS cases)
    string(FIND "${case}" "|" bar REVERSE)
    string(SUBSTRING "${case}" 0 ${bar} value)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${case}" ${bar} -1 want)
    quiz_maintainer_problem("${value}" problem)
    if(want STREQUAL "" AND NOT problem STREQUAL "")
      message("FAIL [${mode}] ${value}: refused: ${problem}")
      math(EXPR failures "${failures} + 1")
    elseif(NOT want STREQUAL "")
      string(FIND "${problem}" "${want}" at)
      string(FIND "${problem}" "QUIZ_PACKAGE_MAINTAINER" advice)
      if(at EQUAL -1 OR advice EQUAL -1)
        message("FAIL [${mode}] ${value}: want \"${want}\" and the setting named, got \"${problem}\"")
        math(EXPR failures "${failures} + 1")
      endif()
    endif()
  endforeach()
endforeach()

# A top-level domain that does not exist: only lintian's list knows it.
find_program(perl perl)
execute_process(COMMAND ${perl} -MEmail::Address::XS -MData::Validate::Domain -e 1 RESULT_VARIABLE status
                OUTPUT_QUIET ERROR_QUIET)
if(status EQUAL 0)
  set(QUIZ_MAINTAINER_GRAMMAR_ONLY OFF)
  quiz_maintainer_problem("College <it@college.zz>" problem)
  if(NOT problem MATCHES "домен верхнего уровня")
    message("FAIL a domain of no top-level domain passed: \"${problem}\"")
    math(EXPR failures "${failures} + 1")
  endif()
endif()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} failed")
endif()
message("0 failed")
