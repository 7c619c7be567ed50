# Helpers that turn a folder into a library, its tests into one test executable, and check include directions.
#
# Every library is an OBJECT library, so components, screens, commands and handlers that register themselves
# from static initialisers are never dropped by the linker. Object files do not travel through
# target_link_libraries, so torv_link() links the whole closure of a library's dependencies.

set(TORV_PCH_HEADERS <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <string>
                     <string_view> <unordered_map> <utility> <variant> <vector>)

# torv_glob(OUT DIR [EXCLUDE sub/dir ...]): the C++ sources under DIR, without excluded subfolders.
function(torv_glob out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER files EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}(/|$)")
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# torv_library(NAME DIR dir [EXCLUDE dirs] [ALSO dirs] [ALLOW src-folders] [DEPS libs] [LINK targets] [TESTS dir])
#   ALLOW lists the folders under src/ that this library's files may include ("base", "city/economy", ...);
#   an empty ALLOW means anything under src/. Libraries whose folder holds no source yet are skipped.
function(torv_library name)
  cmake_parse_arguments(ARG "" "DIR;TESTS" "EXCLUDE;ALSO;ALLOW;DEPS;LINK;TEST_EXCLUDE" ${ARGN})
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
  add_library(${name} OBJECT ${files})
  if(TORV_FUZZ)
    # A fuzz build compiles only what its fuzz targets link.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_precompile_headers(${name} PRIVATE ${TORV_PCH_HEADERS})
  foreach(dep IN LISTS ARG_DEPS)
    if(TARGET ${dep})
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  set_property(GLOBAL PROPERTY TORV_DEPS_${name} ${ARG_DEPS})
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

# torv_program(NAME SOURCES dir [LIBS libs] [LINK targets]): an executable from the sources under a folder.
function(torv_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LINK;FILES" ${ARGN})
  set(files ${ARG_FILES})
  foreach(dir IN LISTS ARG_SOURCES)
    torv_glob(found ${dir})
    list(APPEND files ${found})
  endforeach()
  add_executable(${name} ${files})
  if(TORV_FUZZ)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_precompile_headers(${name} PRIVATE ${TORV_PCH_HEADERS})
  torv_link(${name} ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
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
