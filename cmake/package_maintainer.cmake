# The packages' maintainer: "Name <address>" with a real address, read as Debian reads it (a
# mailbox of RFC 5322, as lintian parses it), so that lintian finds no malformed contact and no
# bogus mail host in the control file or the changelog. Used at configure time and by cpack itself
# (packaging/cpack_checks.cmake), so that a package never carries a made-up one.

# Where lintian's own parser and domain list are installed, they have the last word: they know
# which top-level domains exist. QUIZ_MAINTAINER_GRAMMAR_ONLY leaves them out (the tests of the
# grammar below).
function(quiz_maintainer_lintian_problem maintainer out)
  set(${out} "" PARENT_SCOPE)
  find_program(QUIZ_PERL perl)
  if(QUIZ_MAINTAINER_GRAMMAR_ONLY OR NOT QUIZ_PERL)
    return()
  endif()
  set(script [=[
    use Email::Address::XS; use Data::Validate::Domain qw(is_domain);
    my @found = Email::Address::XS->parse($ARGV[0]);
    if (@found != 1 || !$found[0]->is_valid) { print "malformed"; }
    elsif (!is_domain($found[0]->host, {domain_disable_tld_validation => 1})) { print "host"; }
  ]=])
  execute_process(COMMAND ${QUIZ_PERL} -e "${script}" -- "${maintainer}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE verdict ERROR_QUIET)
  if(status EQUAL 0)
    set(${out} "${verdict}" PARENT_SCOPE)
  endif()
endfunction()

function(quiz_maintainer_problem maintainer out)
  set(problem "")
  string(REGEX MATCH "^(.*[^ ]) <([^<>]*)>$" whole "${maintainer}")
  set(name "${CMAKE_MATCH_1}")
  set(address "${CMAKE_MATCH_2}")
  # A quoted name may hold anything but a bare quote; outside quotes, RFC 5322's specials make
  # another address of the rest (the comma) or no address at all.
  string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "quoted" bare_name "${name}")
  set(atom "[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+")
  set(label "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
  string(REGEX MATCH "^${atom}(\\.${atom})*@(${label}\\.)+([A-Za-z][A-Za-z]+|xn--[A-Za-z0-9-]+)$" mailbox
               "${address}")
  if(maintainer STREQUAL "")
    set(problem "не задан сопровождающий пакетов")
  elseif(maintainer MATCHES "@(localhost|localdomain)>|\\.(localhost|localdomain|local|lan|internal)>|<root@")
    set(problem "адрес сопровождающего пакетов \"${maintainer}\" не настоящий (localhost или root)")
  elseif(NOT whole OR bare_name MATCHES "^[ .]|[][()<>:;@\\\\,\"]|[\t\r\n]")
    string(CONCAT problem "сопровождающий пакетов \"${maintainer}\" записан не как \"Имя <адрес>\": Debian "
                          "читает знаки , ; : @ ( ) [ ] \\ в имени как часть адреса (возьмите имя в двойные "
                          "кавычки или обойдитесь без них)")
  elseif(NOT mailbox)
    set(problem "адрес сопровождающего пакетов \"${maintainer}\" не почтовый адрес с настоящим доменом")
  else()
    quiz_maintainer_lintian_problem("${maintainer}" verdict)
    if(verdict STREQUAL "malformed")
      set(problem "сопровождающий пакетов \"${maintainer}\" записан не как \"Имя <адрес>\" (так его читает lintian)")
    elseif(verdict STREQUAL "host")
      string(CONCAT problem "у адреса сопровождающего пакетов \"${maintainer}\" нет настоящего почтового "
                            "домена (домен верхнего уровня неизвестен lintian)")
    endif()
  endif()
  if(problem)
    string(CONCAT problem "${problem}. Соберите с -DQUIZ_PACKAGE_MAINTAINER=\"Отдел ИТ колледжа "
                          "<it@college.example>\" (имя и почтовый адрес того, кто отвечает за пакеты "
                          "колледжа) и запустите cpack снова.")
  endif()
  set(${out} "${problem}" PARENT_SCOPE)
endfunction()
