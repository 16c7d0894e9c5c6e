#!/usr/bin/env bash
# Builds everything and runs every test: the suites (GCC, RelWithDebInfo), the same suites under
# AddressSanitizer and UndefinedBehaviorSanitizer, a Release build with Clang and its suites, and the
# data checks. Warnings are errors in every build here.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${PELMORA_JOBS:-$(nproc)}

echo "== build"
bash scripts/build.sh build -DPELMORA_WERROR=ON
echo "== tests"
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 300

echo "== build with sanitizers"
bash scripts/build.sh build-asan -DPELMORA_SANITIZE=ON -DPELMORA_BUILD_BENCH=OFF -DPELMORA_WERROR=ON
echo "== tests with sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --timeout 600

echo "== Release build with Clang"
bash scripts/build.sh build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DPELMORA_WERROR=ON
echo "== tests of the Clang build"
ctest --test-dir build-clang --output-on-failure --parallel "$jobs" --timeout 300

for check in scripts/checks/*.sh; do
  [ -e "$check" ] || continue
  # The browser check's first run builds the WebAssembly libraries (minutes): asked for, not by default.
  [ "$check" != scripts/checks/web.sh ] || [ "${PELMORA_WEB_CHECK:-0}" = 1 ] || continue
  echo "== $(basename "$check" .sh)"
  bash "$check"
done
echo "== all tests passed"
