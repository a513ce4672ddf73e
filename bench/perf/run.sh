#!/usr/bin/env bash
# Measures the program beside its yardstick: start-up to the first frame, peak memory, CPU per
# tick (also with the teaching window open) and work between ticks (on a private Xvfb, alternating
# the two), then the time of one tick
# inside the program and the area it repaints. Builds what it needs in build-perf/ first.
# Takes about 8 minutes; options go to measure.py (e.g. --startups 20 --rounds 3, or --help).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/deps.sh
build=build-perf
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target zarnock zarnock_yardstick bench_tick >/dev/null
PYTHONPATH=tests/support exec python3 bench/perf/measure.py \
  --program "$build/zarnock" \
  --yardstick "$build/bench/perf/zarnock_yardstick" \
  --tick-bench "$build/bench/perf/bench_tick" \
  "$@"
