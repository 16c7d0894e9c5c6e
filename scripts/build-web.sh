#!/usr/bin/env bash
# Builds the browser version into build-web/: index.html, pelmora.js, pelmora.wasm and pelmora.data (the
# data folder), which any static web server can serve. Needs scripts/setup-web.sh to have run.
#   PELMORA_WEB_PREFIX  the libraries built for WebAssembly (default: the one setup-web.sh linked)
#   PELMORA_JOBS        parallel jobs (default: every processor)
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${PELMORA_WEB_PREFIX:-${PELMORA_WEB_CACHE:-$HOME/.cache/pelmora-web}/prefix}
if [ ! -f "$prefix/lib/libSDL2.a" ]; then
  echo "build-web: no WebAssembly libraries in $prefix: run scripts/setup-web.sh first" >&2
  exit 1
fi
export NODE_PATH=/usr/share/nodejs  # acorn, for emcc's JavaScript optimiser, whatever node is first on PATH
if [ ! -f build-web/build.ninja ]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_WEB=ON \
    -DPELMORA_WEB_PREFIX="$(readlink -f "$prefix")" -Wno-dev >/dev/null
fi
cmake --build build-web --parallel "${PELMORA_JOBS:-$(nproc)}"
echo "build-web: $(pwd)/build-web/index.html"
