#!/usr/bin/env bash
# Builds the program, starts it on an X server of its own and writes a picture of its window to
# docs/screenshot.png (or to the file named as the argument), for the README. libfaketime runs the
# program's clock ten times as fast, so that the trace holds about TICKS waves (default 80) after
# a few seconds. BUILD_DIR (default build) is the build directory to use.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xvfb.sh
out=${1:-docs/screenshot.png}
build=${BUILD_DIR:-build}
ticks=${TICKS:-80}

bash scripts/deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target zarnock -j"$(nproc)"

faketime_lib=$(echo /usr/lib/*/faketime/libfaketime.so.1)
[ -f "$faketime_lib" ] || { echo "libfaketime not found"; exit 1; }

tmp=$(mktemp -d)
xvfb=
program=
cleanup() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

start_xvfb "$tmp"

LD_PRELOAD=$faketime_lib FAKETIME="+0 x10" "$build/zarnock" </dev/null >"$tmp/program.log" 2>&1 &
program=$!
window=
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name '^Veranschaulichung Tamvorik' 2>/dev/null | head -n1) || true
  [ -z "$window" ] && kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
[ -n "$window" ] || { echo "the program showed no window:"; cat "$tmp/program.log"; exit 1; }

# A tick every 500 ms of the program's time is one every 50 ms of ours; the first two ticks draw
# the scale and no segment yet.
wait_ms=$(( (ticks + 2) * 50 ))
sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
mkdir -p "$(dirname "$out")"
import -window "$window" -strip "$out"
echo "$out: $(identify -format '%wx%h' "$out")"
