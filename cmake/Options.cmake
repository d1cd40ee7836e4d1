# Compiler settings shared by every target of the project.
#
# Floating point must give the same bits on every build and platform so that a seed replays a run
# exactly: no FMA contraction and no fast-math. Transcendental functions used by the simulation
# live in core/math/Trig.h for the same reason.
add_library(gv_options INTERFACE)
target_include_directories(gv_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_options(gv_options INTERFACE
  -Wall -Wextra -Wpedantic
  -ffp-contract=off -fno-fast-math)
target_compile_definitions(gv_options INTERFACE
  GV_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
# Where the content the build makes is found beside data/. The web build packs both folders into
# one, so it has no second folder to look in.
if(EMSCRIPTEN)
  target_compile_definitions(gv_options INTERFACE GV_BUILT_DATA_DIR="")
else()
  target_compile_definitions(gv_options INTERFACE GV_BUILT_DATA_DIR="${CMAKE_BINARY_DIR}/content")
endif()

if(GV_SANITIZE)
  target_compile_options(gv_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(gv_options INTERFACE -fsanitize=address,undefined)
endif()

# -DGV_FUZZ=ON (clang only: CC=clang CXX=clang++) builds the libFuzzer drivers, with coverage
# feedback compiled into every target; scripts/fuzz builds and runs them. The normal test suite runs
# the same fuzz targets on seeded input.
option(GV_FUZZ "Build the libFuzzer drivers (clang only)" OFF)
if(GV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GV_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  target_compile_options(gv_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# gv_add_fuzzer(name MAIN DEPS...): a libFuzzer driver in bin/, built only with GV_FUZZ.
function(gv_add_fuzzer name main)
  if(NOT GV_FUZZ)
    return()
  endif()
  add_executable(${name} ${main})
  target_link_libraries(${name} PRIVATE gv_options ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# gv_add_library(name SOURCES... [DEPS ...]): one static library per subsystem folder.
function(gv_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC gv_options ${ARG_DEPS})
endfunction()

# gv_add_test(name SOURCES... [DEPS ...]): one GoogleTest executable, registered with CTest.
function(gv_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE gv_options ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "GV_DATA_DIR=${CMAKE_SOURCE_DIR}/data")
endfunction()
