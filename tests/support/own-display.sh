#!/usr/bin/env bash
# Runs one test program on an X display of its own; CTest starts every test
# program through it (tests/CMakeLists.txt).
#
# The test programs run in parallel under one wineserver. On one shared
# display they disturb each other: Wine gives the X input focus to each
# unmanaged window that takes the focus, and a program whose window loses the
# X focus to another program's window drops its foreground window (its dialog
# is deactivated, its focus lost); and a screen capture shows whatever another
# program has drawn on top. With a display each, what one program does on its
# screen stays there. (Its windows also sit on a desktop of their own:
# tests/support/TestMain.cpp.)
#
#   own-display.sh <program> [arguments...]
set -u
fifo=$(mktemp -u "${TMPDIR:-/tmp}/talvo-display.XXXXXX")
mkfifo "$fifo" || exit 1
# Xvfb takes the first free display number itself and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT
read -r number <"$fifo"
rm -f "$fifo"
if [ -z "${number:-}" ]; then
  echo "own-display: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$number"
"$@"
exit $?
