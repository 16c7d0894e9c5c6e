#!/usr/bin/env bash
# Cold start and quit of the interactive game window against the floor: a bare program built with the game
# (build/tools/pelmora-bare-window) that opens an SDL window with the same OpenGL 3.3 core context, shows
# one cleared frame and exits. Each round launches, one after the other and in an order that turns from
# round to round, the bare window, `pelmora --frames 1` on a data folder of earlier runs, and the same on a
# new data folder; every launch is waited for to its exit. It prints the medians of launch to exit and of
# launch to the first frame shown, the median of the ratios round by round, the game's start-up phases
# (from its --stats file) and what a new data folder adds. Without a display it runs itself under
# xvfb-run (Mesa's software renderer). The load average is printed before and after: on a busy machine
# the figures spread, and only the ratios of one round are worth comparing.
# Usage: scripts/measure-cold-start.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-15}
game="$build/pelmora"
bare="$build/tools/pelmora-bare-window/pelmora-bare-window"
for binary in "$game" "$bare"; do
  [ -x "$binary" ] || { echo "measure-cold-start: build the game first ($binary is missing)" >&2; exit 1; }
done
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "measure-cold-start: no display; install xvfb or run under one" >&2; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$rounds"
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "load average before: $(load)"

# The median of the numbers on stdin, printed with the format $1 (one decimal unless told).
median() {
  sort -g | awk -v f="${1:-%.1f}" '{a[NR]=$1} END {if (NR) printf f "\n", (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'
}
microseconds() { echo "${EPOCHREALTIME/./}"; }
number() { sed -n "s/.*\"$1\": *\([0-9.eE+-]*\).*/\1/p" "$2" | head -1; }

# One launch, waited for: "exit first" in milliseconds since launch, into the file named $1.
launch() {
  local out=$1
  shift
  local start
  start=$(microseconds)
  PELMORA_LAUNCH_NS=${start}000 "$@" >"$out.log" 2>&1 || { echo "measure-cold-start: $* failed" >&2; cat "$out.log" >&2; exit 1; }
  local end
  end=$(microseconds)
  echo "$(((end - start) / 1000)).$(printf '%03d' $(((end - start) % 1000)))" >"$out"
}

run_bare() {
  launch "$tmp/bare$1" "$bare"
  sed -n 's/^first frame shown at \([0-9.]*\) ms$/\1/p' "$tmp/bare$1.log" >"$tmp/bare$1.first"
}
run_game() {  # round, kind (warm or new), data folder
  launch "$tmp/$2$1" "$game" --frames 1 --data-dir "$3" --stats "$tmp/$2$1.json"
}

"$game" --frames 1 --data-dir "$tmp/folder" >/dev/null 2>&1  # the folder every warm run finds
for i in $(seq "$rounds"); do
  case $((i % 3)) in
    0) run_bare "$i"; run_game "$i" warm "$tmp/folder"; run_game "$i" new "$tmp/folder$i" ;;
    1) run_game "$i" warm "$tmp/folder"; run_game "$i" new "$tmp/folder$i"; run_bare "$i" ;;
    2) run_game "$i" new "$tmp/folder$i"; run_bare "$i"; run_game "$i" warm "$tmp/folder" ;;
  esac
  number "first frame shown" "$tmp/warm$i.json" >"$tmp/warm$i.first"
  number "first frame shown" "$tmp/new$i.json" >"$tmp/new$i.first"
  [ -s "$tmp/bare$i.first" ] && [ -s "$tmp/warm$i.first" ] ||
    { echo "measure-cold-start: round $i reported no first frame" >&2; exit 1; }
done

# Column $2 of every round for the kind $1 (exit or first).
each() { for i in $(seq "$rounds"); do cat "$tmp/$1$i${2:+.$2}"; done; }
ratios() { paste <(each "$1" "$2") <(each "$3" "$4") | awk '{printf "%.3f\n", $1 / $2}'; }
differences() { paste <(each "$1" "$2") <(each "$3" "$4") | awk '{printf "%.1f\n", $1 - $2}'; }

printf '%-34s %10s %10s %10s\n' "median of $rounds rounds, ms" "bare" "game" "new folder"
printf '%-34s %10s %10s %10s\n' "launch to exit" "$(each bare | median)" "$(each warm | median)" "$(each new | median)"
printf '%-34s %10s %10s %10s\n' "launch to first frame shown" "$(each bare first | median)" \
  "$(each warm first | median)" "$(each new first | median)"
printf '%-34s %10s %10s %10s\n' "first frame shown to exit" "$(differences bare "" bare first | median)" \
  "$(differences warm "" warm first | median)" "$(differences new "" new first | median)"
echo "the game's start-up phases (warm folder), median ms since launch:"
for phase in "process start" "window" "GL context" "first scene built" "first frame shown"; do
  printf '  %-32s %10s\n' "$phase" "$(for i in $(seq "$rounds"); do number "$phase" "$tmp/warm$i.json"; done | median)"
done
echo "launch to exit, game / bare, round by round:  $(ratios warm "" bare "" | tr '\n' ' ')"
echo "median ratio, launch to exit:                 $(ratios warm "" bare "" | median %.2f)"
echo "median ratio, first frame shown:              $(ratios warm first bare first | median %.2f)"
echo "median extra time of a new data folder:       $(differences new "" warm "" | median) ms"
echo "load average after: $(load)"
