#!/usr/bin/env bash
# The test command: installs what is missing, builds both targets and runs
# every test of the 64-bit build under Wine with its own Xvfb display.
# Ends with CTest's summary; exits non-zero when a test fails.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/build.sh" win32 win64

# shellcheck source=wine-env.sh
. "$here/tools/wine-env.sh"
build="${TALVO_BUILD_ROOT:-$here/build}/win64"
wine_session "$build" own-display

cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
