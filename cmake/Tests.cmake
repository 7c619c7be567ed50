# One test executable a library, one CTest test a GoogleTest case (each in its own process), labelled with
# the library's test folder: tests/city/economy -> "economy".

find_package(GTest REQUIRED)
include(GoogleTest)

# Sanitized code runs several times slower: whole-battle tests that take half a minute get more time there.
if(TORV_SANITIZE OR TORV_FUZZ)
  set(TORV_TEST_TIMEOUT 480)
else()
  set(TORV_TEST_TIMEOUT 120)
endif()

# torv_test_objects(NAME SOURCE LIBS libs...): a support file of the tests, compiled once with the flags of
# the libraries it reads, as an object library: every test program that links it takes its object whole,
# so what it registers from a static initialiser runs there.
function(torv_test_objects name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(TARGET ${name})
    return()
  endif()
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/${source})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests
                                             ${CMAKE_BINARY_DIR}/generated)
  torv_closure(closure ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE ${closure} GTest::gtest)
  target_compile_options(${name} PRIVATE ${TORV_TEST_OPTIONS})
  torv_precompile(${name} TEST LIBS ${ARG_LIBS})
endfunction()

# torv_link_content_battles(TARGET): the shipped content packed in memory and its battles played
# (tests/support/battle), compiled once as the libraries are, for the tests that play the content and for the
# battle benchmark; the target links the packer.
function(torv_link_content_battles target)
  if(NOT TARGET torv-test-battles)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/battle/*.cpp)
    add_library(torv-test-battles OBJECT ${sources})
    target_include_directories(torv-test-battles PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    torv_closure(closure torv_pack torv_battledata)
    target_link_libraries(torv-test-battles PRIVATE ${closure})
    torv_precompile(torv-test-battles LIBRARY LIBS torv_pack torv_battledata)
  endif()
  torv_link(${target} torv_pack)
  target_link_libraries(${target} PRIVATE torv-test-battles)
endfunction()

# torv_client_test_helpers(OUT): the sources of the client's tests that are not tests themselves (fixtures and
# helpers beside their headers, any .cpp not named *Test.cpp): all under tests/ but those of the engine-free
# libraries' tests (less the client folders they leave out), of the sandbox's and of tests/support.
function(torv_client_test_helpers out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
  list(FILTER sources EXCLUDE REGEX "Test\\.cpp$")
  set(engine_free "")
  get_property(libraries GLOBAL PROPERTY TORV_LIBRARIES)
  foreach(lib IN LISTS libraries)
    get_property(dir GLOBAL PROPERTY TORV_TESTDIR_${lib})
    torv_closure(closure ${lib})
    if(dir AND NOT torv_game IN_LIST closure)
      get_property(excluded GLOBAL PROPERTY TORV_TESTEXCLUDE_${lib})
      foreach(source IN LISTS sources)
        if(source MATCHES "^${CMAKE_SOURCE_DIR}/${dir}/")
          list(APPEND engine_free ${source})
          foreach(client IN LISTS excluded)
            if(source MATCHES "^${CMAKE_SOURCE_DIR}/${client}/")
              list(REMOVE_ITEM engine_free ${source})
            endif()
          endforeach()
        endif()
      endforeach()
    endif()
  endforeach()
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/(sandbox|fuzz|support)/")
  if(engine_free)
    list(REMOVE_ITEM sources ${engine_free})
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The client's test helpers: tests of other folders use them too, so they compile once into a static library
# that every test program of the client links, and each program takes the helpers it uses. A helper that
# registers something from a static initialiser would be left out, so such code stays in a test file. The
# library's flags come through an interface target, so the libraries' objects stay out of the archive.
function(torv_link_client_test_helpers target)
  if(NOT TARGET torv-test-helpers)
    torv_client_test_helpers(sources)
    if(NOT sources)
      return()
    endif()
    add_library(torv-test-helpers-flags INTERFACE)
    # The packer too: helpers serve the shipped content packed in memory.
    torv_closure(closure torv_game torv_pack)
    target_link_libraries(torv-test-helpers-flags INTERFACE ${closure} GTest::gtest)
    add_library(torv-test-helpers STATIC ${sources})
    target_include_directories(torv-test-helpers PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests
                                                          ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(torv-test-helpers PRIVATE torv-test-helpers-flags)
    target_compile_options(torv-test-helpers PRIVATE ${TORV_TEST_OPTIONS})
    torv_precompile(torv-test-helpers TEST LIBS torv_game)
  endif()
  target_link_libraries(${target} PRIVATE torv-test-helpers)
endfunction()

# torv_unity_by_folder(OUT SOURCES...): with TORV_UNITY_TESTS, the sources as they compile: the .cpp files
# TORV_UNITY_SIZE to a unit, each unit from one folder (torv_unity in cmake/Torv.cmake), so that editing a
# test rebuilds only some of its neighbours. Most of a small test unit's time goes to loading the precompiled
# header and to the test framework's own code, which a unit of eight pays once. The files stay in the target,
# as headers, so that tools still see them.
function(torv_unity_by_folder out)
  if(TORV_UNITY_TESTS)
    torv_unity(result ROOT ${CMAKE_SOURCE_DIR}/tests KEEP SOURCES ${ARGN})
  else()
    set(result ${ARGN})
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(torv_test_executable name dir label)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LIBS" ${ARGN})
  torv_glob(files ${dir} EXCLUDE ${ARG_EXCLUDE})
  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return()
  endif()
  torv_closure(linked ${ARG_LIBS})
  if(torv_game IN_LIST linked)
    torv_client_test_helpers(helpers)
    if(helpers)
      list(REMOVE_ITEM files ${helpers})
    endif()
  endif()
  torv_unity_by_folder(files ${files})
  add_executable(${name} ${files})
  if(torv_game IN_LIST linked)
    torv_link_client_test_helpers(${name})
  endif()
  # Every test starts from the process-wide state of a fresh run: the support file holds the hook, and each
  # linked library with a file in tests/support/resets registers what it keeps.
  torv_test_objects(torv-test-isolation tests/support/TestIsolation.cpp LIBS torv_base)
  target_link_libraries(${name} PRIVATE torv-test-isolation)
  foreach(lib IN LISTS linked)
    if(EXISTS ${CMAKE_SOURCE_DIR}/tests/support/resets/${lib}.cpp)
      torv_test_objects(torv-test-reset-${lib} tests/support/resets/${lib}.cpp LIBS ${lib})
      target_link_libraries(${name} PRIVATE torv-test-reset-${lib})
    endif()
  endforeach()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests
                                             ${CMAKE_BINARY_DIR}/generated)
  torv_link(${name} ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${TORV_TEST_OPTIONS})
  torv_precompile(${name} TEST LIBS ${ARG_LIBS})
  # Tests run in the source folder and find their fixtures from there (TORV_SOURCE_DIR says where it is).
  # No path goes into a definition: it would keep other work trees from sharing the compiler cache.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES LABELS ${label} TIMEOUT ${TORV_TEST_TIMEOUT} ENVIRONMENT "TORV_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# Tests of the declared libraries. A fuzz build without the client holds the fuzz targets alone.
get_property(libraries GLOBAL PROPERTY TORV_LIBRARIES)
set(claimed "")
if(TORV_FUZZ_ONLY)
  set(libraries "")
endif()
foreach(lib IN LISTS libraries)
  get_property(dir GLOBAL PROPERTY TORV_TESTDIR_${lib})
  if(dir)
    get_property(exclude GLOBAL PROPERTY TORV_TESTEXCLUDE_${lib})
    get_filename_component(label ${dir} NAME)
    string(REPLACE "torv_" "test-" exe ${lib})
    torv_test_executable(${exe} ${dir} ${label} EXCLUDE ${exclude} LIBS ${lib})
    list(APPEND claimed ${dir})
  endif()
endforeach()

# A test that talks to a torv-sandbox of its own over real HTTP: the process helper of tests/support, and the
# sandbox built before the test.
function(torv_test_with_sandbox name)
  if(TARGET ${name} AND TARGET torv-sandbox)
    if(NOT TARGET torv-test-sandbox-process)
      torv_test_objects(torv-test-sandbox-process tests/support/SandboxProcess.cpp LIBS torv_protocol)
      target_link_libraries(torv-test-sandbox-process PRIVATE PkgConfig::HTTPLIB)
    endif()
    target_link_libraries(${name} PRIVATE torv-test-sandbox-process PkgConfig::HTTPLIB Threads::Threads)
    add_dependencies(${name} torv-sandbox)
  endif()
endfunction()

# The stand-in server is tested over real HTTP: its test starts the torv-sandbox beside it and links only the
# engine-free libraries it speaks through.
if(TARGET torv-sandbox AND NOT TORV_FUZZ_ONLY AND IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/sandbox)
  # The campaign tests play battles on the content to have replays to report.
  torv_test_executable(test-sandbox tests/sandbox sandbox LIBS torv_base torv_protocol torv_economy
                       torv_simulation torv_datatables torv_battledata torv_pack)
  torv_test_with_sandbox(test-sandbox)
  # The password test reads the store's file and writes one as an older sandbox left it.
  target_link_libraries(test-sandbox PRIVATE ${TORV_SQLITECPP} PkgConfig::SQLITE)
  # The shop test reads the shield offers that the shop screen's layout configures.
  target_link_libraries(test-sandbox PRIVATE pugixml::pugixml)
  torv_link_content_battles(test-sandbox)
  if(TARGET torv_content)
    add_dependencies(test-sandbox torv_content)
  endif()
endif()

# Everything else under tests/ tests the client: one executable a top-level folder, minus the folders above.
if(TARGET torv_game AND NOT TORV_FUZZ_ONLY)
  file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(child IN LISTS children)
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/${child} OR child MATCHES "^(scenarios|fuzz|support|sandbox)$")
      continue()
    endif()
    set(exclude "")
    foreach(dir IN LISTS claimed)
      if(dir MATCHES "^tests/${child}(/|$)")
        list(APPEND exclude ${dir})
      endif()
    endforeach()
    if("tests/${child}" IN_LIST exclude)
      continue()
    endif()
    torv_test_executable(test-${child} tests/${child} ${child} EXCLUDE ${exclude} LIBS torv_game)
  endforeach()
  # The network engine's tests speak to a real sandbox.
  torv_test_with_sandbox(test-net)
  torv_test_with_sandbox(test-app)
  torv_test_with_sandbox(test-collection)
endif()

# The shipped content's tests pack it the way the build does; the collection's and the UI's tests read its
# tables (reward tiles draw the consumables' rows), and the city's ask the simulation about regions over them.
if(TARGET test-content AND TARGET torv_pack)
  torv_link_content_battles(test-content)
endif()
if(TARGET test-collection AND TARGET torv_pack)
  torv_link_content_battles(test-collection)
  # Its round trips ask a sandbox that judges by the packed tables.
  if(TARGET torv_content)
    add_dependencies(test-collection torv_content)
  endif()
endif()
if(TARGET test-city AND TARGET torv_pack)
  torv_link_content_battles(test-city)
endif()
# A whole battle of the content is played on screen.
if(TARGET test-battle AND TARGET torv_pack)
  torv_link_content_battles(test-battle)
endif()
if(TARGET test-ui AND TARGET torv_pack)
  torv_link_content_battles(test-ui)
endif()
# The missions screen is made from the shipped layouts over the shipped tables.
if(TARGET test-shop AND TARGET torv_pack)
  torv_link_content_battles(test-shop)
endif()
if(TARGET test-campaign AND TARGET torv_pack)
  torv_link_content_battles(test-campaign)
endif()
# The social screens are made from the shipped layouts over the test city.
if(TARGET test-social AND TARGET torv_pack)
  torv_link_content_battles(test-social)
endif()

# Client code that lives inside an engine-free library's folder (the texts in src/datatables/texts) has its
# tests in the matching folder that the library's own tests leave out; they link the client.
if(TARGET torv_game AND NOT TORV_FUZZ_ONLY)
  foreach(lib IN LISTS libraries)
    get_property(excluded GLOBAL PROPERTY TORV_TESTEXCLUDE_${lib})
    foreach(dir IN LISTS excluded)
      get_filename_component(label ${dir} NAME)
      # The texts' tests make their archives with the packer.
      set(extra "")
      if(label STREQUAL "texts" AND TARGET torv_pack)
        set(extra torv_pack)
      endif()
      torv_test_executable(test-${label} ${dir} ${label} LIBS torv_game ${extra})
    endforeach()
  endforeach()
endif()

# The scripted player's tests run the real torv-drive, which starts the sandbox and reads the packed content.
if(TARGET test-drive AND TARGET torv-drive AND TARGET torv-sandbox)
  add_dependencies(test-drive torv-drive torv-sandbox)
  if(TARGET torv_content)
    add_dependencies(test-drive torv_content)
  endif()
endif()

# Every script under tests/scenarios is played through the real client by torv-drive.
if(TARGET torv-drive AND TARGET torv-sandbox)
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.txt)
  foreach(script IN LISTS scripts)
    get_filename_component(stem ${script} NAME_WE)
    add_test(NAME scenario/${stem} COMMAND torv-drive ${script} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(scenario/${stem} PROPERTIES LABELS scenarios TIMEOUT 600)
  endforeach()
  # A short monkey run on two seeds; tools/monkey plays the long ones.
  add_test(NAME scenario/monkey-short COMMAND ${CMAKE_SOURCE_DIR}/tools/monkey --build ${CMAKE_BINARY_DIR}
                                              --frames 3000 1 2 WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(scenario/monkey-short PROPERTIES LABELS scenarios TIMEOUT 300)
endif()

# Fuzz targets (the fuzz preset): tests/fuzz/<library>/<Name>.cpp defines LLVMFuzzerTestOneInput over the
# library torv_<library>. Each is also a CTest test, label "fuzz", that runs a fixed number of inputs from a
# fixed seed, starting from the text files in tests/fuzz/<library>/<Name>/ when that folder exists.
if(TORV_FUZZ)
  add_custom_target(fuzz ALL)
  # The stand-in server's gateway and handlers, without its HTTP server's main: torv_sandbox_server.
  file(GLOB_RECURSE sandbox_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sandbox/*.cpp)
  list(REMOVE_ITEM sandbox_sources ${CMAKE_SOURCE_DIR}/sandbox/main.cpp)
  set(server_deps torv_base torv_simulation torv_datatables torv_protocol torv_economy torv_battledata)
  torv_unity_sources(server_compiled torv_sandbox_server ${sandbox_sources})
  add_library(torv_sandbox_server OBJECT ${server_compiled})
  set_target_properties(torv_sandbox_server PROPERTIES EXCLUDE_FROM_ALL ON)
  target_include_directories(torv_sandbox_server PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src
                                                        ${CMAKE_BINARY_DIR}/generated)
  torv_closure(server_closure ${server_deps})
  target_link_libraries(torv_sandbox_server PUBLIC ${server_closure} ${TORV_SQLITECPP} PkgConfig::SQLITE
                                                   PkgConfig::HTTPLIB PkgConfig::LZMA Threads::Threads)
  target_precompile_headers(torv_sandbox_server PRIVATE ${TORV_JSON_PCH_HEADERS}
                                                        [["datatables/ConfigLibInterface.h"]])
  set_property(GLOBAL PROPERTY TORV_DEPS_torv_sandbox_server ${server_deps})
  # The program in this tree compiles only its main and links the server's objects, so that the sandbox is
  # compiled once for it and the fuzz targets.
  if(TARGET torv-sandbox)
    set_property(TARGET torv-sandbox PROPERTY SOURCES ${CMAKE_SOURCE_DIR}/sandbox/main.cpp)
    set_target_properties(torv-sandbox PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
    target_link_libraries(torv-sandbox PRIVATE torv_sandbox_server)
  endif()

  # The server over the content packed in memory (tests/support/battle): what the sandbox's fuzz targets
  # post to.
  file(GLOB content_support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/battle/*.cpp)
  add_library(torv_sandbox OBJECT ${content_support})
  set_target_properties(torv_sandbox PROPERTIES EXCLUDE_FROM_ALL ON)
  target_include_directories(torv_sandbox PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  set(sandbox_deps torv_sandbox_server ${server_deps} torv_pack)
  torv_closure(sandbox_closure ${sandbox_deps})
  target_link_libraries(torv_sandbox PUBLIC ${sandbox_closure})
  set_property(GLOBAL PROPERTY TORV_DEPS_torv_sandbox ${sandbox_deps})

  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*/*.cpp)
  foreach(source IN LISTS fuzzers)
    get_filename_component(stem ${source} NAME_WE)
    get_filename_component(folder ${source} DIRECTORY)
    get_filename_component(library ${folder} NAME)
    if(NOT TARGET torv_${library})
      message(FATAL_ERROR "${source}: there is no library torv_${library}")
    endif()
    set(name fuzz-${library}-${stem})
    add_executable(${name} ${source})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    torv_link(${name} torv_${library})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz ${name})
    set(corpus "")
    if(IS_DIRECTORY ${folder}/${stem})
      set(corpus ${folder}/${stem})
    endif()
    # A target whose inputs each take milliseconds (a whole sandbox an input) names fewer runs in a line
    # "// Runs in CI: N".
    file(STRINGS ${source} runs_line REGEX "^// Runs in CI: [0-9]+$" LIMIT_COUNT 1)
    set(runs 200000)
    if(runs_line)
      string(REGEX REPLACE "^// Runs in CI: " "" runs "${runs_line}")
    endif()
    # New inputs go to a folder emptied before each run, so the committed corpus stays as it is and two
    # runs of the same build read the same inputs.
    set(found ${CMAKE_BINARY_DIR}/fuzz-found/${name})
    add_test(NAME fuzz/${library}/${stem}
             COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && shift && exec \"$@\"" fuzz ${found}
                     $<TARGET_FILE:${name}> -runs=${runs} -seed=1 -max_len=4096
                     -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz-${library}-${stem}- ${found} ${corpus})
    set_tests_properties(fuzz/${library}/${stem} PROPERTIES LABELS fuzz TIMEOUT 600)
  endforeach()
endif()

# The build's own rules, label "build".
add_test(NAME build/include-directions
         COMMAND ${CMAKE_COMMAND} -DWORK=${CMAKE_BINARY_DIR}/include-check-test
                 -DCHECK=${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludesTest.cmake)
set_tests_properties(build/include-directions PROPERTIES LABELS build)

# The archive download is tested against a real sandbox, over archives the packer's own functions make and
# over the packed content.
if(TARGET test-app AND TARGET torv_pack)
  torv_test_with_sandbox(test-app)
  torv_link_content_battles(test-app)
  if(TARGET torv_content)
    add_dependencies(test-app torv_content)
  endif()
endif()

# The shell helpers of the two commands, label "tools".
add_test(NAME tools/gateway-given COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/GatewayGivenTest.sh)
set_tests_properties(tools/gateway-given PROPERTIES LABELS tools)
add_test(NAME tools/shared-sandbox COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/SharedSandboxTest.sh)
set_tests_properties(tools/shared-sandbox PROPERTIES LABELS tools TIMEOUT 60)

# The art generators still reproduce the committed pictures, models and effects, label "tools".
find_program(TORV_PYTHON3 python3)
if(TORV_PYTHON3)
  add_test(NAME tools/art-generated COMMAND ${TORV_PYTHON3} -B ${CMAKE_SOURCE_DIR}/tools/art/check_art.py)
  set_tests_properties(tools/art-generated PROPERTIES LABELS tools TIMEOUT 120)
endif()

# The battle benchmark plays the content through the same battles as the tests.
if(TARGET torv-bench)
  torv_link_content_battles(torv-bench)
endif()
