#!/bin/sh
# The tests' printer: a CUPS scheduler of the test session with one queue
# "PDF" (the PDF printer of printer-driver-cups-pdf), the default printer of
# every Wine program of the prefix. tools/setup.sh installs the packages.
#
#   print-session.sh start        starts the session's scheduler unless it
#                                 runs (safe when several programs ask at
#                                 once: one lock, one scheduler); CTest runs
#                                 it before the printing tests and `stop`
#                                 after them (tests/CMakeLists.txt)
#   print-session.sh start-here   the same from a test program run by hand:
#                                 a scheduler it starts stops by itself when
#                                 the prefix's wineserver ends
#   print-session.sh wait <dir> <seconds>
#                                 waits until a PDF file lies in <dir> and
#                                 the scheduler has finished every job; prints
#                                 its path (exit 1 on time-out)
#   print-session.sh out <dir>    the queue's PDF files go to <dir> (host path)
#   print-session.sh jobs         the number of jobs the scheduler was given
#   print-session.sh stop         stops the scheduler (by its process id)
#   print-session.sh socket       the scheduler's socket (CUPS_SERVER)
#
# The session is the Wine prefix (WINEPREFIX): its scheduler lives in
# /tmp/talvo-cups-<key>/ with a configuration of its own and listens on a
# local socket only, so that it never meets the machine's own scheduler nor
# another session's. Wine reaches it through CUPS_SERVER (tools/wine-env.sh).
# The PDF backend reads its settings from /etc/cups: the queue's device is
# the backend's instance "talvo-<key>", whose file
# /etc/cups/cups-pdf-talvo-<key>.conf is the session's, so the package's own
# cups-pdf.conf stays as it is.
set -u
export LC_ALL=C   # lpstat's answers are read
prefix=${WINEPREFIX:-$HOME/.wine}
key=$(printf '%s' "$prefix" | md5sum | cut -c1-10)
dir=/tmp/talvo-cups-$key
sock=$dir/cups.sock
instance=talvo-$key
instconf=/etc/cups/cups-pdf-$instance.conf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
started=0

running() {
  [ -f "$dir/cupsd.pid" ] && kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null
}

# Waits (at most 20 s) until the scheduler answers on its socket.
answers() {
  i=0
  while [ $i -lt 200 ]; do
    lpstat -h "$sock" -r 2>/dev/null | grep -q "scheduler is running" && return 0
    running || return 1
    i=$((i + 1))
    sleep 0.1
  done
  return 1
}

write_config() {
  # A fresh scheduler starts with no job of an earlier session left to print.
  rm -rf "$dir/spool" "$dir/cache" "$dir/state"
  mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/out"
  chmod 755 "$dir" "$dir/etc" "$dir/cache" "$dir/state"
  chgrp lp "$dir/spool" 2>/dev/null && chmod 710 "$dir/spool"
  chmod 1777 "$dir/spool/tmp"
  cat >"$dir/etc/cupsd.conf" <<EOF
Listen $sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
MaxJobs 0
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
SystemGroup root
EOF
  cat >"$instconf" <<EOF
# The PDF queue of one Talvo test session ($prefix); removed when it stops.
Out $dir/out
AnonDirName $dir/out
Label 0
TitlePref 1
DecodeHexStrings 1
EOF
}

start() {
  mkdir -p "$dir"
  exec 9>"$dir.lock"
  flock 9
  if running && answers; then return 0; fi
  write_config
  # (without the lock: the scheduler outlives this script)
  setsid cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 9>&- &
  echo $! >"$dir/cupsd.pid"
  if ! answers; then
    echo "print-session: the scheduler did not start (see $dir/log)" >&2
    return 1
  fi
  lpadmin -h "$sock" -p PDF -v "cups-pdf:/$instance" -E -P "$ppd" || return 1
  lpadmin -h "$sock" -d PDF || return 1
  started=1
  return 0
}

# A scheduler started from a running test program ends with the prefix's
# wineserver (the test session), so that nothing is left behind.
start_here() {
  started=0
  start || return 1
  [ "$started" = 1 ] || return 0
  pid=$(cat "$dir/cupsd.pid")
  (
    exec 9>&-
    WINEPREFIX=$prefix /usr/lib/wine/wineserver -w 2>/dev/null
    if [ "$(cat "$dir/cupsd.pid" 2>/dev/null)" = "$pid" ]; then sh "$script" stop; fi
  ) </dev/null >/dev/null 2>&1 &
  return 0
}

# No job of the scheduler is still pending or printing.
idle() {
  [ -z "$(lpstat -h "$sock" -o PDF 2>/dev/null)" ]
}

wait_pdf() {
  i=0
  limit=$(($2 * 10))
  while [ $i -lt "$limit" ]; do
    for f in "$1"/*.pdf; do
      if [ -f "$f" ] && idle; then
        echo "$f"
        return 0
      fi
    done
    i=$((i + 1))
    sleep 0.1
  done
  return 1
}

stop() {
  exec 9>"$dir.lock"
  flock 9
  if running; then
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do i=$((i + 1)); sleep 0.1; done
  fi
  rm -f "$dir/cupsd.pid" "$instconf"
}

case "${1:-}" in
  start) start ;;
  start-here) start_here ;;
  wait) wait_pdf "${2:?}" "${3:-60}" ;;
  stop) stop ;;
  socket) echo "$sock" ;;
  out)
    [ -n "${2:-}" ] || exit 2
    mkdir -p "$2" && sed -i -e "s|^Out .*|Out $2|" -e "s|^AnonDirName .*|AnonDirName $2|" "$instconf"
    ;;
  jobs) lpstat -h "$sock" -W all -o PDF 2>/dev/null | wc -l ;;
  *) echo "usage: print-session.sh start|start-here|stop|out <dir>|wait <dir> <s>|jobs|socket" >&2; exit 2 ;;
esac
