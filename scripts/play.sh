#!/usr/bin/env bash
# Builds and runs the game: in a window where a display exists, else a short headless run of a
# scripted player (tap to start, then steer) that prints what happened. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/pelmora "$@"
fi
echo "No display found: a 10-second headless run of a scripted player (scripts/demo-input.jsonl)."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
./build/pelmora --headless --seconds 10 --data-dir "$work/data" --input-script scripts/demo-input.jsonl \
  --state-out "$work/state.json" --log-level warning "$@"
echo "Final state:"
cat "$work/state.json"
echo "Reports sent to the analytics services:"
cat "$work/data/events.jsonl" 2>/dev/null || echo "(none)"
