# Compile settings shared by every target of the project, and the helpers
# that declare its libraries, programs and tests.

# ANSI program: sources are UTF-8, string literals become CP1252 bytes.
set(TALVO_COMMON_DEFINES WINVER=0x0601 _WIN32_WINNT=0x0601 STRICT NOMINMAX)
set(TALVO_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# Precompiled header: the system and standard headers nearly every source
# includes, never a project header. Made once by the target talvo_pch with the
# settings below and reused by every project target: the macros some targets
# add (the log library's, GoogleTest's, a DLL's <name>_EXPORTS) appear in none
# of its headers, so it stays valid for them (-Winvalid-pch would say). The log
# library's and GoogleTest's headers are left out: measured, they saved less on
# the sources that include them than they cost all the others. C++ only (SQLite,
# the one C source, is a single file). -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
# builds without it, which shows a source that misses an include.
set(TALVO_PCH_HEADERS
  <windows.h> <commctrl.h>
  <stddef.h> <stdint.h> <stdio.h> <stdlib.h> <string.h>
  <string> <vector>)

# Every project target: warnings, character set, include root, the precompiled header.
function(talvo_settings target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:C,CXX>:${TALVO_WARNINGS} -finput-charset=UTF-8 -fexec-charset=CP1252>)
  target_compile_definitions(${target} PRIVATE ${TALVO_COMMON_DEFINES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  if(NOT target STREQUAL "talvo_pch")
    target_precompile_headers(${target} REUSE_FROM talvo_pch)
  endif()
endfunction()

set(TALVO_PCH_SOURCE ${CMAKE_BINARY_DIR}/talvo_pch.cpp)
if(NOT EXISTS ${TALVO_PCH_SOURCE})
  file(WRITE ${TALVO_PCH_SOURCE} "/* Makes the precompiled header; compiles to nothing. */\n")
endif()
add_library(talvo_pch OBJECT ${TALVO_PCH_SOURCE})
talvo_settings(talvo_pch)
set(_talvo_pch_headers ${TALVO_PCH_HEADERS})
list(TRANSFORM _talvo_pch_headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
list(TRANSFORM _talvo_pch_headers APPEND ">")
target_precompile_headers(talvo_pch PRIVATE ${_talvo_pch_headers})

# Executables and DLLs carry their C and C++ run-times: nothing to ship beside them.
function(talvo_static_runtime target)
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
endfunction()

# talvo_library(name SOURCES... [DEPS ...]): a static library of the program.
function(talvo_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  talvo_settings(${name})
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
endfunction()

# talvo_dll(name [STDCALL] SOURCES... [DEPS ...]): a DLL named exactly `name`.dll.
# STDCALL: its .def names __stdcall entries plainly, which the 32-bit link decorates.
function(talvo_dll name)
  cmake_parse_arguments(A "STDCALL" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  talvo_settings(${name})
  talvo_static_runtime(${name})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
  if(A_DEPS)
    target_link_libraries(${name} PRIVATE ${A_DEPS})
  endif()
  if(A_STDCALL AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(${name} PRIVATE -Wl,--enable-stdcall-fixup)
  endif()
endfunction()

# talvo_program(name SOURCES... [DEPS ...]): a console program that stands alone.
function(talvo_program name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  talvo_settings(${name})
  talvo_static_runtime(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
endfunction()

# talvo_test(name SOURCES... [DEPS ...]): one GoogleTest executable, one CTest entry.
function(talvo_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  talvo_program(${name} SOURCES ${A_SOURCES} DEPS ${A_DEPS} talvo_testsupport gtest)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  endif()
endfunction()

# talvo_bench(name SOURCES... [DEPS ...]): the benchmark bench_<name>.exe, built
# by the target "benchmarks" and run by tools/bench.sh, never by the tests.
function(talvo_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  talvo_program(bench_${name} SOURCES ${A_SOURCES} DEPS ${A_DEPS})
  if(NOT TARGET benchmarks)
    add_custom_target(benchmarks)
  endif()
  add_dependencies(benchmarks bench_${name})
endfunction()
