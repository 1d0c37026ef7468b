# The packages' maintainer: "Name <address>" with a real address. Used at configure time and by
# cpack itself (packaging/cpack_checks.cmake), so that a package never carries a made-up one.
function(quiz_maintainer_problem maintainer out)
  set(problem "")
  if(maintainer STREQUAL "")
    set(problem "не задан сопровождающий пакетов")
  elseif(maintainer MATCHES "@(localhost|localdomain)>|\\.localdomain>|<root@")
    set(problem "адрес сопровождающего пакетов \"${maintainer}\" не настоящий (localhost или root)")
  elseif(NOT maintainer MATCHES "^[^<>]*[^<> ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
    set(problem "сопровождающий пакетов \"${maintainer}\" записан не как \"Имя <адрес>\"")
  endif()
  if(problem)
    string(CONCAT problem "${problem}. Соберите с -DQUIZ_PACKAGE_MAINTAINER=\"Отдел ИТ колледжа "
                          "<it@college.example>\" (имя и почтовый адрес того, кто отвечает за пакеты "
                          "колледжа) и запустите cpack снова.")
  endif()
  set(${out} "${problem}" PARENT_SCOPE)
endfunction()
