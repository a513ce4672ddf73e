#!/usr/bin/env bash
# Builds the Windows edition, build-windows/zarnock.exe: one statically linked program for
# Windows 10 and 11 that runs without installation, cross-compiled with mingw-w64 (scripts/deps.sh
# installs the Debian packages it needs when any is missing).
#   bash scripts/windows.sh          build
#   bash scripts/windows.sh --test   build, then run its tests under Wine: the core's unit tests
#                                    and the program driven end to end in an Xvfb of its own
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --test ]; then
  bash scripts/deps.sh windows test
else
  bash scripts/deps.sh windows
fi

build=build-windows
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DZARNOCK_BUILD_TESTS=ON -DZARNOCK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
echo "Built $build/zarnock.exe ($(stat -c %s "$build/zarnock.exe") bytes)"

[ "${1:-}" = --test ] || exit 0

# Wine's session for the tests, in a prefix of the build's own: started before ctest (a new prefix
# takes 15 to 20 s), ended with everything Wine started. Wine keeps inherited pipes open, so it
# gets /dev/null.
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
wine64=/usr/lib/wine/wine64
[ -x "$wine64" ] || wine64=$(command -v wine64)
wineserver=$(dirname "$wine64")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)
mkdir -p "$WINEPREFIX"
end_wine() { "$wineserver" -k </dev/null >/dev/null 2>&1 || true; }
trap end_wine EXIT
"$wineserver" -p </dev/null >/dev/null 2>&1
"$wine64" wineboot </dev/null >/dev/null 2>&1
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
