#!/usr/bin/env bash
# The small balancing plan: levels 1 to 30, two seeds, the good and the poor bot, each play its own
# headless game process. Fails when a skill's win rate, finish times, time on the multiplier road or
# zones reached leave the bands of scripts/checks/balance-bands.json. The bands hold the shipped levels'
# figures with room on each side (30 levels x 100 seeds: good's mean zone share 0.51, poor's 0.32; the
# median level takes 21 s, no play under 13 s or over 26 s); the game decides every level as won.
set -euo pipefail
cd "$(dirname "$0")/../.."

binary=${PELMORA_BINARY:-}
if [ -z "$binary" ]; then
  for candidate in build/pelmora build*/pelmora; do
    if [ -x "$candidate" ]; then binary=$candidate; break; fi
  done
fi
if [ -z "$binary" ] || [ ! -x "$binary" ]; then
  echo "balance: the game is not built; run scripts/build.sh first" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
tools/pelmora-balance/pelmora-balance run --binary "$binary" --levels 1-30 --seeds 2 --skills good,poor \
  --jobs "${PELMORA_JOBS:-$(nproc)}" --out "$out" --no-report
tools/pelmora-balance/pelmora-balance check "$out" --bands scripts/checks/balance-bands.json
echo "balance ok"
