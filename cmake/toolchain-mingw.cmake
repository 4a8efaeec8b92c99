# What both Windows toolchains share; each sets TALVO_TRIPLET and the processor first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER   ${TALVO_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALVO_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${TALVO_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TALVO_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The compiler cache, when installed (tools/setup.sh installs it): a build of
# another clone, or of a fresh build tree, compiles again only what changed.
# Paths under the source root are hashed relative to it (CCACHE_BASEDIR), so
# clones at other paths share the entries; the precompiled headers need the
# sloppiness (their macros and times are not seen by the cache, and a header
# made just before its users is "too new" without it). The cache stays bounded.
find_program(TALVO_CCACHE ccache)
if(TALVO_CCACHE)
  get_filename_component(_talvo_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
  set(_talvo_launcher env CCACHE_BASEDIR=${_talvo_root}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_MAXSIZE=5G ${TALVO_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_talvo_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_talvo_launcher})
endif()
