// The --stats file of headless and windowed runs, and what a windowed start prints.
#include "app/GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace pelmora {
namespace {

// Adds a run that returns the parsed stats and a check of their shape, so the headless and
// windowed tests differ only in mode, frame count and expected phases.
class RunStatsFile : public GameProcess {
  protected:
    nlohmann::json RunWithStats(const std::string& mode) {
        // Expected rather than asserted, since a fatal assertion can't be used in a function that
        // returns a value. If the file is missing or malformed, the non-throwing parse below
        // returns a discarded value, which ExpectReport rejects as not being an object.
        EXPECT_EQ(Run(mode + " --data-dir " + (dir / "data").string() + " --stats " +
                      (dir / "stats.json").string()),
                  0)
            << Read("err.txt");
        return nlohmann::json::parse(Read("stats.json"), nullptr, false);
    }
    // Frame counts, ordered percentiles, memory, and the phases in the order a start goes through them.
    static void ExpectReport(const nlohmann::json& stats, int frames,
                             const std::vector<std::string>& phases) {
        ASSERT_TRUE(stats.is_object());
        EXPECT_EQ(stats["frames"], frames);
        EXPECT_GT(stats["fps"].get<double>(), 0.0);
        const nlohmann::json& t = stats["frameTimeMs"];
        EXPECT_GT(t["p50"].get<double>(), 0.0);
        EXPECT_LE(t["p50"].get<double>(), t["p90"].get<double>());
        EXPECT_LE(t["p90"].get<double>(), t["p99"].get<double>());
        EXPECT_LE(t["p99"].get<double>(), t["max"].get<double>());
        EXPECT_GT(stats["peakMemoryKb"].get<long>(), 0);
        double previous = 0.0;
        for (const std::string& phase : phases) {
            // Checked before the lookup, because indexing a const JSON object with an absent key
            // is undefined. Each phase may equal the one before it but not precede it; phases that
            // are not listed are ignored.
            ASSERT_TRUE(stats["startupMs"].contains(phase)) << phase << " in " << stats.dump();
            EXPECT_GE(stats["startupMs"][phase].get<double>(), previous) << phase;
            previous = stats["startupMs"][phase].get<double>();
        }
    }
};

TEST_F(RunStatsFile, AHeadlessRunReportsItsFramesAndStartUp) {
    ExpectReport(RunWithStats("--headless --frames 90"), 90,
                 {"process start", "first scene built", "first frame shown"});
}

TEST_F(RunStatsFile, AWindowedRunReportsItsFramesAndTheWindowsStartUp) {
    // No --frames is given: the run ends with the screenshot at frame 4, which is why 4 frames are
    // expected. The window and GL context phases must fall between process start and the first
    // scene.
    ExpectReport(RunWithStats("--screenshot " + (dir / "shot.png").string() + " --screenshot-frame 4"), 4,
                 {"process start", "window", "GL context", "first scene built", "first frame shown"});
}

TEST_F(RunStatsFile, AStatsFileThatCannotBeWrittenExitsWithOne) {
    // The folder named missing is never created, so the stats file can't be opened. The arguments
    // themselves are well formed, hence 1 and not the 2 of a usage error.
    EXPECT_EQ(Run("--headless --frames 5 --data-dir " + (dir / "data").string() + " --stats " +
                  (dir / "missing" / "stats.json").string()),
              1);
    EXPECT_NE(Read("err.txt").find("can't write the stats file"), std::string::npos) << Read("err.txt");
}

// Without a sound card the game goes to the silent driver without the sound library's complaints.
TEST_F(GameProcess, AWindowedStartPrintsNoSoundDriverProbing) {
    // One frame is enough to get through start-up. The run must succeed first, or a game that died
    // early would pass the check below just by printing nothing about sound.
    ASSERT_EQ(Run("--screenshot " + (dir / "shot.png").string() + " --screenshot-frame 1 --data-dir " +
                  (dir / "data").string()),
              0)
        << Read("err.txt");
    EXPECT_EQ(Read("err.txt").find("ALSA"), std::string::npos) << Read("err.txt");
}

}  // namespace
}  // namespace pelmora
