#!/usr/bin/env bash
# Registers the program's in-process COM server (TalvoAx.dll, the two ActiveX
# classes that start-up checks) in the Wine prefix of a build, as the
# installer registers it on a workstation:
#   tools/register-com.sh [build dir]     (default build/win64)
# Needs WINEPREFIX set by tools/wine-env.sh (wine_env) and a running wineserver.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin="${1:-$here/build/win64}/bin"
[ -f "$bin/TalvoAx.dll" ] || { echo "register-com: $bin/TalvoAx.dll not built" >&2; exit 1; }
(cd "$bin" && "$here/tools/wine64.sh" regsvr32 /s TalvoAx.dll) >/dev/null 2>&1 ||
  { echo "register-com: regsvr32 TalvoAx.dll failed" >&2; exit 1; }
