#!/usr/bin/env bash
# Checks the levels of the shipped sounds with sox: every file is 16-bit mono at 22,050 Hz, none clips
# (peak below -1 dBFS), each sits in the loudness band of its kind (cues clearly heard, music quietly
# under them), the music loops start and end at silence (their first and last samples) so they repeat without a click, and every
# file is named in data/Sounds/README.md (and every file named there exists).
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v sox >/dev/null 2>&1; then
  echo "sounds: sox is not installed (apt-get install sox, or run scripts/setup.sh)" >&2
  exit 1
fi

failures=0
fail() { echo "sounds: $1" >&2; failures=$((failures + 1)); }

# stat FILE NAME [EFFECTS...]: one figure of `sox stats` (e.g. "Pk lev dB").
stat() {
  local file="$1" name="$2"; shift 2
  sox "$file" -n "$@" stats 2>&1 | awk -v n="$name" 'index($0, n) == 1 { print $NF }'
}
# within VALUE LOW HIGH: LOW <= VALUE <= HIGH ("-inf" counts as below every bound).
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v != "-inf" && v + 0 >= lo && v + 0 <= hi) }'; }

for file in data/Sounds/*.wav; do
  name="$(basename "$file" .wav)"
  format="$(soxi -c "$file") $(soxi -r "$file") $(soxi -b "$file")"
  [ "$format" = "1 22050 16" ] || fail "$name: $format (channels rate bits); expected 1 22050 16"
  # Music loops play quietly under the cues; cues are short and clearly heard.
  case "$name" in
    music_*) peak_band=(-16 -1.01) rms_band=(-30 -17) ;;
    *) peak_band=(-8 -1.01) rms_band=(-20 -8) ;;
  esac
  peak="$(stat "$file" "Pk lev dB")"
  rms="$(stat "$file" "RMS lev dB")"
  within "$peak" "${peak_band[@]}" || fail "$name: peak $peak dBFS outside ${peak_band[*]}"
  within "$rms" "${rms_band[@]}" || fail "$name: loudness (RMS) $rms dBFS outside ${rms_band[*]}"
  if [[ $name == music_* ]]; then
    for edge in "trim 0 4s" "reverse trim 0 4s"; do
      # shellcheck disable=SC2086 # the edge is a list of effects
      level="$(stat "$file" "Pk lev dB" $edge)"
      [ "$level" = "-inf" ] || within "$level" -200 -40 ||
        fail "$name: not silent at its edge ($edge: $level dBFS); the loop clicks"
    done
  fi
  grep -q "\`$name.wav\`" data/Sounds/README.md || fail "$name.wav is not named in data/Sounds/README.md"
done

for listed in $(grep -o '`[a-z_]*\.wav`' data/Sounds/README.md | tr -d '`'); do
  [ -f "data/Sounds/$listed" ] || fail "data/Sounds/README.md names $listed, which does not exist"
done

[ "$failures" -eq 0 ] || exit 1
echo "sounds ok ($(ls data/Sounds/*.wav | wc -l) files)"
