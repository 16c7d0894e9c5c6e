#!/usr/bin/env bash
# The browser build's figures (bench/README.md): builds build-web/, serves it with the bare WebGL2 page
# of bench/web/ on 127.0.0.1 on a free port, and runs bench/web/measure.mjs in headless Chromium.
# Needs scripts/setup-web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
modules=${PELMORA_WEB_CACHE:-$HOME/.cache/pelmora-web}/node/node_modules
[ -d "$modules/puppeteer-core" ] || { echo "measure-web: run scripts/setup-web.sh first" >&2; exit 1; }
bash scripts/build-web.sh >/dev/null
work=$(mktemp -d)
server=
cleanup() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for f in index.html pelmora.js pelmora.wasm pelmora.data; do ln -s "$(pwd)/build-web/$f" "$work/$f"; done
ln -s "$(pwd)/bench/web/bare-webgl2.html" "$work/bare-webgl2.html"
for f in pelmora.wasm pelmora.data pelmora.js index.html; do
  echo "download: $f $(stat -c %s "build-web/$f") bytes, $(gzip -9 -c "build-web/$f" | wc -c) gzipped"
done
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done
PELMORA_NODE_MODULES=$modules node bench/web/measure.mjs "http://127.0.0.1:$port/"
