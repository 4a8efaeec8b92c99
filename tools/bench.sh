#!/usr/bin/env bash
# The benchmark command: builds the benchmarks of the 64-bit build, runs each
# bench_*.exe under Wine (a prefix of their own, build/win64/bench/wineprefix)
# and prints their closing lines, one per figure:
#   bench <name> <figure> <value> <unit> goal <goal> <ok|short>
# Each program's whole output is kept in build/win64/bench/<program>.txt.
# Exits 0 when every figure meets its goal, 2 when one falls short, 1 when a
# benchmark fails. The figures vary with the load of the machine.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/build.sh" win64 --target benchmarks

# shellcheck source=wine-env.sh
. "$here/tools/wine-env.sh"
build="${TALVO_BUILD_ROOT:-$here/build}/win64"
out="$build/bench"
wine_session "$out" own-display

status=0
cd "$build/bin"
for exe in bench_*.exe; do
  [ -f "$exe" ] || { echo "bench: no benchmark built" >&2; exit 1; }
  rc=0
  wine64 "./$exe" >"$out/${exe%.exe}.txt" 2>&1 </dev/null || rc=$?
  lines=$(tr -d '\r' <"$out/${exe%.exe}.txt" | grep '^bench ' || true)
  if [ -z "$lines" ] || { [ $rc -ne 0 ] && [ $rc -ne 2 ]; }; then
    echo "bench: $exe failed (exit $rc), see $out/${exe%.exe}.txt" >&2
    status=1
    continue
  fi
  echo "$lines"
  if grep -q ' short$' <<<"$lines" && [ $status -eq 0 ]; then status=2; fi
done
exit $status
