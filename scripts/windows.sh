#!/usr/bin/env bash
# Builds the Windows edition, build-windows/zarnock.exe: one statically linked program for
# Windows 10 and 11 that runs without installation, cross-compiled with mingw-w64, with its
# installer Tamvorik-<version>-x64.msi (wixl) and Tamvorik-<version>-x64.zip beside it
# (scripts/deps.sh installs the Debian packages it needs when any is missing).
#   bash scripts/windows.sh          build
#   bash scripts/windows.sh --test   build, then run its tests under Wine: the core's unit tests,
#                                    the program driven end to end in an Xvfb of its own, the
#                                    installer under msiexec, and signing
#   bash scripts/windows.sh --sign <certificate.pfx> [--timestamp <url>] [--into <folder>]
#                                    build, then sign zarnock.exe and the installer (which then
#                                    holds the signed program) with osslsigncode, with a time
#                                    stamp from that server when one is given; the certificate's
#                                    password comes from ZARNOCK_SIGN_PASSWORD (empty if unset).
#                                    With --into, signed copies go into that folder (made if
#                                    missing) and the build's own files stay unsigned.
# Each run prints the sizes of the program and its packages, in bytes and KB (1000 bytes).
set -euo pipefail
cd "$(dirname "$0")/.."

test=no
pfx=
timestamp=
into=
while [ $# -gt 0 ]; do
  case "$1" in
    --test) test=yes ;;
    --sign) pfx=${2:?--sign needs a .pfx file}; shift ;;
    --timestamp) timestamp=${2:?--timestamp needs a URL}; shift ;;
    --into) into=${2:?--into needs a folder}; shift ;;
    *) echo "usage: bash scripts/windows.sh [--test] [--sign <certificate.pfx> [--timestamp <url>] [--into <folder>]]" >&2
       exit 2 ;;
  esac
  shift
done
[ -z "$timestamp$into" ] || [ -n "$pfx" ] || { echo "--timestamp and --into go with --sign" >&2; exit 2; }

if [ "$test" = yes ]; then
  bash scripts/deps.sh windows test
else
  bash scripts/deps.sh windows
fi

build=${ZARNOCK_WINDOWS_BUILD:-build-windows}  # another folder for the tests of signing
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DZARNOCK_BUILD_TESTS=ON -DZARNOCK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
msi=$build/Tamvorik-$version-x64.msi
zip=$build/Tamvorik-$version-x64.zip

# Signs a file in place (through a temporary file beside it), then checks the signature.
sign() {
  local file=$1 options=(-pkcs12 "$pfx" -pass "${ZARNOCK_SIGN_PASSWORD:-}" -h sha256 -n Tamvorik
                          -i https://de.wikipedia.org/wiki/Schwingungspaketsteuerung)
  [ -z "$timestamp" ] || options+=(-ts "$timestamp")
  osslsigncode sign "${options[@]}" -in "$file" -out "$file.signed" >/dev/null
  mv "$file.signed" "$file"
}
# The sizes of the program and its packages (the README quotes them).
sizes() {
  local file bytes
  for file in "$@"; do
    [ -f "$file" ] || continue
    bytes=$(stat -c %s "$file")
    echo "Built $file ($bytes bytes, $(( (bytes + 500) / 1000 )) KB)"
  done
}
sizes "$build/zarnock.exe" "$msi" "$zip"
if [ -n "$pfx" ]; then
  # The program is signed first, then the installer and the zip are made again around it
  # (packaging/windows/Package.cmake, as the build makes them), then the installer is signed
  # itself: in the build's folder, or in copies in a folder of their own.
  folder=${into:-$build}
  mkdir -p "$folder"
  folder=$(cd "$folder" && pwd)
  [ "$folder" -ef "$build" ] || cp "$build/zarnock.exe" "$folder/zarnock.exe"
  sign "$folder/zarnock.exe"
  signed_msi=$folder/$(basename "$msi") signed_zip=$folder/$(basename "$zip")
  cmake -D FOLDER="$folder" -D VERSION="$version" -D ICON="$(cd "$build" && pwd)/platform/win32/zarnock.ico" \
    -D MSI="$signed_msi" -D ZIP="$signed_zip" -P packaging/windows/Package.cmake
  sign "$signed_msi"
  echo "Signed $folder/zarnock.exe and $signed_msi"
  sizes "$folder/zarnock.exe" "$signed_msi" "$signed_zip"
fi

[ "$test" = yes ] || exit 0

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
