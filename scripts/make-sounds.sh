#!/usr/bin/env bash
# Regenerates data/Sounds/ with the sound generator (tools/pelmora-sounds); run after changing a cue.
set -euo pipefail
exec bash "$(dirname "${BASH_SOURCE[0]}")/../tools/pelmora-sounds/make-sounds.sh" "$@"
