// What faulting in a run's heap costs, with and without the large-page preparation: each iteration forks
// a fresh process that takes five megabytes in one-kilobyte blocks (about what a headless run's heap
// reaches) and writes each, as the game's start-up does.
#include "platform/core/ProcessHeap.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kBlocks = 5 * 1024;
constexpr std::size_t kBlockBytes = 1024;

[[noreturn]] void TakeTheHeap(bool prepare) {
    if (prepare) pelmora::ProcessHeap::Prepare();
    std::vector<void*> blocks(kBlocks);
    for (void*& block : blocks) {
        block = std::malloc(kBlockBytes);
        std::memset(block, 1, kBlockBytes);
    }
    benchmark::DoNotOptimize(blocks.data());
    _exit(0);
}

void BM_FaultInHeap(benchmark::State& state) {
    const bool prepare = state.range(0) != 0;
    long faults = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) TakeTheHeap(prepare);
        rusage usage{};
        int status = 0;
        wait4(child, &status, 0, &usage);
        faults += usage.ru_minflt;
    }
    state.counters["faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FaultInHeap)->ArgName("prepared")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
