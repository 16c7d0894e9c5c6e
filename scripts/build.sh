#!/usr/bin/env bash
# Configures and builds one build folder: build.sh DIR [extra cmake options...]
# PELMORA_JOBS sets the number of parallel jobs (default: every processor).
# RelWithDebInfo unless the options say otherwise; the options are applied on every call, so a folder
# configured earlier picks up new ones.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
if [ ! -f "$dir/build.ninja" ] || [ $# -gt 0 ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
cmake --build "$dir" --parallel "${PELMORA_JOBS:-$(nproc)}"
