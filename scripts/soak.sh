#!/usr/bin/env bash
# The soak: the AddressSanitizer build plays --autoplay headless through SOAK_LEVELS levels (default
# 1000) in one run. Fails on any sanitizer report, on a run that ends early, and on resident memory
# growing by more than 10% between the level a tenth of the way in (SOAK_MARK, default 100) and the
# last (the sanitizer's quarantine of freed memory is kept small so it does not read as growth).
# Prints the wall time and the resident sizes. Needs build-asan (scripts/test.sh builds it, or:
#   bash scripts/build.sh build-asan -DPELMORA_SANITIZE=ON -DPELMORA_BUILD_BENCH=OFF).
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${SOAK_LEVELS:-1000}
mark=${SOAK_MARK:-$((levels / 10))}
bin=${SOAK_BIN:-$PWD/build-asan/pelmora}
[ -x "$bin" ] || { echo "soak: $bin is missing; build build-asan first" >&2; exit 1; }
work=$(mktemp -d /tmp/pelmora-soak-XXXXXX)
game=""
cleanup() {
  [ -z "$game" ] || kill -9 "$game" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The level last started, from the game's own analytics reports.
level_now() {
  tail -c 65536 "$work/events.jsonl" 2>/dev/null | grep -o '"kind":"level_start","level":[0-9]*' |
    tail -n 1 | grep -o '[0-9]*$' || echo 0
}
rss_kb() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"
}

echo "soak: $levels levels of autoplay under the sanitizers (memory compared between level $mark and $levels)"
start=$SECONDS
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:quarantine_size_mb=8 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$bin" --headless --autoplay --seconds 1000000 --seed 1 --data-dir "$work/data" --log-level warning \
  --events-out "$work/events.jsonl" --state-out "$work/state.json" 2>"$work/err.txt" &
game=$!
at_mark=""
while :; do
  if ! kill -0 "$game" 2>/dev/null; then
    wait "$game" || true
    game=""
    tail -n 40 "$work/err.txt" >&2
    echo "soak: the game ended at level $(level_now) before level $levels" >&2
    exit 1
  fi
  level=$(level_now)
  if [ -z "$at_mark" ] && [ "$level" -ge "$mark" ]; then at_mark=$(rss_kb "$game"); fi
  if [ "$level" -ge "$levels" ]; then
    at_end=$(rss_kb "$game")
    break
  fi
  sleep 0.5
done
kill -s TERM "$game"
code=0
wait "$game" || code=$?
game=""
seconds=$((SECONDS - start))
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/err.txt"; then
  grep -m 5 -A 20 -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/err.txt" >&2
  echo "soak: a sanitizer reported a fault" >&2
  exit 1
fi
[ "$code" -eq 0 ] || { tail -n 20 "$work/err.txt" >&2; echo "soak: the quit exited with $code" >&2; exit 1; }
echo "soak: $levels levels in ${seconds} s wall; resident ${at_mark} KB at level $mark, ${at_end} KB at level $levels"
if [ "$at_end" -gt $((at_mark * 110 / 100)) ]; then
  echo "soak: resident memory grew by more than 10% (${at_mark} KB to ${at_end} KB)" >&2
  exit 1
fi
echo "soak ok"
