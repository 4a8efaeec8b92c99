# shellcheck shell=bash
# Sourced by the run, test and benchmark scripts: the Wine environment of one build tree.
#   wine_session <dir> [own-display]   all of the below for the prefix <dir>/wineprefix,
#                          stopped when the script exits; the current DISPLAY is
#                          used when there is one, unless own-display is asked for.
#   wine_env <dir>         sets WINEPREFIX (<dir>/wineprefix), no Mono or Gecko
#                          prompts, quiet debug channels.
#   wine64 <program> ...   runs a Windows program in French (tools/wine64.sh).
#   print_session_start    starts the tests' printer of the prefix (a CUPS
#                          scheduler, tests/support/print-session.sh) unless it runs;
#   print_session_stop     stops it. wine_session does both.
TALVO_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

wine_env() {
  export WINEPREFIX="$1/wineprefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  mkdir -p "$WINEPREFIX"
  # The tests' printer: the CUPS scheduler of this prefix's session, which
  # Wine's spooler reaches through libcups (tests/support/print-session.sh).
  CUPS_SERVER=$(sh "$TALVO_TOOLS/../tests/support/print-session.sh" socket)
  export CUPS_SERVER
}

# Wine's spooler learns the printers once per wineserver session, in the
# first program that loads it: the scheduler runs before any Wine program.
print_session_start() {
  sh "$TALVO_TOOLS/../tests/support/print-session.sh" start >/dev/null 2>&1 ||
    echo "print-session: the tests' printer did not start (tests/support/print-session.sh)" >&2
}

print_session_stop() {
  sh "$TALVO_TOOLS/../tests/support/print-session.sh" stop >/dev/null 2>&1 || true
}

wine64() {
  "$TALVO_TOOLS/wine64.sh" "$@"
}

# Starts a persistent wineserver (one process start then costs ~0.1 s).
wine_server_start() {
  # Persistent server; one that already runs for this prefix is fine.
  /usr/lib/wine/wineserver -p >/dev/null 2>&1 || true
  # Creates the prefix on first use (about 10 s) and starts Wine's own services
  # here, detached from our output: started by the first test instead, they
  # would inherit CTest's pipes and keep it waiting after the last test.
  wine64 wineboot -i </dev/null >/dev/null 2>&1 || true
  # No window manager runs on the test display: managed windows would each wait
  # two seconds for it when hidden or destroyed. Wine's driver reads this at its start.
  wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
  # Wine's own fonts (fonts-wine: Tahoma for "MS Shell Dlg", Marlett for the caption
  # buttons), which this Wine does not look for where the package puts them: without
  # them text is drawn and measured in DejaVu Sans, wider than on Windows.
  wine64 reg add 'HKCU\Software\Wine\Fonts' /v Path /d 'Z:\usr\share\wine\fonts' /f </dev/null >/dev/null 2>&1 || true
  # The print-outs' default faces are "Arial" and "Courier New": the prefix
  # has them under those names, as the metric-compatible Liberation faces
  # (package fonts-liberation). Without them every print-out's font is refused.
  wine64 reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f </dev/null >/dev/null 2>&1 || true
  wine64 reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /d 'Liberation Mono' /f </dev/null >/dev/null 2>&1 || true
}

wine_server_stop() {
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
}

# Starts Xvfb on a free display number and exports DISPLAY; xvfb_stop ends it.
xvfb_start() {
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && return 0; sleep 0.1; done
  echo "xvfb: display :$n did not come up" >&2
  return 1
}

xvfb_stop() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}

wine_session() {
  wine_env "$1"
  if [ "${2:-}" = own-display ] || [ -z "${DISPLAY:-}" ]; then xvfb_start; fi
  print_session_start
  wine_server_start
  trap 'wine_server_stop; print_session_stop; xvfb_stop' EXIT
}
