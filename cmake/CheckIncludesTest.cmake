# A test of the include check: builds a small source tree in WORK and runs the check on it, once with
# includes that keep their direction and once with each kind of include that breaks it.
#   cmake -DWORK=<folder> -DCHECK=<CheckIncludes.cmake> -P CheckIncludesTest.cmake

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/base/Text.h "#pragma once\n")
file(WRITE ${WORK}/src/sim/Grid.h "#pragma once\n")
file(WRITE ${WORK}/src/sim/detail/Cell.h "#pragma once\n")

# Runs the check on one file of library "sim" (ALLOW base and sim); RESULT is 0 when it passes.
function(run_check content result)
  file(WRITE ${WORK}/src/sim/Probe.cpp "${content}")
  file(REMOVE ${WORK}/stamp)
  file(WRITE ${WORK}/files.txt "allow: base,sim\n${WORK}/src/sim/Probe.cpp\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DLIST=${WORK}/files.txt -DALLOW=base,sim -DNAME=sim -DSRC=${WORK}/src
            -DSTAMP=${WORK}/stamp -P ${CHECK}
    RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE error)
  set(${result} ${code} PARENT_SCOPE)
  set(last_error "${error}" PARENT_SCOPE)
endfunction()

set(good
    "#include \"base/Text.h\""
    "#include <base/Text.h>"
    "#include \"Grid.h\""
    "#include \"detail/Cell.h\""
    "#include \"sim/detail/Cell.h\""
    "#include <vector>"
    "#include \"Generated.h\"")
set(bad
    "#include \"engine/Scene.h\""
    "#include <engine/Scene.h>"
    "#include \"../engine/Scene.h\""
    "  #  include \"engine/Scene.h\""
    "#include <SDL.h>"
    "#include <GLES3/gl3.h>"
    "#include <curl/curl.h>")
file(WRITE ${WORK}/src/engine/Scene.h "#pragma once\n")

set(failures "")
foreach(line IN LISTS good)
  run_check("${line}\n" code)
  if(NOT code EQUAL 0)
    list(APPEND failures "refused: ${line}\n${last_error}")
  endif()
endforeach()
foreach(line IN LISTS bad)
  run_check("${line}\n" code)
  if(code EQUAL 0)
    list(APPEND failures "let through: ${line}")
  endif()
endforeach()
# A program's folder beside src/ may include its own files, but still only the allowed folders of src/.
file(WRITE ${WORK}/server/Handlers.h "#pragma once\n")
foreach(case IN ITEMS "good|#include \"Handlers.h\"" "bad|#include \"engine/Scene.h\""
                      "bad|#include \"../src/engine/Scene.h\"")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 expect)
  list(GET case 1 line)
  file(WRITE ${WORK}/server/Main.cpp "${line}\n")
  file(REMOVE ${WORK}/stamp)
  file(WRITE ${WORK}/files.txt "allow: base,sim\n${WORK}/server/Main.cpp\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DLIST=${WORK}/files.txt -DALLOW=base,sim -DNAME=server -DSRC=${WORK}/src
            -DSTAMP=${WORK}/stamp -P ${CHECK}
    RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
  if(expect MATCHES "^good$" AND NOT code EQUAL 0)
    list(APPEND failures "refused in a program folder: ${line}")
  elseif(expect MATCHES "^bad$" AND code EQUAL 0)
    list(APPEND failures "let through in a program folder: ${line}")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "${text}")
endif()
