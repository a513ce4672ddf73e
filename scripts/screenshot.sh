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

start_xvfb

LD_PRELOAD=$faketime_lib FAKETIME="+0 x10" "$build/zarnock" </dev/null >"$tmp/program.log" 2>&1 &
program=$!
wait_for_window

# A tick every 500 ms of the program's time is one every 50 ms of ours; the first two ticks draw
# the scale and no segment yet.
wait_ms=$(( (ticks + 2) * 50 ))
sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
mkdir -p "$(dirname "$out")"
import -window "$window" -strip "$out"
echo "$out: $(identify -format '%wx%h' "$out")"
