#!/usr/bin/env bash
# Fuzzes every JSON input of the game at once, under AddressSanitizer and UndefinedBehaviorSanitizer: a
# level file, the remote levels list and each other record string of the remote settings, the remote
# settings document, the price table, the thresholds, services.json, the animator controllers and an
# input script. All targets run side by side for JSON_FUZZ_SECONDS (default 60) of wall time, seeded
# from data/ and from hostile cases. Fails on any crash, sanitizer report, leak, hang or allocation over
# the limit; the input that did it is kept in build-fuzz/json/<target>/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${JSON_FUZZ_SECONDS:-60}
out=build-fuzz/json
jobs=${PELMORA_JOBS:-$(nproc)}

if ! command -v clang++ >/dev/null; then
  echo "json-fuzz: clang++ not found; install clang and libclang-rt-14-dev" >&2
  exit 1
fi
mkdir -p "$out/objects"
flags=(-std=c++20 -O1 -g -Wall -Wextra -Wpedantic -Werror -DGLM_ENABLE_EXPERIMENTAL
       -DSPDLOG_FMT_EXTERNAL -DFMT_HEADER_ONLY=1 -DPELMORA_SOURCE_DATA_DIR=\"data\"
       -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -Isrc -Ifuzz
)

# The readers the targets reach, built once into one archive; each target links what it uses.
echo "building the readers"
sources=(src/platform/core/Debug.cpp src/platform/storage/JsonRecords.cpp
         src/platform/storage/PersistentFiles.cpp src/platform/storage/Paths.cpp
         src/platform/storage/Resources.cpp src/platform/headless/ScriptedInput.cpp
         src/platform/input/Input.cpp src/platform/input/KeyCode.cpp
         src/levels/LevelObjectData.cpp src/levels/LevelRecordValidator.cpp
         src/services/LocalRemoteSettings.cpp
         src/platform/animation/AnimatorControllerLoader.cpp src/platform/animation/AnimatorController.cpp)
printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -I{} sh -c \
  'clang++ "$@" -fsanitize=fuzzer-no-link -c {} -o '"$out"'/objects/$(echo {} | tr / _).o' _ "${flags[@]}"
rm -f "$out/readers.a"
ar qc "$out/readers.a" "$out"/objects/*.o

# Name, then the source and its defines. The readers' files also hold scene code no target reaches (a
# level record placing itself, a controller binding clips to a model); leaving those symbols unresolved
# keeps the build to the readers, and a target that did reach one would crash at once and fail the check.
targets=(
  "level json_record_fuzz.cpp -DPELMORA_FUZZ_RECORD=LevelData"
  "remote-levels json_record_fuzz.cpp -DPELMORA_FUZZ_RECORD=Levels"
  "prices json_record_fuzz.cpp -DPELMORA_FUZZ_RECORD=IncrementalPrices"
  "thresholds json_record_fuzz.cpp -DPELMORA_FUZZ_RECORD=TransformationTable"
  "services json_record_fuzz.cpp -DPELMORA_FUZZ_RECORD=ServiceSettings"
  "pack-steps json_record_fuzz.cpp -DPELMORA_FUZZ_RECORD=ProgressUnlockValues"
  "pack-order json_record_fuzz.cpp -DPELMORA_FUZZ_RECORD=ProgressOrder"
  "year-values json_record_fuzz.cpp -DPELMORA_FUZZ_RECORD=TransformationYearData"
  "remote-settings remote_settings_fuzz.cpp"
  "animator-controller animator_controller_fuzz.cpp"
  "input-script input_script_fuzz.cpp"
)
echo "building ${#targets[@]} targets"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -L1 sh -c \
  'name=$1 source=$2; shift 2; mkdir -p '"$out"'/$name/corpus '"$out"'/$name/seeds;
   clang++ '"${flags[*]}"' -fsanitize=fuzzer -no-pie -Wl,--unresolved-symbols=ignore-all "$@" fuzz/$source '"$out"'/readers.a -o '"$out"'/$name/fuzz' _

echo "writing seed files"
seed() {  # target, file name, text
  printf '%s' "$3" > "$out/$1/seeds/$2"
}
cp data/Levels/*.json "$out/level/seeds/"
cp data/incrementalPrices.json "$out/prices/seeds/"
cp data/transformationThresholds.json "$out/thresholds/seeds/"
cp data/services.json "$out/services/seeds/"
cp data/Animations/*.json "$out/animator-controller/seeds/"
cp data/remote-config.example.json "$out/remote-settings/seeds/"
cp scripts/demo-input.jsonl "$out/input-script/seeds/"
# The record strings of the remote settings, in the shapes the example settings give them.
{
  printf '{"LevelBuilddataList": ['
  sep=""
  for level in data/Levels/level0.json data/Levels/level1.json data/Levels/level2.json; do
    printf '%s' "$sep"; cat "$level"; sep=","
  done
  printf ']}'
} > "$out/remote-levels/seeds/levels.json"
seed pack-steps steps.json '{"progression": [{"name": "Witch", "value": 3}, {"name": "Singer", "value": 4}]}'
seed pack-order order.json '{"transformations": ["Bride", "Witch", "Singer"]}'
seed year-values years.json '{"years": [0, 10, 25, 40, 60, 80]}'
# Hostile cases: deep nesting, numbers past every range, wrong types, huge counts, torn text.
deep=$(printf '[%.0s' $(seq 2000))
for target in level remote-levels prices thresholds services pack-steps pack-order year-values remote-settings \
              animator-controller; do
  seed "$target" deep.json "$deep"
  seed "$target" torn.json '{"gameObjects": [{"objectName": "MathGate", "posZ": 1e'
done
seed level huge.json '{"gameObjects":[{"objectName":"GameEndRoad","posZ":1e39,"integerData":2147483648,"gameEndMultiplierCount":100000},{"objectName":"MathGate","leftGateOperation":3,"leftGateAmount":0,"scaleX":-1}]}'
seed prices negative.json '{"yearStart":[-1],"dudeIncome":[1e300],"price":[-1000000,0.5]}'
seed remote-settings ranges.json '{"GameEndMoveSpeed":1e300,"InterstitialFrequency":-1,"ReviewLevel":3.5,"InterstitialPosition":7,"Levels_1_3":{"LevelBuilddataList":null}}'
seed services pace.json '{"ads":{"initSeconds":1e9,"advertSeconds":-5,"appKey":7}}'
seed pack-steps zero.json '{"progression":[{"name":"Witch","value":0},{"name":"Bride","value":-3}]}'
seed input-script hostile.jsonl '{"t":1e308,"type":"down","x":1e39,"y":-1e39}
{"t":-1,"type":"key","key":"Nothing"}
{"t":0.5,"type":"move","x":"left"}'

echo "fuzzing ${#targets[@]} targets side by side for $seconds seconds"
pids=()
for entry in "${targets[@]}"; do
  name=${entry%% *}
  ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1 \
    "$out/$name/fuzz" -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=128 -max_len=8192 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$out/$name/" "$out/$name/corpus" "$out/$name/seeds" \
    > "$out/$name/log.txt" 2>&1 &
  pids+=("$!")
done
failed=()
for i in "${!targets[@]}"; do
  name=${targets[$i]%% *}
  if wait "${pids[$i]}"; then
    echo "  $name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name/log.txt" | grep -o '[0-9]*$') runs"
  else
    failed+=("$name")
    tail -n 40 "$out/$name/log.txt" >&2
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "json fuzz failed: ${failed[*]} (inputs kept in $out/<target>/)" >&2
  exit 1
fi
echo "json fuzz ok"
