# How a folder declares its targets. Every function takes the same lists:
#
#   PORTABLE <files>        built everywhere; these include no Windows header
#   WINDOWS <files>         built for Windows only
#   NATIVE <files>          built natively only (checks that run Linux tools)
#   LINK <targets>          linked everywhere
#   LINK_WINDOWS <targets>  linked on Windows only
#   LINK_NATIVE <targets>   linked natively only
#
#   vuvor_library(tags PORTABLE id3_reader.cpp LINK foundation)
#   vuvor_test(tags_tests PORTABLE id3_reader_test.cpp LINK tags)
#
# Calling a function again with the same name adds to the target, so that each subfolder can list
# its own files. A test or benchmark without a file for the current platform is left out.

# Sets `sources` and `links` to the files and libraries that apply to the current platform.
macro(_vuvor_select)
  cmake_parse_arguments(arg "" "" "PORTABLE;WINDOWS;NATIVE;LINK;LINK_WINDOWS;LINK_NATIVE" ${ARGN})
  if(WIN32)
    set(sources ${arg_PORTABLE} ${arg_WINDOWS})
    set(links ${arg_LINK} ${arg_LINK_WINDOWS})
  else()
    set(sources ${arg_PORTABLE} ${arg_NATIVE})
    set(links ${arg_LINK} ${arg_LINK_NATIVE})
  endif()
endmacro()

# Adds every folder below `root` that has a CMakeLists.txt, parents first.
function(vuvor_add_subdirectories root)
  file(GLOB lists CONFIGURE_DEPENDS ${root}/*/CMakeLists.txt ${root}/*/*/CMakeLists.txt)
  list(TRANSFORM lists REPLACE "/CMakeLists.txt$" "")
  list(SORT lists)
  foreach(folder IN LISTS lists)
    add_subdirectory(${folder})
  endforeach()
endfunction()

# A target that only precompiles the system's headers, and `ARGN`, for others to reuse: parsing
# them is half the time of a build. The native build precompiles no Windows header, so it still
# proves that the portable files need none.
function(vuvor_precompiled_headers name)
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp CONTENT "")
  add_library(${name} STATIC ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  if(WIN32)
    target_precompile_headers(${name} PRIVATE <windows.h> <commctrl.h>)
  endif()
  target_precompile_headers(${name} PRIVATE <algorithm> <array> <chrono> <cmath> <functional> <map>
                            <memory> <optional> <span> <string> <unordered_map> <vector> ${ARGN})
endfunction()

# A static library.
function(vuvor_library name)
  _vuvor_select(${ARGN})
  if(NOT TARGET ${name})
    # The empty file keeps the library valid on a platform for which it lists nothing.
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp CONTENT "")
    add_library(${name} STATIC ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    target_precompile_headers(${name} REUSE_FROM system_headers)
  endif()
  target_sources(${name} PRIVATE ${sources})
  target_link_libraries(${name} PUBLIC ${links})
endfunction()

# A GoogleTest program. CTest runs each of its tests in a process of its own, with a deadline.
function(vuvor_test name)
  _vuvor_select(${ARGN})
  if(NOT sources)
    return()
  endif()
  if(NOT TARGET ${name})
    add_executable(${name})
    # Test code is quick to run and slow to optimise.
    target_compile_options(${name} PRIVATE -O0)
    target_precompile_headers(${name} REUSE_FROM test_headers)
    target_link_libraries(${name} PRIVATE test_support test_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300 NO_PRETTY_VALUES
                         PROPERTIES TIMEOUT 180 LABELS ${name})
  endif()
  target_sources(${name} PRIVATE ${sources})
  target_link_libraries(${name} PRIVATE ${links})
endfunction()

# A benchmark: a program that scripts/bench runs.
function(vuvor_benchmark name)
  _vuvor_select(${ARGN})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${links})
endfunction()

# A libFuzzer target that scripts/fuzz runs. Its name ends in "_fuzzer". It starts from the inputs
# in fuzz/seeds/NAME/ and uses fuzz/NAME.dict, where those exist; its CTest test runs it on them
# for a few seconds, so that a change that breaks it shows in every test run.
set(VUVOR_FUZZ_TEST_SECONDS 5)
function(vuvor_fuzzer name)
  _vuvor_select(${ARGN})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${links} -fsanitize=fuzzer)

  set(starts)
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name})
    list(APPEND starts ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name})
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}.dict)
    list(APPEND starts -dict=${CMAKE_CURRENT_SOURCE_DIR}/${name}.dict)
  endif()
  # The first folder takes the new inputs, so that the seeds stay as they are.
  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/test-corpus/${name})
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${VUVOR_FUZZ_TEST_SECONDS} -timeout=20
                   -create_missing_dirs=1 -artifact_prefix=${scratch}- ${scratch} ${starts})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 LABELS ${name})
endfunction()
