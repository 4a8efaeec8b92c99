# 64-bit Windows build of the same sources, run and tested under Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TALVO_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
# Wine's 64-bit loader, in French (tools/wine64.sh): CTest runs the tests through it.
get_filename_component(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine64.sh ABSOLUTE)
