#!/usr/bin/env bash
# The link of every program and DLL (CMake's linker launcher): the command
# given writes a temporary file beside its output, which is then renamed over
# the output. The linker writes into the existing file in place: a program
# started from it meanwhile (a test that starts its own program again, or the
# program a test runs, while this tree is being built) met a half-written
# image and did not start. A rename shows the whole old file or the whole new one.
#   link-replace.sh <link command with -o <output>...>
set -u
args=("$@")
out=""
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  if [ "${args[i]}" = "-o" ]; then
    out=${args[i + 1]}
    break
  fi
done
[ -n "$out" ] || exec "$@"
# The temporary name keeps the output's extension, so that the driver adds none.
base=${out##*/}
if [ "${base%.*}" != "$base" ]; then temp="${out%.*}.linking$$.${out##*.}"; else temp="$out.linking$$"; fi
args[i + 1]=$temp
"${args[@]}"
rc=$?
if [ $rc -ne 0 ]; then
  rm -f "$temp"
  exit $rc
fi
mv -f "$temp" "$out"
