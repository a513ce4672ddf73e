#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, when any is missing,
# and the npm packages of the browser tests (pinned by tests/web/package-lock.json).
#   bash scripts/deps.sh        everything: the tests' tools and the web edition's too (scripts/test.sh)
#   bash scripts/deps.sh run    only what building and running the desktop program needs (scripts/run.sh)
#   bash scripts/deps.sh web    only what the web edition's build needs (scripts/web.sh)
#   bash scripts/deps.sh windows [test]   only what the Windows edition's build (and its tests
#                               under Wine) need (scripts/windows.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

run_packages=(cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n fonts-liberation2 xdg-utils
              qt6-wayland libx11-dev libxcb1-dev)
web_packages=(cmake make nodejs emscripten imagemagick)
# A program driven in an X server of the test's own (the desktop and the Windows edition alike).
x_test_packages=(xvfb xauth xdotool x11-utils x11-xserver-utils xsel imagemagick openbox fonts-liberation2)
packages=(
  "${run_packages[@]}" "${web_packages[@]}" "${x_test_packages[@]}"
  libgtest-dev libbenchmark-dev faketime
  desktop-file-utils appstream dpkg-dev file librsvg2-bin
  python3 strace fluxbox chromium firefox-esr webkit2gtk-driver poppler-utils weston x11-xserver-utils
  dbus-daemon at-spi2-core python3-pyatspi
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
)
windows_packages=(cmake make python3 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wixl msitools
                  osslsigncode)
windows_test_packages=(wine wine64 "${x_test_packages[@]}")
mode=${1:-all}
case "$mode" in
  all) ;;
  run) packages=("${run_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  windows)
    packages=("${windows_packages[@]}")
    [ "${2:-}" = test ] && packages+=("${windows_test_packages[@]}") ;;
  *) echo "usage: bash scripts/deps.sh [run|web|windows [test]]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# Debian's npm, unless the installed node brings its own.
if [ "$mode" = all ] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # Through env, so that the setting reaches apt-get past sudo, which would drop it.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' npm packages, installed anew whenever the lock file changes.
if [ "$mode" = all ]; then
  stamp=tests/web/node_modules/.installed-lock.json
  if ! cmp -s tests/web/package-lock.json "$stamp"; then
    (cd tests/web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
    cp tests/web/package-lock.json "$stamp"
  fi
fi
