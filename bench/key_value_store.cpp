// Cost of the settings store: reads and writes in memory, and a Save that makes one change durable.
#include "platform/storage/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using pelmora::KeyValueStore;

// The database lives in a fresh temporary folder for each benchmark.
struct BenchStore {
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
        KeyValueStore::Open(folder / "prefs.sqlite");
        for (int i = 0; i < 50; ++i) KeyValueStore::SetInt("Key" + std::to_string(i), i);
        KeyValueStore::Save();
    }
    ~BenchStore() {
        KeyValueStore::Close();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

void BM_GetInt(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(KeyValueStore::GetInt("Key25"));
}
BENCHMARK(BM_GetInt);

void BM_SetIntAndSave(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    for (auto _ : state) {
        KeyValueStore::SetInt("VibrationOn", ++value);
        KeyValueStore::Save();
    }
}
BENCHMARK(BM_SetIntAndSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
