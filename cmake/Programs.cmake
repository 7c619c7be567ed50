# The programs. Each is declared once its folder holds sources.

function(torv_optional_program name)
  cmake_parse_arguments(ARG "JSON" "" "SOURCES;FILES;LIBS;LINK" ${ARGN})
  set(any ${ARG_FILES})
  foreach(dir IN LISTS ARG_SOURCES)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND any ${found})
  endforeach()
  foreach(file IN LISTS ARG_FILES)
    if(NOT EXISTS ${file})
      list(REMOVE_ITEM any ${file})
    endif()
  endforeach()
  if(any)
    torv_program(${name} ${ARGN})
  endif()
endfunction()

# The stand-in server knows only the engine-free libraries.
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
find_package(SQLiteCpp QUIET)
set(TORV_SQLITECPP SQLiteCpp)
if(NOT TARGET SQLiteCpp)
  find_library(TORV_SQLITECPP_LIB SQLiteCpp REQUIRED)
  set(TORV_SQLITECPP ${TORV_SQLITECPP_LIB})
endif()
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
torv_optional_program(torv-sandbox SOURCES sandbox JSON
  LIBS torv_base torv_simulation torv_datatables torv_protocol torv_economy torv_battledata
  LINK ${TORV_SQLITECPP} PkgConfig::SQLITE PkgConfig::HTTPLIB PkgConfig::LZMA Threads::Threads)
if(TARGET torv-sandbox)
  # The sandbox's own files are included as "sandbox/...".
  target_include_directories(torv-sandbox PRIVATE ${CMAKE_SOURCE_DIR})
  # Half its units read the table set, which costs each of them some two seconds to parse and, precompiled,
  # every unit almost nothing to load.
  target_precompile_headers(torv-sandbox PRIVATE [["datatables/ConfigLibInterface.h"]])
  # Of src/ it may include the engine-free libraries alone.
  torv_glob(sandbox_files sandbox)
  torv_check_includes(torv-sandbox "base;simulation;datatables;protocol;city/economy;battle/host/data"
                      "${sandbox_files}")
endif()

# The content: torv-textidx writes the TextIdx header of each text source (only those that change), and
# torv-pack turns content/ into the archives and packaged resources beside the programs.
torv_optional_program(torv-pack FILES ${CMAKE_SOURCE_DIR}/tools/pack/main.cpp LIBS torv_pack)
torv_optional_program(torv-textidx FILES ${CMAKE_SOURCE_DIR}/tools/textidx/main.cpp
                      ${CMAKE_SOURCE_DIR}/tools/pack/TextSources.cpp LIBS torv_base)
if(TARGET torv-textidx)
  target_include_directories(torv-textidx PRIVATE ${CMAKE_SOURCE_DIR}/tools)
  file(GLOB text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/texts/*.txt)
  set(textidx_stamp ${CMAKE_BINARY_DIR}/generated/textidx/.stamp)
  # The headers are named as by-products, so that Ninja looks at them again after the step: a header whose
  # ids moved rebuilds its includers in the same build, not only in the next one.
  set(textidx_headers "")
  foreach(text_source ${text_sources})
    get_filename_component(text_name ${text_source} NAME_WE)
    list(APPEND textidx_headers ${CMAKE_BINARY_DIR}/generated/textidx/${text_name}.h)
  endforeach()
  add_custom_command(
    OUTPUT ${textidx_stamp}
    BYPRODUCTS ${textidx_headers}
    COMMAND torv-textidx ${CMAKE_SOURCE_DIR}/content/texts ${CMAKE_BINARY_DIR}/generated/textidx
    COMMAND ${CMAKE_COMMAND} -E touch ${textidx_stamp}
    # The folder too: a removed source changes no remaining file, only the folder's time.
    DEPENDS torv-textidx ${text_sources} ${CMAKE_SOURCE_DIR}/content/texts
    COMMENT "Text ids"
    VERBATIM)
  add_custom_target(torv_textidx DEPENDS ${textidx_stamp})
  if(TARGET torv_game)
    add_dependencies(torv_game torv_textidx)
  endif()
endif()
if(TARGET torv-pack)
  add_custom_target(torv_content ALL
    COMMAND torv-pack --quiet --content ${CMAKE_SOURCE_DIR}/content --out ${CMAKE_BINARY_DIR}/bin
    DEPENDS torv-pack
    COMMENT "Packing content"
    VERBATIM)
endif()

if(TORV_CLIENT)
  torv_optional_program(torv FILES ${CMAKE_SOURCE_DIR}/src/main.cpp LIBS torv_game)
  torv_optional_program(torv-drive FILES ${CMAKE_SOURCE_DIR}/tools/drive/main.cpp LIBS torv_drive)
  # A run starts the sandbox beside the driver and plays the packed content: building the driver packs the
  # content afresh, so that a script never plays screens older than the sources (a layout without the
  # button it waits for).
  if(TARGET torv-drive AND TARGET torv-sandbox AND TARGET torv_content)
    add_dependencies(torv-drive torv-sandbox torv_content)
  endif()
  find_package(benchmark REQUIRED)
  # The game library holds the engine and platform; until it has sources, the bench links those directly.
  torv_optional_program(torv-bench SOURCES bench LIBS torv_game torv_engine torv_platform torv_economy torv_pack
                        LINK benchmark::benchmark benchmark::benchmark_main)
  if(TARGET torv-bench)
    # The battle benchmark plays the content through the test suite's battle harness.
    target_include_directories(torv-bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  endif()
endif()
