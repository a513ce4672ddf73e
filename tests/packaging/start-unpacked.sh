#!/usr/bin/env bash
# Unpacks the .deb in OUTDIR into a temporary folder and starts the program from there on an X
# server of its own: its window must appear with the title, the window class that the desktop
# entry names (so that docks group the window with the entry) and an icon; closing the window
# the way a window manager does must end the program with status 0.
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb.sh"
outdir=$1
app_id=io.github.zarnock.Tamvorik
deb=$(echo "$outdir"/*.deb)

start_xvfb
dpkg-deb -x "$deb" "$tmp/root"

"$tmp/root/usr/bin/zarnock" </dev/null >"$tmp/program.log" 2>&1 &
program=$!
wait_for_window
status=0
fail() { echo "$*"; status=1; }

startup_class=$(sed -n 's/^StartupWMClass=//p' "$tmp/root/usr/share/applications/$app_id.desktop")
wm_class=$(xprop -id "$window" WM_CLASS)
# WM_CLASS(STRING) = "instance", "class"
[[ $wm_class == *", \"$startup_class\"" ]] || fail "WM_CLASS is $wm_class; the desktop entry says StartupWMClass=$startup_class"
icons=$(xprop -id "$window" _NET_WM_ICON)
[[ $icons == *"Icon (32 x 32)"* ]] || fail "the window has no 32 x 32 icon"

kill -0 "$program" 2>/dev/null || fail "the program ended while its window was up"
python3 -m zarnocktest.xlib close "$window" || fail "the window could not be closed"
for _ in $(seq 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program" 2>/dev/null; then
  fail "the program still runs 10 s after its window was closed"
else
  exit_status=0
  wait "$program" || exit_status=$?
  program=
  [ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status after its window was closed"
fi
[ $status -eq 0 ] || { echo "The program said:"; cat "$tmp/program.log"; }
exit $status
