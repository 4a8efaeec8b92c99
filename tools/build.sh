#!/usr/bin/env bash
# Configures and builds one or both targets:
#   tools/build.sh            both (build/win32: the deliverables, build/win64: run and tested)
#   tools/build.sh win64      one of them
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(win32 win64)
for t in "${targets[@]}"; do
  case "$t" in
    win32) tc=i686 ;;
    win64) tc=x86_64 ;;
    *) echo "build: unknown target $t" >&2; exit 2 ;;
  esac
  dir="${TALVO_BUILD_ROOT:-$here/build}/$t"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-$tc.cmake" >/dev/null
  fi
  cmake --build "$dir" -- -k 0
done
