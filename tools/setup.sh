#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine (run as root),
# then fetches the SQLite amalgamation into third_party/ (never committed).
# Safe to run again: it only installs what is missing. The COM server of the
# program (TalvoAx.dll) is registered in each Wine prefix by
# tools/register-com.sh, which tools/run.sh calls once the build exists.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  cmake ninja-build
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64 xvfb xauth x11-apps imagemagick
  googletest libeasyloggingpp-dev
  sqlite3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# npm comes with some Node.js builds and as its own package with Debian's.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# SQLite amalgamation, pinned and checked.
"$here/tools/fetch-sqlite.sh"
