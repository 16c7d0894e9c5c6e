// Cost of one save and one load of the player record with six packs, in its binary form.
#include "flow/PlayerData.h"

#include <benchmark/benchmark.h>

namespace {

pelmora::PlayerData SixPackPlayer() {
    pelmora::PlayerData data{48250, 37, {}};
    for (int i = 0; i < 6; ++i) data.progressionPersistentData.push_back({i * 2, i % 2});
    return data;
}

// One save: the record to bytes, into a buffer kept between saves as a save system would.
void BM_SavePlayerRecord(benchmark::State& state) {
    pelmora::PlayerData data = SixPackPlayer();
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        pelmora::EncodePlayerData(data, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SavePlayerRecord);

// One load: bytes to a checked record.
void BM_LoadPlayerRecord(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    pelmora::EncodePlayerData(SixPackPlayer(), bytes);
    for (auto _ : state) {
        auto read = pelmora::DecodePlayerData(bytes);
        benchmark::DoNotOptimize(read);
        if (!read) state.SkipWithError(read.error().c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadPlayerRecord);

}  // namespace

BENCHMARK_MAIN();
