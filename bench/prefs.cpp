// Cost of the settings store: reads and writes in memory, and a Save that makes one change durable.
#include "platform/storage/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using pelmora::PlayerPrefs;

// The database lives in a fresh temporary folder for each benchmark.
struct BenchStore {
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
        PlayerPrefs::Open(folder / "prefs.sqlite");
        for (int i = 0; i < 50; ++i) PlayerPrefs::SetInt("Key" + std::to_string(i), i);
        PlayerPrefs::Save();
    }
    ~BenchStore() {
        PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

void BM_GetInt(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("Key25"));
}
BENCHMARK(BM_GetInt);

void BM_SetIntAndSave(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("VibrationOn", ++value);
        PlayerPrefs::Save();
    }
}
BENCHMARK(BM_SetIntAndSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
