# 32-bit Windows deliverables (built, not run on this machine).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TALVO_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
