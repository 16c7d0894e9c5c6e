#!/usr/bin/env bash
# Fuzzes the glTF model loader for a bounded time (GLTF_FUZZ_SECONDS, default 30) under AddressSanitizer
# and UndefinedBehaviorSanitizer, seeded with the model tests' fixtures and the shipped models. Fails on
# any crash, sanitizer report, leak or allocation over the limit.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${GLTF_FUZZ_SECONDS:-30}
out=build-fuzz/gltf

if ! command -v clang++ >/dev/null; then
  echo "gltf-fuzz: clang++ not found; install clang and libclang-rt-14-dev" >&2
  exit 1
fi
rm -rf "$out/seeds"
mkdir -p "$out/corpus" "$out/seeds"
flags=(-std=c++20 -O1 -g -Wall -Wextra -Wpedantic -Werror -DGLM_ENABLE_EXPERIMENTAL
       -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -Isrc -Itests)

echo "writing seed files"
clang++ "${flags[@]}" fuzz/gltf_seeds.cpp -o "$out/gltf_seeds"
"$out/gltf_seeds" "$out/seeds"
# Every shipped model, sub-folders too (Outfits/Princess.glb becomes the seed Outfits-Princess.glb).
while IFS= read -r -d '' model; do
  relative=${model#data/Models/}
  cp "$model" "$out/seeds/${relative//\//-}"
done < <(find data/Models -type f \( -name '*.glb' -o -name '*.gltf' \) -print0)

echo "building the fuzz target"
clang++ "${flags[@]}" -fsanitize=fuzzer fuzz/gltf_loader_fuzz.cpp \
  src/platform/model/GltfLoader.cpp src/platform/model/ModelCache.cpp src/platform/model/Model.cpp \
  src/platform/model/AnimationClip.cpp src/platform/storage/MappedFile.cpp src/platform/storage/ContentHash.cpp \
  src/platform/storage/Paths.cpp src/platform/storage/PersistentFiles.cpp src/platform/math/Quat.cpp src/platform/math/ScalarMath.cpp src/platform/core/Debug.cpp \
  -DSPDLOG_FMT_EXTERNAL -DFMT_HEADER_ONLY=1 -DPELMORA_SOURCE_DATA_DIR=\"data\" -o "$out/gltf_loader_fuzz"

echo "fuzzing for $seconds seconds"
ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=64 UBSAN_OPTIONS=print_stacktrace=1 \
  "$out/gltf_loader_fuzz" -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=128 \
  -max_len=32768 -timeout=10 -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" "$out/seeds"
echo "gltf fuzz ok"
