#!/usr/bin/env bash
# Installs what is missing (tools/setup.sh), configures and builds one or both targets:
#   tools/build.sh                      both (build/win32: the deliverables, build/win64: run and tested)
#   tools/build.sh win64                one of them
#   tools/build.sh win64 --target Talvo one target of it and what that target needs
# build/win32 is what ships: Release (optimised, stripped), the program and the
# DLLs it loads, no tests or benchmarks. build/win64 is RelWithDebInfo with the
# tests and the benchmarks. An existing build tree whose cache holds other
# options (or no compiler cache where one is now installed) is configured again.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# configured <dir> -DNAME=VALUE...: the tree exists and its cache holds each value.
configured() {
  local dir=$1 cache option
  shift
  [ -f "$dir/build.ninja" ] && [ -f "$dir/CMakeCache.txt" ] || return 1
  cache=$(sed -E 's/^([A-Za-z0-9_]+):[A-Z]+=/\1=/' "$dir/CMakeCache.txt")
  for option in "$@"; do
    grep -qxF -- "${option#-D}" <<<"$cache" || return 1
  done
  # Not when a compiler cache was installed since.
  ! { command -v ccache >/dev/null && grep -qx 'TALVO_CCACHE=.*NOTFOUND' <<<"$cache"; }
}

targets=()
build_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target) build_args+=(--target "$2"); shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(win32 win64)
"$here/tools/setup.sh"
for t in "${targets[@]}"; do
  case "$t" in
    win32) tc=i686; options=(-DCMAKE_BUILD_TYPE=Release -DTALVO_TESTS=OFF -DTALVO_BENCH=OFF) ;;
    win64) tc=x86_64; options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVO_TESTS=ON -DTALVO_BENCH=ON) ;;
    *) echo "build: unknown target $t" >&2; exit 2 ;;
  esac
  dir="${TALVO_BUILD_ROOT:-$here/build}/$t"
  options+=(-DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-$tc.cmake")
  configured "$dir" "${options[@]}" || cmake -S "$here" -B "$dir" -G Ninja "${options[@]}" >/dev/null
  cmake --build "$dir" "${build_args[@]}" -- -k 0
done
