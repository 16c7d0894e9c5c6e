// Level plays a second as a balancing run makes them: each iteration starts the game binary headless on a
// new, empty data folder, the bot plays the first level to its end and back to the menu (20 s of game
// time), and the process exits. The iteration's time is the child's CPU time (user and system, start-up
// and exit included), so the items-per-second figure reads as level plays per core-second whatever else
// the machine runs. An hour of the bot's play in one process gives the play alone, over the levels of a
// whole run (116 of them). PELMORA_GAME names another binary to compare (an older build, say).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string GameBinary() {
    const char* chosen = std::getenv("PELMORA_GAME");
    return chosen && *chosen ? chosen : PELMORA_GAME_BINARY;
}

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs the game to its end with its output dropped; the child's CPU seconds, or -1 when it failed.
double RunGame(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    rusage usage{};
    int status = 0;
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// Levels decided in the run's events file.
int LevelsDecided(const fs::path& events) {
    std::ifstream in(events);
    int decided = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"name\":\"level_complete\"") != std::string::npos ||
            line.find("\"name\":\"level_fail\"") != std::string::npos)
            ++decided;
    }
    return decided;
}

// One iteration: a new data folder, one run with `extra` options, the folder removed (not timed). Items:
// one a run, or with `countLevels` the levels the run decided.
void PlayRuns(benchmark::State& state, const std::vector<std::string>& extra, bool countLevels = false) {
    const std::string game = GameBinary();
    int seed = 1;
    std::int64_t items = 0;
    for (auto _ : state) {
        char pattern[] = "/tmp/pelmora-play-XXXXXX";
        const char* folder = mkdtemp(pattern);
        if (!folder) {
            state.SkipWithError("can't make a data folder");
            return;
        }
        std::vector<std::string> args{game,          "--headless", "--data-dir",
                                      folder,        "--seed",     std::to_string(seed++ % 3 + 1),
                                      "--log-level", "off"};
        args.insert(args.end(), extra.begin(), extra.end());
        const double cpu = RunGame(args);
        items += countLevels ? LevelsDecided(fs::path(folder) / "events.jsonl") : 1;
        std::error_code ec;
        fs::remove_all(folder, ec);
        if (cpu < 0) {
            state.SkipWithError(("the game failed: " + game).c_str());
            return;
        }
        state.SetIterationTime(cpu);
    }
    state.SetItemsProcessed(items);
}

// A whole level play; arg 1: with --no-sync, as a balancing run's throwaway folder allows.
void BM_LevelPlay(benchmark::State& state) {
    std::vector<std::string> extra{"--autoplay", "--seconds", "20"};
    if (state.range(0) != 0) extra.push_back("--no-sync");
    PlayRuns(state, extra);
}
BENCHMARK(BM_LevelPlay)->ArgName("nosync")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Start-up, one frame and exit alone: the share of a level play that is not play.
void BM_StartUp(benchmark::State& state) {
    std::vector<std::string> extra{"--frames", "1"};
    if (state.range(0) != 0) extra.push_back("--no-sync");
    PlayRuns(state, extra);
}
BENCHMARK(BM_StartUp)->ArgName("nosync")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// An hour of game time in one process: items are levels decided, so items per second read as levels per
// core-second of play with no start-up.
void BM_HourOfPlay(benchmark::State& state) {
    PlayRuns(state, {"--autoplay", "--seconds", "3600"}, true);
}
BENCHMARK(BM_HourOfPlay)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
