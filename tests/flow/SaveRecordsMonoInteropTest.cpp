// The save records against the real .NET binary serializer (Mono): same bytes, and each reads the other.
#include "flow/IncrementalPlayerData.h"
#include "flow/PlayerData.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// Runs the Mono peer (tools/nrbf-mono) with the arguments; each test gets a folder of its own because
// the suite runs its cases in parallel.
class SaveRecordsMonoInterop : public ::testing::Test {
  protected:
    // Names the folder after the running test and the process id, so parallel cases do not share
    // mono.dat or ours.dat. Without a peer, FAIL returns before GTEST_SKIP can run, and after
    // either of them googletest leaves out the test body, so the tests can call Peer without
    // asking whether it exists.
    void SetUp() override {
#if defined(PELMORA_NRBF_PEER) && defined(PELMORA_MONO)
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("pelmora-nrbf-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::create_directories(folder_);
#else
        if (std::getenv("CI"))
            FAIL() << "Mono (mono-mcs, mono-runtime) is required in CI for the interop tests";
        GTEST_SKIP() << "mcs or mono was not found at configure time; install mono-mcs and mono-runtime";
#endif
    }
    // Runs even when SetUp failed or skipped, where folder_ is still empty and there is nothing to
    // remove. The error code overload keeps a failed cleanup from throwing out of the test.
    void TearDown() override {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }

    std::string PathOf(const std::string& name) const {
        return (folder_ / name).string();
    }

    /// The peer's standard output; its exit status goes to `status`.
    std::string Peer(const std::string& arguments, int& status) const {
#if defined(PELMORA_NRBF_PEER) && defined(PELMORA_MONO)
        // Both paths are quoted for the shell so that spaces survive; `arguments` goes in as it
        // is, so callers quote any path they put there.
        std::string command = std::string("'") + PELMORA_MONO + "' '" + PELMORA_NRBF_PEER + "' " + arguments;
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        // `status` is untouched here, so callers pass in -1 to have a peer that could not be
        // started count as failed.
        if (!pipe) return output;
        std::array<char, 256> buffer{};
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
        // pclose gives a wait status, not an exit code; a peer ended by a signal has no exit code
        // and becomes -1.
        int raw = pclose(pipe);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
        return output;
#else
        (void)arguments;
        status = -1;
        return {};
#endif
    }

    // Has the peer write mono.dat from the values and returns the file's bytes. A failed peer is
    // reported with EXPECT, since ASSERT cannot be used in a function that returns a value; a file
    // that was not made yields an empty vector.
    std::vector<uint8_t> PeerWrites(const std::string& command, const std::string& values) const {
        std::string path = PathOf("mono.dat");
        int status = -1;
        std::string output = Peer(command + " '" + path + "' " + values, status);
        EXPECT_EQ(status, 0) << output;
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::string PeerReads(const std::string& command, const std::vector<uint8_t>& bytes) const {
        std::string path = PathOf("ours.dat");
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the peer opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        int status = -1;
        std::string output = Peer(command + " '" + path + "'", status);
        EXPECT_EQ(status, 0) << output;
        return output;
    }

    fs::path folder_;
};

// Progress runs 1, 8, 15 and so on, and every third pack from the first is available, so a shifted
// or swapped field changes the record.
PlayerData SamplePlayer(int entries) {
    PlayerData data{123456, 42, {}};
    for (int i = 0; i < entries; ++i)
        data.progressionPersistentData.push_back({i * 7 + 1, i % 3 == 0 ? 1 : 0});
    return data;
}

// The peer's argument list and printed form of a player record: coins, level, count, then the pairs.
std::string PlayerValues(const PlayerData& data, bool withCount) {
    std::ostringstream text;
    text << data.coins << ' ' << data.currentLevel;
    // Only the printed form has the count: SamplePlayer(1) prints as 123456 42 1 1 1 but is passed
    // to the peer as 123456 42 1 1.
    if (withCount) text << ' ' << data.progressionPersistentData.size();
    for (const ProgressionPersistentData& entry : data.progressionPersistentData) {
        text << ' ' << entry.currentProgression << ' ' << entry.packageAvailable;
    }
    return text.str();
}

std::vector<uint8_t> Encode(const PlayerData& data) {
    std::vector<uint8_t> bytes;
    EncodePlayerData(data, bytes);
    return bytes;
}

// 7, 300 and 600 entries leave 1, 212 and 424 empty slots: each null form the serializer uses.
constexpr int kPackCounts[] = {0, 1, 4, 5, 6, 7, 300, 600};

TEST_F(SaveRecordsMonoInterop, OurPlayerRecordIsByteForByteWhatTheSerializerWrites) {
    for (int entries : kPackCounts) {
        PlayerData data = SamplePlayer(entries);
        EXPECT_EQ(Encode(data), PeerWrites("write-player", PlayerValues(data, false)))
            << entries << " entries";
    }
}

TEST_F(SaveRecordsMonoInterop, OurUpgradeRecordIsByteForByteWhatTheSerializerWrites) {
    std::vector<uint8_t> ours;
    // The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
    EncodeIncrementalPlayerData({5, -2147483647 - 1}, ours);
    EXPECT_EQ(ours, PeerWrites("write-upgrade", "5 -2147483648"));
}

TEST_F(SaveRecordsMonoInterop, TheSerializerReadsOurRecords) {
    for (int entries : {0, 1, 6, 9}) {
        PlayerData data = SamplePlayer(entries);
        EXPECT_EQ(PeerReads("read-player", Encode(data)), "PlayerData " + PlayerValues(data, true));
    }
    std::vector<uint8_t> upgrade;
    EncodeIncrementalPlayerData({2147483647, 0}, upgrade);
    EXPECT_EQ(PeerReads("read-upgrade", upgrade), "IncrementalPlayerData 2147483647 0");
}

TEST_F(SaveRecordsMonoInterop, WeReadTheSerializersRecords) {
    for (int entries : kPackCounts) {
        PlayerData data = SamplePlayer(entries);
        RecordResult<PlayerData> read =
            DecodePlayerData(PeerWrites("write-player", PlayerValues(data, false)));
        ASSERT_TRUE(read.ok()) << entries << " entries: " << read.error();
        EXPECT_EQ(read.value(), data);
    }
    RecordResult<IncrementalPlayerData> upgrade =
        DecodeIncrementalPlayerData(PeerWrites("write-upgrade", "7 8"));
    ASSERT_TRUE(upgrade.ok()) << upgrade.error();
    // The extra parentheses keep the macro from splitting the braced value at its comma.
    EXPECT_EQ(upgrade.value(), (IncrementalPlayerData{7, 8}));
}

}  // namespace
}  // namespace pelmora
