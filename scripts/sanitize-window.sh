#!/usr/bin/env bash
# The sanitizer run of the tests that need Qt, in a build made with ZARNOCK_SANITIZE=ON: the
# window tests (label ui, offscreen), the end-to-end tests (label e2e, Xvfb) and the leak check of
# a start and close of the program (label leak). AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer are on; tests/sanitize/lsan.supp suppresses the one-time allocations of system
# libraries. Every report is also written to a file, and any file fails the run: a program that
# an end-to-end test starts may report while the test itself looks only at the screen.
# Usage: bash scripts/sanitize-window.sh [build directory, default build-asan]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT

export ASAN_OPTIONS="detect_leaks=1:log_path=$reports/asan"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"

status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -L '^(ui|e2e|leak)$' || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports:"
  for report in "$reports"/*; do
    echo "== $(basename "$report")"
    cat "$report"
  done
  status=1
fi
exit "$status"
