#!/usr/bin/env bash
# The run command: installs what is missing, builds, and starts Talvo.exe under
# Wine on its own data folder (build/win64/run/data, created when missing; a
# fresh folder gets a practice file with one practice).
# Uses the current DISPLAY when there is one, else its own Xvfb display.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh"
"$here/tools/build.sh" win64

# shellcheck source=wine-env.sh
. "$here/tools/wine-env.sh"
build="${TALVO_BUILD_ROOT:-$here/build}/win64"
run="$build/run"
wine_env "$run"
mkdir -p "$run/data"
[ -n "${DISPLAY:-}" ] || xvfb_start
wine_server_start
trap 'wine_server_stop; xvfb_stop' EXIT

# The installation: the COM server of the ActiveX classes registered, as the
# installer does, and the data folder in the machine-wide key, as an installer sets it.
"$here/tools/register-com.sh" "$build"
datadir=$(/usr/lib/wine/wine64 winepath -w "$run/data" 2>/dev/null | tr -d '\r')
/usr/lib/wine/wine64 reg add 'HKLM\SOFTWARE\Talvo\Talvo' /v DataDir /t REG_SZ /d "$datadir\\" /f >/dev/null 2>&1

echo "run: Talvo.exe on $datadir (display $DISPLAY)"
cd "$build/bin"
rc=0
/usr/lib/wine/wine64 ./Talvo.exe "$@" || rc=$?
log="$WINEPREFIX/drive_c/ProgramData/Talvo Software/TalvoV3/Log/TalvoLog.log"
[ -f "$log" ] && { echo "run: last lines of the log:"; tail -n 20 "$log"; }
exit $rc
