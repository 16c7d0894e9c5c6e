#!/usr/bin/env bash
# Fuzzes the binary save record reader for a bounded time (NRBF_FUZZ_SECONDS, default 60) under
# AddressSanitizer and UndefinedBehaviorSanitizer, seeded with save files the real .NET serializer (Mono)
# wrote. Fails on any crash, sanitizer report, leak or allocation over the limit.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${NRBF_FUZZ_SECONDS:-60}
out=build-fuzz/nrbf

for tool in clang++ mcs mono; do
  if ! command -v "$tool" >/dev/null; then
    echo "nrbf-fuzz: $tool not found; install clang, libclang-rt-14-dev, mono-mcs and mono-runtime" >&2
    exit 1
  fi
done
rm -rf "$out/seeds"
mkdir -p "$out/corpus" "$out/seeds"

echo "building the Mono peer"
mcs -nologo -target:library -out:"$out/Assembly-CSharp.dll" tools/nrbf-mono/SaveRecords.cs
mcs -nologo -out:"$out/nrbf-peer.exe" -r:"$out/Assembly-CSharp.dll" tools/nrbf-mono/NrbfPeer.cs

echo "writing seed files with Mono"
peer() { mono "$out/nrbf-peer.exe" "$@"; }
entries=""
for count in 0 1 4 5 6 7 9; do
  peer write-player "$out/seeds/player-$count.dat" 1500 12 $entries
  entries="$entries $count $((count % 2))"
done
peer write-upgrade "$out/seeds/upgrade.dat" 3 7
peer write-upgrade "$out/seeds/upgrade-extreme.dat" -2147483648 2147483647

echo "building the fuzz target"
clang++ -std=c++20 -O1 -g -Wall -Wextra -Wpedantic -Werror \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
  -Isrc fuzz/nrbf_reader_fuzz.cpp \
  src/platform/records/NrbfGraph.cpp src/platform/records/NrbfReader.cpp src/platform/records/NrbfWriter.cpp \
  src/flow/SaveRecordClasses.cpp src/flow/PlayerData.cpp src/flow/IncrementalPlayerData.cpp \
  -o "$out/nrbf_reader_fuzz"

echo "fuzzing for $seconds seconds"
ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=64 UBSAN_OPTIONS=print_stacktrace=1 \
  "$out/nrbf_reader_fuzz" -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=64 \
  -max_len=4096 -timeout=10 -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" "$out/seeds"
echo "nrbf fuzz ok"
