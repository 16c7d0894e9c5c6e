// Cost of the durable save of the player record through the files: encode, temporary file written and
// synced, renamed over the old file, folder synced; then the same record read back.
#include "flow/PlayerData.h"
#include "platform/storage/PersistentFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace pelmora {
namespace {

// A player some way into the game: every pack of the shipped game with some progress.
PlayerData TypicalPlayer() {
    constexpr int kPacks = 11;
    PlayerData data{12345, 17, {}};
    for (int i = 0; i < kPacks; ++i) data.progressionPersistentData.push_back({i % 5, i % 2});
    return data;
}

struct BenchFolder {
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void BM_DurableSavePlayer(benchmark::State& state) {
    BenchFolder folder;
    const std::filesystem::path file = folder.path / "save2.dat";
    PlayerData data = TypicalPlayer();
    std::vector<uint8_t> bytes;
    // Counts the syncs each save asks for, through the hook that sees every step.
    long syncs = 0;
    PersistentFiles::SetFailureHookForTests([&syncs](AtomicWriteStep step) {
        syncs += step == AtomicWriteStep::SyncFile || step == AtomicWriteStep::SyncFolder;
        return true;
    });
    for (auto _ : state) {
        ++data.coins;
        EncodePlayerData(data, bytes);
        if (!PersistentFiles::WriteAllBytesAtomic(file, bytes)) state.SkipWithError("the save failed");
    }
    PersistentFiles::SetFailureHookForTests({});
    state.counters["syncs_per_save"] =
        benchmark::Counter(static_cast<double>(syncs) / static_cast<double>(state.iterations()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DurableSavePlayer)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A save file that already holds the typical player's record.
struct SavedPlayer {
    SavedPlayer() {
        EncodePlayerData(TypicalPlayer(), bytes);
        PersistentFiles::WriteAllBytesAtomic(file, bytes);
    }
    BenchFolder folder;
    std::filesystem::path file = folder.path / "save2.dat";
    std::vector<uint8_t> bytes;
};

// The save at quit or pause when nothing changed since the last one: the file is compared, not replaced.
void BM_UnchangedSavePlayer(benchmark::State& state) {
    const SavedPlayer saved;
    for (auto _ : state) {
        if (!PersistentFiles::WriteAllBytesAtomic(saved.file, saved.bytes))
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_UnchangedSavePlayer)->Unit(benchmark::kMicrosecond);

void BM_LoadPlayer(benchmark::State& state) {
    const SavedPlayer saved;
    for (auto _ : state) {
        const auto read = PersistentFiles::ReadAllBytes(saved.file);
        benchmark::DoNotOptimize(read ? DecodePlayerData(*read).ok() : false);
    }
}
BENCHMARK(BM_LoadPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
