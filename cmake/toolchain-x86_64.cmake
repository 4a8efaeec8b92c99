# 64-bit Windows build of the same sources, run and tested under Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TALVO_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
