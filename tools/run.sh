#!/usr/bin/env bash
# The run command: installs what is missing, builds Talvo.exe and what it loads
# (not the tests), and starts it under Wine on its own data folder
# (build/win64/run/data, created when missing; a new folder, one that holds
# no data file yet, gets a practice file with one practice and the starter
# act catalogue of CatalogueDepart.exe). Arguments are passed to Talvo.exe.
# Uses the current DISPLAY when there is one, else its own Xvfb display.
# The program's log: build/win64/run/wineprefix/drive_c/ProgramData/Talvo Software/TalvoV3/Log/TalvoLog.log
# (CP1252); its last lines are printed in UTF-8 when the program ends.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/build.sh" win64 --target Talvo --target CatalogueDepart

# shellcheck source=wine-env.sh
. "$here/tools/wine-env.sh"
build="${TALVO_BUILD_ROOT:-$here/build}/win64"
run="$build/run"
mkdir -p "$run/data"
wine_session "$run"

# The installation: the COM server of the ActiveX classes registered, as the
# installer does, and the data folder in the machine-wide key, as an installer sets it.
"$here/tools/register-com.sh" "$build"
datadir=$(wine64 winepath -w "$run/data" 2>/dev/null | tr -d '\r')
wine64 reg add 'HKLM\SOFTWARE\Talvo\Talvo' /v DataDir /t REG_SZ /d "$datadir\\" /f >/dev/null 2>&1

log="$WINEPREFIX/drive_c/ProgramData/Talvo Software/TalvoV3/Log/TalvoLog.log"
cd "$build/bin"
# A new data folder gets its practice file and starter act catalogue before
# the program's first start on it; a folder that holds data is never touched.
if ! compgen -G "$run/data/*.DAT" >/dev/null; then
  wine64 ./CatalogueDepart.exe | iconv -c -f CP1252 -t UTF-8 ||
    { echo "run: the starter catalogue could not be written; remove $run/data to start again" >&2; exit 1; }
fi
echo "run: Talvo.exe on $datadir (display $DISPLAY), log $log"
rc=0
wine64 ./Talvo.exe "$@" || rc=$?
[ -f "$log" ] && { echo "run: last lines of the log:"; tail -n 20 "$log" | iconv -c -f CP1252 -t UTF-8 || true; }
exit $rc
