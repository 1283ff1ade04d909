#!/usr/bin/env bash
# Runs a test program on an X server of its own, with Qt on its xcb platform, for the tests that
# need a window system's focus (the offscreen platform gives none):
#   on-x-server.sh <Xvfb> <program> [arguments...]
# Xvfb chooses a free display itself; it ends with the program. What it writes goes to a file
# that a failed run prints.
set -uo pipefail
xvfb=$1
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/vqtest-x.XXXXXX")
server=
program=
finish() {
  [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
# A stop by signal ends the program and the server (the program runs in the background so that
# the script takes the signal at once); a kill outright runs no trap, so the server is told to
# end with this script by the kernel (setpriv's parent-death signal).
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP
# -noreset: the server would reset whenever its last client leaves, and close the connections
# still in their setup then.
setpriv --pdeathsig TERM "$xvfb" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/server.log" &
server=$!
for _ in $(seq 1 200); do
  grep -q . "$work/display" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
display=$(tr -d '\n' <"$work/display" 2>/dev/null)
if [ -z "$display" ]; then
  echo "the X server said no display; it wrote:" >&2
  cat "$work/server.log" >&2
  exit 1
fi
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@" &
program=$!
wait "$program"
status=$?
program=
if [ "$status" -ne 0 ]; then
  echo "the X server on :$display wrote:" >&2
  cat "$work/server.log" >&2
fi
exit "$status"
