#!/usr/bin/env bash
# The layering check on a small tree of its own: the rules of the real
# docs/ARCHITECTURE.md, a base source that keeps to its layer, then one that
# includes a shell header, which must fail with its file and line.
#   check-layers-test.sh <repository root>
set -euo pipefail
repo=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/docs" "$tree/C/frame" "$tree/C/shell" "$tree/C/patients"
cp "$repo/docs/ARCHITECTURE.md" "$tree/docs/"
printf '#include "C/frame/Log.h"\n#include "maker/ZERUDA32/ZERUDA32.h"\n#include <windows.h>\n' >"$tree/C/frame/Good.cpp"
printf '#include "C/frame/Log.h"\n#include "C/tables/TableIo.h"\n' >"$tree/C/patients/Good.cpp"

out=$(bash "$repo/tools/check-layers.sh" "$tree") || { echo "FAIL: a tree that keeps to its layers was refused:"; echo "$out"; exit 1; }

printf '/* a base file */\n#include "C/frame/Log.h"\n#include "C/shell/MainWnd.h"\n' >"$tree/C/frame/Bad.cpp"
if out=$(bash "$repo/tools/check-layers.sh" "$tree"); then
  echo "FAIL: a base file including a shell header passed the check:"; echo "$out"; exit 1
fi
grep -q '^C/frame/Bad.cpp:3: includes C/shell/MainWnd.h' <<<"$out" ||
  { echo "FAIL: the report does not name the file and line:"; echo "$out"; exit 1; }
echo "check-layers-test: the check passes a sound tree and names the wrong include"
