#!/usr/bin/env bash
# Cold start of the interactive game window: launches `pelmora --frames 1` several times and prints the
# median moment of each start-up phase (process start, window, GL context, first scene built, first
# frame shown), in milliseconds since launch, as the game reports them. Without a display it runs itself
# under xvfb-run (Mesa's software renderer).
# Usage: scripts/measure-cold-start.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-9}
binary="$build/pelmora"
[ -x "$binary" ] || { echo "measure-cold-start: build the game first ($binary is missing)" >&2; exit 1; }
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "measure-cold-start: no display; install xvfb or run under one" >&2; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {if (NR) print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

for i in $(seq "$runs"); do
  # The game measures every phase from this wall-clock moment.
  PELMORA_LAUNCH_NS=$(date +%s%N) "$binary" --frames 1 --data-dir "$tmp/data" --log-level debug \
    2>&1 | sed -n 's/.*Start-up: \(.*\) at \([0-9.]*\) ms.*/\1=\2/p' >"$tmp/run$i" || true
  grep -q '^first frame shown=' "$tmp/run$i" ||
    { echo "measure-cold-start: the game reported no first frame (run $i)" >&2; exit 1; }
done
cat "$tmp"/run* | cut -d= -f1 | awk '!seen[$0]++' >"$tmp/phases"
while IFS= read -r phase; do
  printf '%-20s %8s ms\n' "$phase" "$(grep -h "^$phase=" "$tmp"/run* | cut -d= -f2 | median)"
done <"$tmp/phases"
firsts=$(grep -h '^first frame shown=' "$tmp"/run* | cut -d= -f2 | sort -n)
echo "runs: $(echo "$firsts" | tr '\n' ' ')"
echo "median time to first frame: $(echo "$firsts" | median) ms"
