#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine (run as root),
# then fetches the SQLite amalgamation into third_party/ (never committed).
# Safe to run again: it only installs what is missing. The COM server of the
# program (TalvoAx.dll) is registered in each Wine prefix by
# tools/register-com.sh, which tools/run.sh calls once the build exists.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# Each package is checked, so that a machine set up before gets a package added since.
packages=(
  cmake ninja-build ccache
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64 xvfb xauth x11-apps imagemagick
  fonts-wine  # Wine's own fonts (Tahoma, Marlett): only recommended by the wine package
  googletest libeasyloggingpp-dev
  sqlite3
  # the image-file library's JPEG codec (header-only, copied into the build tree)
  # and the validators of the image files it writes
  libstb-dev libtiff-tools libjpeg-turbo-progs
  # the validators of the DICOM files the export writes
  dcmtk dicom3tools
  # the validator of the image viewer's XML exchange file
  libxml2-utils
  # the tests' printer: a CUPS scheduler with the PDF printer, the tools that
  # read its PDF files back, and the faces that stand for "Arial" and
  # "Courier New" in the Wine prefix (tools/wine-env.sh, tests/support/print-session.sh)
  cups printer-driver-cups-pdf poppler-utils fonts-liberation
)
# One query for all of them (each query costs a fraction of a second).
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '/install ok installed$/ {print $1}' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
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
