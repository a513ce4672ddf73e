#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs every test in an ordinary build; then, in
# a build with AddressSanitizer and UndefinedBehaviorSanitizer, the unit tests, the window and
# end-to-end tests, and a leak check of a start and close of the program; last, the Windows
# edition built with mingw-w64 and tested under Wine (scripts/windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

# Every part asked for explicitly, so that configure fails when a tool of one is missing.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARNOCK_BUILD_TESTS=ON -DZARNOCK_BUILD_BENCH=ON \
  -DZARNOCK_BUILD_WEB=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZARNOCK_SANITIZE=ON -DZARNOCK_BUILD_TESTS=ON \
  -DZARNOCK_BUILD_BENCH=OFF -DZARNOCK_BUILD_WEB=OFF >/dev/null
cmake --build build-asan -j"$jobs"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -L sanitize
bash scripts/sanitize-window.sh build-asan
bash scripts/windows.sh --test
