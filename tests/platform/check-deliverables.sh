#!/usr/bin/env bash
# The deliverables of both builds stand alone: the right machine type, and no
# import of a compiler run-time DLL that would have to ship beside them. Those
# of the 32-bit build are as they ship: no debug information left in them.
#   check-deliverables.sh <build root containing win32/ and win64/>
set -u
root=$1
fail=0
# The program, its version and resource libraries, and the DLLs it loads.
deliverables=(Talvo.exe QXVer.dll qxres32.dll xqdlg32.dll qxjpeg32.dll qxupdate.dll TalvoAx.dll xqimp32.dll QX_VaRoz_Temp.dll)
check() { # arch dir file
  local arch=$1 file=$2/bin/$3
  if [ ! -f "$file" ]; then echo "missing: $file"; fail=1; return; fi
  local dump
  dump=$(objdump -h -p "$file" 2>/dev/null) || dump=$(x86_64-w64-mingw32-objdump -h -p "$file")
  case "$arch" in
    win32) grep -q 'file format pei-i386' <<<"$dump" || { echo "$file: not 32-bit"; fail=1; }
           if grep -q ' \.debug_' <<<"$dump"; then echo "$file: carries debug information"; fail=1; fi ;;
    win64) grep -q 'file format pei-x86-64' <<<"$dump" || { echo "$file: not 64-bit"; fail=1; } ;;
  esac
  local bad
  bad=$(grep -i 'DLL Name:' <<<"$dump" | grep -i -E 'libstdc|libgcc|libwinpthread|msvcp|vcruntime' || true)
  if [ -n "$bad" ]; then echo "$file imports a run-time DLL: $bad"; fail=1; fi
}
for arch in win32 win64; do
  [ -d "$root/$arch" ] || { echo "missing build: $root/$arch"; fail=1; continue; }
  for f in "${deliverables[@]}"; do check "$arch" "$root/$arch" "$f"; done
done
[ $fail -eq 0 ] && echo "deliverables: standalone in both builds, the 32-bit ones stripped"
exit $fail
