# Compile settings shared by every target of the project, and the helpers
# that declare its libraries, programs and tests.

# ANSI program: sources are UTF-8, string literals become CP1252 bytes.
set(TALVO_COMMON_DEFINES WINVER=0x0601 _WIN32_WINNT=0x0601 STRICT NOMINMAX)
set(TALVO_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# Every project target: warnings, character set, include root.
function(talvo_settings target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:C,CXX>:${TALVO_WARNINGS} -finput-charset=UTF-8 -fexec-charset=CP1252>)
  target_compile_definitions(${target} PRIVATE ${TALVO_COMMON_DEFINES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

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

# talvo_test(name SOURCES... [DEPS ...]): one GoogleTest executable, one CTest entry.
function(talvo_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  talvo_settings(${name})
  talvo_static_runtime(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS} talvo_testsupport gtest)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  endif()
endfunction()
