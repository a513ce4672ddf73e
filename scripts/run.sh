#!/usr/bin/env bash
# Builds the program (installing only what building and running it needs) and starts it. The
# tests' and the web edition's tools come with scripts/test.sh and scripts/web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zarnock -j"$(nproc)"
exec ./build/zarnock
