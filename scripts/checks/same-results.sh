#!/usr/bin/env bash
# Headless play gives the same game, byte for byte, whichever shortcuts it takes: for several seeds the bot's
# runs leave the same state file, events file and save files (save2.dat, incremental.dat, prefs.sqlite)
#   - on a second run (the run repeats exactly),
#   - with --no-sync (a throwaway folder: the same bytes, only no wait for the disk),
#   - and, given a second binary (REFERENCE=path/to/older/pelmora), as that binary's runs: the before and
#     after of a change to the frame loop or start-up.
# The runs cover the plain bot and two powers, and a run started at a level (--start-level, where the
# binary has it).
# Usage: scripts/checks/same-results.sh   (BUILD_DIR, REFERENCE, SECONDS_PER_RUN, SEEDS from the environment)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${BUILD_DIR:-build}"
game="$build/pelmora"
seconds="${SECONDS_PER_RUN:-300}"
seeds="${SEEDS:-1 2 3 4}"
# Both binaries read this checkout's data, wherever they were built.
export PELMORA_DATA="$PWD/data"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# run NAME BINARY OPTIONS...: one headless run into $work/NAME (data folder, state, events).
run() {
  local name=$1 binary=$2
  shift 2
  mkdir -p "$work/$name/data"
  "$binary" --headless --data-dir "$work/$name/data" --state-out "$work/$name/state.json" \
    --events-out "$work/$name/events.jsonl" --log-level off "$@" >/dev/null 2>&1
  rm -f "$work/$name/data/.lock"  # the lock file names no result
}

# same NAME OTHER: every file of the two runs alike, or the first difference and exit 1.
same() {
  if ! diff -r "$work/$1" "$work/$2" >"$work/diff.txt" 2>&1; then
    echo "same-results: $1 and $2 differ:" >&2
    head -20 "$work/diff.txt" >&2
    exit 1
  fi
}

# The plain bot, and two powers that aim at the men's bones (the warrior's shots, the singer's songs).
plays=("--autoplay --seconds $seconds" "--autoplay --seconds $seconds --girl-type Warrior"
  "--autoplay --seconds $seconds --girl-type Singer")
if "$game" --help 2>&1 | grep -q -- "--start-level"; then
  plays+=("--autoplay --seconds $seconds --start-level 7")
fi
count=0
for seed in $seeds; do
  for i in "${!plays[@]}"; do
    # shellcheck disable=SC2206
    options=(--seed "$seed" ${plays[$i]})
    base="s$seed-p$i"
    run "$base" "$game" "${options[@]}"
    [ -s "$work/$base/data/save2.dat" ] || { echo "same-results: $base saved nothing" >&2; exit 1; }
    run "$base-again" "$game" "${options[@]}"
    same "$base" "$base-again"
    run "$base-nosync" "$game" "${options[@]}" --no-sync
    same "$base" "$base-nosync"
    if [ -n "${REFERENCE:-}" ]; then
      run "$base-reference" "$REFERENCE" "${options[@]}"
      same "$base" "$base-reference"
    fi
    count=$((count + 1))
  done
done
against="${REFERENCE:+ and as the runs of $REFERENCE}"
echo "same-results: $count runs of ${seconds} s alike on a second run, with --no-sync$against: ok"
