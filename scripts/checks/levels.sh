#!/usr/bin/env bash
# Checks the built-in level files with the level tool: every file parses, names known templates, keeps
# its gates in range and its objects on the road, has exactly one game end, keeps its men apart, and
# gives its best year only to a player who steers.
set -euo pipefail
cd "$(dirname "$0")/../.."

# The tool of the normal build, else of any other build folder (PELMORA_LEVELS_TOOL overrides).
tool=${PELMORA_LEVELS_TOOL:-}
if [ -z "$tool" ]; then
  for candidate in build/tools/pelmora-levels/pelmora-levels build*/tools/pelmora-levels/pelmora-levels; do
    if [ -x "$candidate" ]; then tool=$candidate; break; fi
  done
fi
if [ -z "$tool" ] || [ ! -x "$tool" ]; then
  echo "levels: pelmora-levels not built; run scripts/build.sh first" >&2
  exit 1
fi
"$tool" check data/Levels
echo "levels ok"
