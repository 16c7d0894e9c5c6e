#!/usr/bin/env bash
# The browser build in a real browser: installs what it needs (scripts/setup-web.sh: seconds once it has
# run), builds build-web/, serves it on 127.0.0.1 on a free port and drives it in headless Chromium with
# touch (scripts/web/browser-check.mjs), then holds the browser's headless run against the native
# build's: the same state and events for the same seed and frames. Needs the native build (build/pelmora).
# scripts/test.sh runs it when PELMORA_WEB_CHECK=1: a first setup-web.sh builds the libraries for
# WebAssembly, which takes minutes.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -x build/pelmora ] || { echo "web: build/pelmora not found; build first" >&2; exit 1; }
bash scripts/setup-web.sh
modules=${PELMORA_WEB_CACHE:-$HOME/.cache/pelmora-web}/node/node_modules
bash scripts/build-web.sh >/dev/null
echo "web: download $(cat build-web/index.html build-web/pelmora.js build-web/pelmora.wasm build-web/pelmora.data |
  gzip -9 | wc -c) bytes gzipped"

work=$(mktemp -d)
server=
cleanup() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  if [ -f "$work/browser.pid" ]; then kill "$(cat "$work/browser.pid")" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done

PELMORA_NODE_MODULES=$modules timeout 600 node scripts/web/browser-check.mjs "http://127.0.0.1:$port/index.html" "$work"

build/pelmora --headless --seed 1 --frames 3000 --autoplay --data-dir "$work/native-data" \
  --state-out "$work/native-state.json" --events-out "$work/native-events.jsonl" 2>/dev/null
for part in state.json events.jsonl; do
  if ! cmp -s "$work/native-$part" "$work/web-$part"; then
    echo "web: the browser's headless run differs from the native build's in its ${part%%.*}:" >&2
    diff "$work/native-$part" "$work/web-$part" | head -20 >&2
    exit 1
  fi
done
echo "web: the browser's headless run gave the native build's state and events"
echo "web: ok"
