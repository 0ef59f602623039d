# The include rules catch every spelling: each planted fault below, in a small tree read through
# a relative ROOT, must fail includeRules.cmake, and the same tree without it must pass.
#   cmake -DRULES=<includeRules.cmake> -DWORK=<scratch folder> -P <this>
set(_clean
  "platform/Host.h=struct Host {}"
  "foundation/hostUse.h=#include \"platform/Host.h\""
  "foundation/lists.h=#include <vector>"
  "model/Model.h=#include \"foundation/lists.h\""
  "analysis/Solver.cpp=#include \"model/Model.h\"\nint hostess() { return 0 }"
  "formats/scan.cpp=#include <queue>"
  "plot/pltWin.cpp=#include <QWidget>")
set(_faults
  "model/up.h=#include <analysis/Solver.h>"
  "model/up.h=  #  include \"formats/scan.h\""
  "analysis/call.cpp=void f() { host ().sleep_ms(0) }"
  "analysis/call.cpp=void f() { host( ).sleep_ms(0) }"
  "formats/qt.cpp=#include \"QString\""
  "model/through.cpp=#include \"foundation/hostUse.h\""
  "plot/through.cpp=#include <foundation/hostUse.h>"
  "model/direct.cpp=#include <platform/Host.h>")

function(make_tree dir)
  file(REMOVE_RECURSE ${WORK}/${dir})
  foreach(_e ${ARGN})
    string(FIND "${_e}" "=" _at)
    string(SUBSTRING "${_e}" 0 ${_at} _path)
    math(EXPR _at "${_at} + 1")
    string(SUBSTRING "${_e}" ${_at} -1 _text)
    string(REPLACE "\\n" "\n" _text "${_text}")
    file(WRITE ${WORK}/${dir}/${_path} "${_text}\n")
  endforeach()
endfunction()
function(rules_pass dir out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${dir} -P ${RULES}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
  if(_rc EQUAL 0)
    set(${out} 1 PARENT_SCOPE)
  else()
    set(${out} 0 PARENT_SCOPE)
  endif()
endfunction()

file(MAKE_DIRECTORY ${WORK})
make_tree(clean ${_clean})
rules_pass(clean _ok)
if(NOT _ok)
  message(FATAL_ERROR "the clean tree fails the include rules")
endif()
set(_missed "")
foreach(_f ${_faults})
  make_tree(planted ${_clean} "${_f}")
  rules_pass(planted _ok)
  if(_ok)
    list(APPEND _missed "${_f}")
  endif()
endforeach()
if(_missed)
  message(FATAL_ERROR "faults the include rules pass: ${_missed}")
endif()
