#!/usr/bin/env bash
# CI's soak: the sanitizer build (build-asan, made earlier by scripts/test.sh) plays SOAK_LEVELS autoplay
# levels (default 150, well under two minutes) with the checks of the full soak, scripts/soak.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
SOAK_LEVELS=${SOAK_LEVELS:-150} exec bash scripts/soak.sh
