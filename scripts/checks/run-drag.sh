#!/usr/bin/env bash
# A scripted drag to the left moves the girl sideways to the road's left limit while she runs forward.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${BUILD_DIR:-build}"
# A fresh data folder: the run starts from a new player's state and leaves the real saves alone.
data="$(mktemp -d)"
out="$data/state.json"
trap 'rm -rf "$data"' EXIT
"$build/pelmora" --headless --data-dir "$data" --seconds 4 --input-script tests/run/data/drag-left.jsonl --state-out "$out" >/dev/null 2>&1
field() { awk -F': ' -v key="\"$1\"" '$1 ~ key { gsub(/[ ,]/, "", $2); print $2 }' "$out"; }
x="$(field playerX)"; z="$(field playerZ)"; year="$(field year)"
if awk -v x="$x" -v z="$z" -v y="$year" 'BEGIN { exit !(x >= -2.0 && x <= -1.9 && z > 20.0 && y > 0) }'; then
  echo "run-drag: playerX=$x playerZ=$z year=$year ok"
else
  echo "run-drag: expected the girl at the left limit (-2), past z 20 with a year; got playerX=$x playerZ=$z year=$year" >&2
  exit 1
fi
