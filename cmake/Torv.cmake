# Helpers that turn a folder into a library, its tests into one test executable, and check include directions.
#
# Every library is an OBJECT library, so components, screens, commands and handlers that register themselves
# from static initialisers are never dropped by the linker. Object files do not travel through
# target_link_libraries, so torv_link() links the whole closure of a library's dependencies.

# Precompiled headers. Parsing headers is most of a unit's compile time, so what nearly every unit reads
# is parsed once a target kind: the standard and formatting headers for everything, and for the client
# (its library, its programs and its tests) also the few project headers that some three hundred units each
# pull in and that seldom change. A header goes in only when both hold: touching one rebuilds every unit of
# the client. Loading a precompiled header costs each unit time in proportion to what it holds, so a header
# that only some units read stays out: the JSON header takes 0.6 s a unit to load (the C++ library headers 0.3 s),
# and only one client unit in twenty reads it, so only the protocol's and the sandbox's targets, nearly all
# of whose units read it, precompile it. Project headers are named as they are included, not by path, so
# that the header compiles alike in every work tree and the compiler cache serves them all.
set(TORV_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
                     <optional> <random> <set> <sstream> <stdexcept> <string> <string_view> <unordered_map>
                     <utility> <variant> <vector> <fmt/format.h>)
set(TORV_JSON_PCH_HEADERS ${TORV_PCH_HEADERS} <nlohmann/json.hpp>)
set(TORV_GAME_PCH_HEADERS ${TORV_PCH_HEADERS}
    [["datatables/ConfigLibInterface.h"]]
    [["simulation/facade/SovoAILibInterface.h"]]
    [["engine/scene/Scene.h"]]
    [["engine/templates/Fields.h"]]
    [["foundation/Singletons.h"]])

# Tests compile their own units at -O1: they are half of the build's units, and most of their time goes
# to optimising test bodies that run once. The library code they test keeps -O2, compiled once for
# the program and the tests alike.
set(TORV_TEST_OPTIONS $<$<CONFIG:RelWithDebInfo>:-O1>)

# torv_precompile(TARGET [JSON]): the target's precompiled header. The client's library makes the client's;
# a program of the client reuses it, and the tests share one a kind (of the client, of the engine and
# platform, of those that speak the protocol, of the tables, of the simulation, of the other engine-free
# libraries), made by a small target of its own so that no test waits for another test to build. JSON adds the JSON header to an engine-free target's own;
# LIBRARY says the target is one of the libraries.
function(torv_precompile target)
  cmake_parse_arguments(ARG "TEST;JSON;LIBRARY" "" "LIBS" ${ARGN})
  torv_closure(closure ${ARG_LIBS})
  set(game OFF)
  if(torv_game IN_LIST closure OR target STREQUAL "torv_game")
    set(game ON)
  endif()
  if(NOT ARG_TEST)
    if(game AND NOT target STREQUAL "torv_game")
      target_precompile_headers(${target} REUSE_FROM torv_game)
    elseif(game)
      target_precompile_headers(${target} PRIVATE ${TORV_GAME_PCH_HEADERS})
    elseif(ARG_JSON)
      target_precompile_headers(${target} PRIVATE ${TORV_JSON_PCH_HEADERS})
    elseif(ARG_LIBRARY AND TARGET torv_base AND NOT target MATCHES "^torv_(base|platform)$")
      # The engine-free libraries and the engine compile with the same flags, so they share the base
      # library's. The platform's packages bring definitions of their own; a library that brings others
      # fails with an invalid precompiled header and needs its own too.
      target_precompile_headers(${target} REUSE_FROM torv_base)
    else()
      target_precompile_headers(${target} PRIVATE ${TORV_PCH_HEADERS})
    endif()
    return()
  endif()
  # The platform's packages bring definitions (_DEFAULT_SOURCE) that change the system headers, so what
  # links the platform cannot share the engine-free tests' header.
  if(game)
    set(owner torv-pch-game-tests)
    set(headers ${TORV_GAME_PCH_HEADERS} <gtest/gtest.h>)
  elseif(torv_platform IN_LIST closure)
    set(owner torv-pch-platform-tests)
    set(headers ${TORV_PCH_HEADERS} <gtest/gtest.h>)
  elseif(torv_protocol IN_LIST closure)
    set(owner torv-pch-protocol-tests)
    set(headers ${TORV_JSON_PCH_HEADERS} <gtest/gtest.h>)
  elseif(torv_datatables IN_LIST closure)
    # Nearly every test of the tables and of the battle host's data reads the table set's interface, and
    # most also the simulation's facade: each costs a unit seconds to parse, far more than loading it.
    set(owner torv-pch-tables-tests)
    set(headers ${TORV_PCH_HEADERS} [["datatables/ConfigLibInterface.h"]]
                [["simulation/facade/SovoAILibInterface.h"]] <gtest/gtest.h>)
    torv_closure(closure torv_datatables torv_simulation)
  elseif(torv_simulation IN_LIST closure)
    # Three tests of the simulation in four read its facade.
    set(owner torv-pch-simulation-tests)
    set(headers ${TORV_PCH_HEADERS} [["simulation/facade/SovoAILibInterface.h"]] <gtest/gtest.h>)
  else()
    set(owner torv-pch-tests)
    set(headers ${TORV_PCH_HEADERS} <gtest/gtest.h>)
  endif()
  if(NOT TARGET ${owner})
    set(stub ${CMAKE_BINARY_DIR}/pch/${owner}.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "// Compiles the shared precompiled header of the tests.\n")
    add_library(${owner} OBJECT ${stub})
    target_include_directories(${owner} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests
                                                ${CMAKE_BINARY_DIR}/generated)
    # Linking an object library to the libraries brings their flags and definitions, not their objects.
    target_link_libraries(${owner} PRIVATE ${closure} GTest::gtest)
    target_compile_options(${owner} PRIVATE ${TORV_TEST_OPTIONS})
    target_precompile_headers(${owner} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# torv_unity(OUT ROOT dir [SUBDIR name] [KEEP] SOURCES...): the sources as unity units: the .cpp files of each
# folder TORV_UNITY_SIZE to a generated unit, build/<preset>/unity/[name/]<folder>_<n>.cpp, which includes them
# by their path under ROOT, not by an absolute one, so that every work tree compiles the same text and the
# compiler cache serves them all (ROOT must therefore be on the target's include path). Other files pass
# through. KEEP leaves the included files in the target as headers, so that tools still see them; without it
# they leave the target (another target may compile one of them on its own), and a folder's lone file
# compiles as itself. Names at file scope (an unnamed namespace's helpers, file-static names,
# using-declarations and -directives, macros) then meet those of the other files of the unit, so each file
# names its own, and what two files share lives in a header of their folder.
set(TORV_UNITY_SIZE 8 CACHE STRING "Files a unit in unity builds (TORV_UNITY_TESTS, TORV_UNITY_SOURCES)")
function(torv_unity out)
  cmake_parse_arguments(ARG "KEEP" "ROOT;SUBDIR" "SOURCES" ${ARGN})
  set(sources ${ARG_SOURCES})
  set(result ${sources})
  list(FILTER result EXCLUDE REGEX "\\.cpp$")
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(dir ${CMAKE_BINARY_DIR}/unity)
  if(ARG_SUBDIR)
    set(dir ${dir}/${ARG_SUBDIR})
  endif()
  # The files by folder, each folder once however the list interleaves them.
  set(folders "")
  foreach(source IN LISTS sources)
    get_filename_component(folder "${source}" DIRECTORY)
    file(RELATIVE_PATH group ${ARG_ROOT} ${folder})
    if(group STREQUAL "")
      set(group top)  # a file right under ROOT, such as src/main.cpp
    endif()
    string(MAKE_C_IDENTIFIER "${group}" id)
    if(NOT id IN_LIST folders)
      list(APPEND folders ${id})
      set(files_${id} "")
    endif()
    list(APPEND files_${id} ${source})
  endforeach()
  foreach(id IN LISTS folders)
    list(LENGTH files_${id} left)
    if(left EQUAL 1 AND NOT ARG_KEEP)
      list(APPEND result ${files_${id}})
      continue()
    endif()
    set(chunk 0)
    set(count 0)
    set(content "")
    foreach(source IN LISTS files_${id})
      file(RELATIVE_PATH relative ${ARG_ROOT} ${source})
      string(APPEND content "#include \"${relative}\"\n")
      math(EXPR count "${count} + 1")
      math(EXPR left "${left} - 1")
      if(ARG_KEEP)
        list(APPEND result ${source})
        set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
      endif()
      if(count EQUAL TORV_UNITY_SIZE OR left EQUAL 0)
        set(unit ${dir}/${id}_${chunk}.cpp)
        file(CONFIGURE OUTPUT ${unit} CONTENT "${content}")
        # g++ warns when a class of an included file derives from one in an unnamed namespace, since in a
        # header that would be a different class in every unit; a source file is included by one unit alone.
        set_source_files_properties(${unit} PROPERTIES COMPILE_OPTIONS
                                    "$<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>")
        list(APPEND result ${unit})
        math(EXPR chunk "${chunk} + 1")
        set(count 0)
        set(content "")
      endif()
    endforeach()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# torv_unity_sources(OUT TARGET SOURCES...): with TORV_UNITY_SOURCES, a library's or a program's sources as
# unity units. A file under src/ or tools/ is included by its path there, any other by its path in the
# project, as the targets' include paths have them.
function(torv_unity_sources out target)
  set(sources ${ARGN})
  if(NOT TORV_UNITY_SOURCES)
    set(${out} ${sources} PARENT_SCOPE)
    return()
  endif()
  set(result "")
  foreach(root src tools)
    set(under ${sources})
    list(FILTER under INCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${root}/")
    if(under)
      list(REMOVE_ITEM sources ${under})
      torv_unity(units ROOT ${CMAKE_SOURCE_DIR}/${root} SUBDIR ${target}/${root} SOURCES ${under})
      list(APPEND result ${units})
    endif()
  endforeach()
  if(sources)
    torv_unity(units ROOT ${CMAKE_SOURCE_DIR} SUBDIR ${target} SOURCES ${sources})
    list(APPEND result ${units})
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# torv_glob(OUT DIR [EXCLUDE sub/dir ...]): the C++ sources under DIR, without excluded subfolders.
function(torv_glob out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER files EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}(/|$)")
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# torv_library(NAME DIR dir [EXCLUDE dirs] [ALSO dirs] [ALLOW src-folders] [DEPS libs] [LINK targets] [TESTS dir]
#              [JSON])
#   ALLOW lists the folders under src/ that this library's files may include ("base", "city/economy", ...);
#   an empty ALLOW means anything under src/. Libraries whose folder holds no source yet are skipped.
#   JSON precompiles the JSON header too, for a library nearly all of whose units read it.
function(torv_library name)
  cmake_parse_arguments(ARG "JSON" "DIR;TESTS" "EXCLUDE;ALSO;ALLOW;DEPS;LINK;TEST_EXCLUDE" ${ARGN})
  torv_glob(files ${ARG_DIR} EXCLUDE ${ARG_EXCLUDE})
  foreach(also IN LISTS ARG_ALSO)
    torv_glob(more ${also})
    list(APPEND files ${more})
  endforeach()
  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return()
  endif()
  torv_unity_sources(compiled ${name} ${files})
  add_library(${name} OBJECT ${compiled})
  if(TORV_FUZZ_ONLY)
    # A fuzz build compiles only what its fuzz targets link.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  foreach(dep IN LISTS ARG_DEPS)
    if(TARGET ${dep})
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  set_property(GLOBAL PROPERTY TORV_DEPS_${name} ${ARG_DEPS})
  if(ARG_JSON)
    torv_precompile(${name} LIBRARY JSON LIBS ${ARG_DEPS})
  else()
    torv_precompile(${name} LIBRARY LIBS ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY TORV_LIBRARIES ${name})
  torv_check_includes(${name} "${ARG_ALLOW}" "${files}")
  if(ARG_TESTS)
    set_property(GLOBAL PROPERTY TORV_TESTDIR_${name} ${ARG_TESTS})
    set_property(GLOBAL PROPERTY TORV_TESTEXCLUDE_${name} ${ARG_TEST_EXCLUDE})
  endif()
endfunction()

# The transitive closure of a library's dependencies, itself first, each once.
function(torv_closure out)
  set(result "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue lib)
    if(NOT TARGET ${lib} OR lib IN_LIST result)
      continue()
    endif()
    list(APPEND result ${lib})
    get_property(deps GLOBAL PROPERTY TORV_DEPS_${lib})
    list(APPEND queue ${deps})
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# torv_link(TARGET libs...): link every object of the libraries and of what they depend on.
function(torv_link target)
  torv_closure(libs ${ARGN})
  target_link_libraries(${target} PRIVATE ${libs})
endfunction()

# A build step that fails when a file includes a folder its library may not know, or a platform header
# (SDL, GL, curl, libsecret) outside platform/.
function(torv_check_includes name allow files)
  set(list_file ${CMAKE_BINARY_DIR}/includes/${name}.files)
  string(REPLACE ";" "\n" content "${files}")
  file(WRITE ${list_file}.tmp "allow: ${allow}\n${content}\n")
  file(COPY_FILE ${list_file}.tmp ${list_file} ONLY_IF_DIFFERENT)
  set(stamp ${CMAKE_BINARY_DIR}/includes/${name}.stamp)
  string(REPLACE ";" "," allow "${allow}")  # one argument, or the command line splits the list
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DALLOW=${allow} -DNAME=${name} -DSRC=${CMAKE_SOURCE_DIR}/src
            -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${files} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking include directions of ${name}"
    VERBATIM)
  add_custom_target(${name}-includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}-includes)
endfunction()

# torv_program(NAME SOURCES dir [LIBS libs] [LINK targets] [JSON]): an executable from the sources under a
# folder; JSON as for a library.
function(torv_program name)
  cmake_parse_arguments(ARG "JSON" "" "SOURCES;LIBS;LINK;FILES" ${ARGN})
  set(files ${ARG_FILES})
  foreach(dir IN LISTS ARG_SOURCES)
    torv_glob(found ${dir})
    list(APPEND files ${found})
  endforeach()
  torv_unity_sources(compiled ${name} ${files})
  add_executable(${name} ${compiled})
  if(TORV_FUZZ_ONLY)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  if(TORV_UNITY_SOURCES)
    # A unit includes a program's own files (bench/..., sandbox/...) by their path in the project.
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  endif()
  torv_link(${name} ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  if(ARG_JSON)
    torv_precompile(${name} JSON LIBS ${ARG_LIBS})
  else()
    torv_precompile(${name} LIBS ${ARG_LIBS})
  endif()
endfunction()

# Fails the configuration when a compile definition holds the source or build folder: such a path makes
# every unit that sees it miss the compiler cache in other work trees and clones. Programs find their files
# relative to the executable, tests through their working folder or the TORV_SOURCE_DIR environment variable.
function(torv_check_definitions)
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  get_directory_property(global COMPILE_DEFINITIONS)
  set(failures "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(own ${target} COMPILE_DEFINITIONS)
    get_target_property(public ${target} INTERFACE_COMPILE_DEFINITIONS)
    foreach(definition IN LISTS global own public)
      if(definition MATCHES "${CMAKE_SOURCE_DIR}|${CMAKE_BINARY_DIR}")
        list(APPEND failures "${target}: ${definition}")
      endif()
    endforeach()
  endforeach()
  if(failures)
    string(REPLACE ";" "\n  " text "${failures}")
    message(FATAL_ERROR "A compile definition holds a path of this work tree:\n  ${text}")
  endif()
endfunction()
