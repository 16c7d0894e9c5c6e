#!/usr/bin/env bash
# Generates the game's sound cues into data/Sounds/ with sox; the WAV files are committed, so run this
# only after changing a cue. Output is repeatable: the same command gives the same bytes
# (-R fixes the random seed, -D turns off dither).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/data/Sounds"
mkdir -p "$out"

if ! command -v sox >/dev/null 2>&1; then
  echo "make-sounds: sox is not installed (apt-get install sox, or run scripts/setup.sh)" >&2
  exit 1
fi

# Switch: a short bright click for the settings toggles. Two sine partials under a fast decay,
# 16-bit mono at 44.1 kHz, about 60 ms.
sox -R -n -D -r 44100 -b 16 -c 1 "$out/switch.wav" \
  synth 0.06 sine 2400 sine 3700 remix 1,2 \
  fade q 0.001 0.06 0.055 gain -n -3

echo "make-sounds: wrote $out/switch.wav"
