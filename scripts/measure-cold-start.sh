#!/usr/bin/env bash
# Cold start of the windowed game to its first shown frame: runs `pelmora --screenshot` several times
# (off-screen when there is no display) and prints the median of the times the game reports.
# Usage: scripts/measure-cold-start.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-9}
binary="$build/pelmora"
[ -x "$binary" ] || { echo "measure-cold-start: build the game first ($binary is missing)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

times=()
for _ in $(seq "$runs"); do
  # The game measures from this wall-clock moment to its first swap of the window.
  line=$(PELMORA_LAUNCH_NS=$(date +%s%N) "$binary" --screenshot "$tmp/shot.png" --screenshot-frame 1 \
           --data-dir "$tmp/data" --log-level debug 2>&1 | grep -o 'First frame shown [0-9.]* ms' || true)
  [ -n "$line" ] || { echo "measure-cold-start: the game reported no first frame" >&2; exit 1; }
  times+=("$(echo "$line" | awk '{print $4}')")
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}')
echo "runs: $(echo "$sorted" | tr '\n' ' ')"
echo "median time to first frame: ${median} ms"
