#!/usr/bin/env bash
# Generates every sound of the game into data/Sounds/ with sox: short cues and two music loops, all
# 16-bit mono at 22,050 Hz. One timbre runs through them (a plucked string with a soft sine an octave
# up, a little room), so the cues sound like one game. The WAV files are committed; run this only after
# changing a recipe. Output is repeatable: -R fixes the random seed, -D turns off dither.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-$root/data/Sounds}"
mkdir -p "$out"

if ! command -v sox >/dev/null 2>&1; then
  echo "make-sounds: sox is not installed (apt-get install sox, or run scripts/setup.sh)" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fmt=(-r 22050 -b 16 -c 1)
n=0

# new NAME: prints a fresh temporary file name.
new() { n=$((n + 1)); echo "$work/$n-$1.wav"; }

# note SECONDS HZ [VOLUME]: the house timbre, a pluck with a sine an octave above, fading to silence
# by its end so notes can sit end to end without a click.
note() {
  local f; f="$(new note)"
  sox -R -n -D "${fmt[@]}" "$f" synth "$1" pluck "$2" synth "$1" sine mix "$(($2 * 2))" \
    fade q 0.003 "$1" "$(echo "$1 * 0.8" | bc -l)" vol "${3:-1}"
  echo "$f"
}

# noise SECONDS LOW HIGH: a short burst of pink noise band-limited to LOW..HIGH Hz.
noise() {
  local f; f="$(new noise)"
  sox -R -n -D "${fmt[@]}" "$f" synth "$1" pinknoise sinc "$2-$3" fade q 0.002 "$1" "$1"
  echo "$f"
}

# sweep SECONDS FROM TO: a sine gliding between two pitches (kisses, punches, swooshes).
sweep() {
  local f; f="$(new sweep)"
  sox -R -n -D "${fmt[@]}" "$f" synth "$1" sine "$2-$3" fade q 0.003 "$1" "$(echo "$1 * 0.7" | bc -l)"
  echo "$f"
}

# at SECONDS FILE: FILE delayed by SECONDS, for mixing overlapping notes.
at() {
  local f; f="$(new at)"
  sox -D "$2" "$f" pad "$1"
  echo "$f"
}

# cue NAME PEAK_DB FILE...: mixes the parts, adds the room, normalises the peak and writes NAME.wav.
cue() {
  local name="$1" peak="$2"; shift 2
  local mixed; mixed="$(new mix)"
  if [ $# -gt 1 ]; then sox -D -m "$@" "$mixed"; else cp "$1" "$mixed"; fi
  sox -D "$mixed" "${fmt[@]}" "$out/$name.wav" reverb 20 50 30 gain -n "$peak"
}

# seq SECONDS_EACH HZ...: notes end to end.
seq_notes() {
  local each="$1"; shift
  local parts=() hz
  for hz in "$@"; do parts+=("$(note "$each" "$hz")"); done
  local f; f="$(new seq)"
  sox -D "${parts[@]}" "$f"
  echo "$f"
}

# loop NAME PEAK_DB SECONDS FILE...: a music loop. No room tail here: the last note has already faded
# when the loop comes round, and the file is trimmed to the exact bar length, so it repeats seamlessly.
loop() {
  local name="$1" peak="$2" length="$3"; shift 3
  local mixed; mixed="$(new loop)"
  sox -D -m "$@" "$mixed"
  sox -D "$mixed" "${fmt[@]}" "$out/$name.wav" trim 0 "$length" \
    gain -n "$peak"
}

# Interface.
sox -R -n -D "${fmt[@]}" "$out/switch.wav" synth 0.06 sine 2400 sine 3700 remix 1,2 \
  fade q 0.001 0.06 0.055 gain -n -3
cue button -4 "$(note 0.05 1568 1)"

# Gates: up a fifth for help, down a fourth, duller, for harm.
cue gate_good -3 "$(seq_notes 0.09 784 1175)"
cue gate_bad -4 "$(seq_notes 0.12 392 294)" "$(noise 0.1 100 600)"

# Powers: a kiss for the kissing types, one hit per attacking type.
cue kiss -4 "$(sweep 0.09 600 1500)" "$(at 0.07 "$(note 0.06 1760 0.5)")"
cue hit_warrior -4 "$(noise 0.16 900 4000)" "$(sweep 0.12 220 90)"
cue hit_witch -4 "$(sweep 0.25 1200 2600)" "$(at 0.05 "$(note 0.2 2093 0.4)")"
cue hit_singer -4 "$(seq_notes 0.12 880 1319)"
cue hit_superhero -3 "$(sweep 0.14 170 55)" "$(noise 0.06 200 2500)"
cue hit_bride -4 "$(noise 0.05 1500 6000)" "$(at 0.02 "$(note 0.15 659 0.8)")"

# Money: the man pays (two bright notes), each dollar reaching the counter ticks.
cue man_pay -4 "$(seq_notes 0.08 1568 2093)"
cue coin_tick -6 "$(note 0.045 2637 1)"

# Her outfit changes: a quick rising arpeggio.
cue outfit -3 "$(seq_notes 0.06 523 659 784 1047)"

# Packs: one bell per step, a short fanfare when one is claimed.
cue pack_step -4 "$(note 0.3 1319 1)"
cue pack_claim -3 "$(seq_notes 0.08 523 659 784 1047)" "$(at 0.32 "$(note 0.4 1319 1)")"

# A zone of the multiplier road lights.
cue zone_light -5 "$(note 0.1 1047 1)" "$(at 0.03 "$(note 0.08 1568 0.6)")"

# The level ends.
cue win -3 "$(seq_notes 0.1 523 659 784)" "$(at 0.3 "$(note 0.6 1047 1)")" \
  "$(at 0.3 "$(note 0.6 1319 0.6)")"
cue lose -4 "$(seq_notes 0.22 392 330 262)" "$(at 0.66 "$(note 0.4 196 1)")"

# Music: the menu loop at 120 beats a minute over C, A minor, F, G; the run loop twice as busy.
menu_melody="$(seq_notes 0.5 523 659 440 523 349 440 392 494)"
menu_bass="$(seq_notes 1 131 110 87 98)"
loop music_menu -12 4 "$menu_melody" "$menu_bass"
run_melody="$(seq_notes 0.25 523 784 659 784 440 659 523 659 349 523 440 523 392 587 494 587)"
run_bass="$(seq_notes 0.5 131 131 110 110 87 87 98 98)"
loop music_run -11 4 "$run_melody" "$run_bass"

echo "make-sounds: wrote $(ls "$out"/*.wav | wc -l) files to $out ($(du -cb "$out"/*.wav | tail -1 | cut -f1) bytes)"
