# Project-wide compile options: warnings, sanitizers.
add_library(precinct_options INTERFACE)
target_compile_options(precinct_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# g++ 12 reports false -Wrestrict overlaps in inlined std::string concatenation at -O2.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(precinct_options INTERFACE -Wno-restrict)
  # Its optimiser's bounds warnings misfire on inlined std::string code: shown, never fatal.
  target_compile_options(precinct_options INTERFACE -Wno-error=array-bounds -Wno-error=stringop-overflow)
  # In a unity batch every .cpp but the first counts as a header, so a coroutine frame holding a type from an
  # anonymous namespace trips this warning though the batch is a single translation unit.
  if(PRECINCT_UNITY)
    target_compile_options(precinct_options INTERFACE -Wno-subobject-linkage)
  endif()
endif()
if(PRECINCT_WERROR)
  target_compile_options(precinct_options INTERFACE -Werror)
endif()
# A faster linker where one is installed: lld on one thread links a test in a fifth of ld.bfd's CPU time
# (the build already runs one link per core); gold next; the default otherwise.
if(NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld;-Wl,--threads=1" PRECINCT_HAVE_LLD)
  if(PRECINCT_HAVE_LLD)
    target_link_options(precinct_options INTERFACE -fuse-ld=lld -Wl,--threads=1)
  else()
    check_linker_flag(CXX "-fuse-ld=gold" PRECINCT_HAVE_GOLD)
    if(PRECINCT_HAVE_GOLD)
      target_link_options(precinct_options INTERFACE -fuse-ld=gold)
    endif()
  endif()
endif()
if(PRECINCT_FUZZ)
  # Coverage for the fuzzer in every library the targets link; the targets add -fsanitize=fuzzer.
  target_compile_options(precinct_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(precinct_options INTERFACE -fsanitize=address,undefined)
  # clang 14 cannot emit coverage together with UBSan for coroutine bodies ("cannot represent a difference
  # across sections"): those files keep ASan and UBSan but no coverage.
  set(PRECINCT_NO_FUZZ_COVERAGE -fno-sanitize=fuzzer-no-link)
endif()
if(PRECINCT_SANITIZE)
  target_compile_options(precinct_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(precinct_options INTERFACE -fsanitize=address,undefined)
endif()

# The standard and GLM headers nearly every file parses: precompiled once for the libraries and once for the
# tests (g++ only; other compilers parse them per file).
option(PRECINCT_PCH "Precompile the common standard and GLM headers (g++)" ON)
set(PRECINCT_PCH_HEADERS <algorithm> <array> <cmath> <cstddef> <cstdint> <deque> <functional> <map> <memory>
    <optional> <string> <string_view> <unordered_map> <utility> <vector> <glm/common.hpp> <glm/geometric.hpp>
    <glm/gtc/quaternion.hpp> <glm/mat4x4.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>)
if(PRECINCT_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(PRECINCT_USE_PCH ON)
endif()

# precinct_module(name SOURCES... DEPS...) — a static library with the project's options.
function(precinct_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC precinct_options ${M_DEPS})
  if(PRECINCT_USE_PCH)
    if(NOT TARGET precinct_module_pch)
      file(WRITE ${PROJECT_BINARY_DIR}/precinct_module_pch.cpp "// the shared library header's own object\n")
      add_library(precinct_module_pch OBJECT ${PROJECT_BINARY_DIR}/precinct_module_pch.cpp)
      target_link_libraries(precinct_module_pch PRIVATE precinct_options glm::glm)
      target_precompile_headers(precinct_module_pch PRIVATE ${PRECINCT_PCH_HEADERS})
    endif()
    target_precompile_headers(${name} REUSE_FROM precinct_module_pch)
  endif()
endfunction()

# Test files are glue around the code they check: CI compiles them with lighter optimisation than that code.
set(PRECINCT_TEST_COMPILE_OPTIONS "" CACHE STRING "Extra compile options for test sources (the ci preset: -Og)")

# precinct_test(name SOURCES... DEPS...) — a GoogleTest executable registered with ctest.
function(precinct_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE precinct_options ${T_DEPS} GTest::gtest_main GTest::gmock)
  # GoogleTest's header is the heaviest thing every test file parses: parse it once for all test targets
  # (one shared precompiled header instead of an 85 MB copy per target).
  if(NOT TARGET precinct_test_pch)
    file(WRITE ${PROJECT_BINARY_DIR}/precinct_test_pch.cpp "// the shared test header's own object\n")
    add_library(precinct_test_pch OBJECT ${PROJECT_BINARY_DIR}/precinct_test_pch.cpp)
    target_link_libraries(precinct_test_pch PRIVATE precinct_options GTest::gtest GTest::gmock)
    target_compile_options(precinct_test_pch PRIVATE ${PRECINCT_TEST_COMPILE_OPTIONS})
    target_compile_definitions(precinct_test_pch PRIVATE PRECINCT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_precompile_headers(precinct_test_pch PRIVATE <gtest/gtest.h>)
    if(PRECINCT_USE_PCH)
      target_link_libraries(precinct_test_pch PRIVATE glm::glm)
      target_precompile_headers(precinct_test_pch PRIVATE ${PRECINCT_PCH_HEADERS})
    endif()
  endif()
  target_precompile_headers(${name} REUSE_FROM precinct_test_pch)
  target_compile_options(${name} PRIVATE ${PRECINCT_TEST_COMPILE_OPTIONS})
  target_compile_definitions(${name} PRIVATE PRECINCT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The SDL drivers come from the test presets' environment (a list here would be split apart). Tests
  # keep their start-up cache in the build folder, never in the player's ~/.cache.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "XDG_CACHE_HOME=${PROJECT_BINARY_DIR}/test-cache")
endfunction()
