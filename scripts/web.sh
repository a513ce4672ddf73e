#!/usr/bin/env bash
# Builds the web edition (the core compiled to WebAssembly with emscripten, the page around it)
# in build-web/ and serves it on 127.0.0.1 only, printing the address.
#   bash scripts/web.sh [port]        build and serve (port 8000 unless given; 0: any free port)
#   bash scripts/web.sh --build       build only
# The single self-contained file, to open from disk or hand out: build-web/web/zarnock-web.html
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh web

# Debian's emscripten finds its JavaScript parser (acorn) through this path when node is not
# Debian's own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$(nproc)"
echo "Single file: $PWD/build-web/web/zarnock-web.html"
[ "${1:-}" = --build ] && exit 0
exec node web/tools/serve.mjs build-web/web/site "${1:-8000}"
