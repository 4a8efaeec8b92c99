#!/usr/bin/env bash
# The layering check: every source of the program and of the stand-ins
# includes only headers of its own folder or of the folders it may depend on.
#   tools/check-layers.sh [root]     (root: the repository, by default this one)
# The rules are the Layout table of docs/ARCHITECTURE.md, its columns
# "folder" and "may include": each cell lists folders in backquotes; a file
# belongs to the row of the longest folder that holds it; "anything" lifts the
# check for a row. Prints each offending include as file:line and exits 1.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
doc="$root/docs/ARCHITECTURE.md"
[ -f "$doc" ] || { echo "check-layers: $doc is missing" >&2; exit 2; }

# The rules, one line per folder: "<folder> <allowed folder>..." (or "*").
rules=$(awk -F'|' '
  /^## / { inlayout = ($0 ~ /^## Layout/) }
  inlayout && header && !/^\|/ { inlayout = 0 }   # the first table of the section only
  inlayout && /^\|/ {
    if (!header) {
      for (i = 2; i < NF; i++) {
        c = $i; gsub(/^ +| +$/, "", c)
        if (c == "folder") fcol = i
        if (c == "may include") acol = i
      }
      header = 1; next
    }
    if ($2 ~ /^ *-+ *$/) next
    if (!fcol || !acol) next
    allowed = ""
    if ($acol ~ /anything/) allowed = "*"
    else {
      s = $acol
      while (match(s, /`[^`]+`/)) { allowed = allowed " " substr(s, RSTART + 1, RLENGTH - 2); s = substr(s, RSTART + RLENGTH) }
    }
    s = $fcol
    while (match(s, /`[^`]+`/)) { print substr(s, RSTART + 1, RLENGTH - 2) allowed; s = substr(s, RSTART + RLENGTH) }
  }' "$doc")
[ -n "$rules" ] || { echo "check-layers: no Layout table with a 'may include' column in $doc" >&2; exit 2; }

cd "$root"
# One pass over every include: the rules first (one line each), then the
# include lines that grep finds ("file:line:text").
{
  printf '%s\n' "$rules" | sed 's/^/RULE /'
  grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' --include='*.cpp' --include='*.c' \
    --include='*.h' --include='*.rc' -- C CX maker res version tools/starter 2>/dev/null || true
} | awk '
  # The row of a path: the longest rule folder that holds it ("" for none).
  function row(path,   i, best) {
    best = ""
    for (i = 1; i <= n; i++)
      if (index(path, folder[i]) == 1 && length(folder[i]) > length(best)) best = folder[i]
    return best
  }
  /^RULE / { n++; folder[n] = $2; allow[$2] = " "; for (i = 3; i <= NF; i++) allow[$2] = allow[$2] $i " "; next }
  {
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    inc = rest; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
    from = row(file); to = row(inc)
    if (from == "" || to == "" || from == to) next
    if (index(allow[from], " * ") || index(allow[from], " " to " ")) next
    printf "%s:%s: includes %s (%s), which %s may not include\n", file, line, inc, to, from
    bad = 1
  }
  END { exit bad }
' && ok=1 || ok=0

if [ $ok -ne 1 ]; then
  echo "check-layers: includes that cross the layers of docs/ARCHITECTURE.md (Layout)"
  exit 1
fi
echo "check-layers: every include keeps to its layer"
