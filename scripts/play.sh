#!/usr/bin/env bash
# Builds and runs the game: in a window where a display exists, else a short headless run that
# prints what happened. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/pelmora "$@"
fi
echo "No display found: running a 10-second headless demo (pelmora --headless --autoplay)."
state=$(mktemp)
./build/pelmora --headless --seconds 10 --state-out "$state" "$@"
echo "Final state:"
cat "$state"
rm -f "$state"
