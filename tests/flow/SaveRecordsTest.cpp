// The player and upgrade records in their binary form: round trips, list layout, and refused files.
#include "flow/IncrementalPlayerData.h"
#include "flow/PlayerData.h"
#include "flow/SaveRecordClasses.h"
#include "platform/records/NrbfReader.h"
#include "platform/records/NrbfWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace pelmora {
namespace {

// Tests the record encoders and decoders in memory, without touching a save file. Encode and the
// matching decoder form the round trips, while the list layout is checked one level lower, by
// reading the encoded bytes as an NrbfGraph. For input the encoder does not produce, ListedPlayer
// builds a graph by hand and NrbfWriter turns it into bytes. Its defaults form a readable record,
// and each damage case changes one field of it.
PlayerData SamplePlayer(int entries) {
    PlayerData data{INT_MAX, 17, {}};
    for (int i = 0; i < entries; ++i) data.progressionPersistentData.push_back({i * 3 - 1, i % 2});
    return data;
}

std::vector<uint8_t> Encode(const PlayerData& data) {
    std::vector<uint8_t> bytes;
    EncodePlayerData(data, bytes);
    return bytes;
}

TEST(SaveRecords, PlayerRecordsOfAnyPackCountReadBackUnchanged) {
    // The counts sit on both sides of the list's growth steps: 4 fills the first array, 5 needs
    // one of 8, 9 one of 16 and 17 one of 32.
    for (int entries : {0, 1, 4, 5, 6, 9, 17}) {
        PlayerData data = SamplePlayer(entries);
        RecordResult<PlayerData> read = DecodePlayerData(Encode(data));
        ASSERT_TRUE(read.ok()) << entries << " entries: " << read.error();
        EXPECT_EQ(read.value(), data) << entries << " entries";
    }
    PlayerData extremes{INT_MIN, -1, {{INT_MIN, INT_MAX}}};
    EXPECT_EQ(DecodePlayerData(Encode(extremes)).value(), extremes);
}

TEST(SaveRecords, TheUpgradeRecordReadsBackUnchanged) {
    IncrementalPlayerData data{12, INT_MAX};
    std::vector<uint8_t> bytes;
    EncodeIncrementalPlayerData(data, bytes);
    RecordResult<IncrementalPlayerData> read = DecodeIncrementalPlayerData(bytes);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), data);
}

// A .NET list grows from 0 to 4 slots and then doubles, so 5 entries end in an array of 8. The
// stored list has to look as if it had been filled by single adds, spare slots included.
TEST(SaveRecords, ThePackListIsStoredAsAFreshlyFilledListWithItsCapacity) {
    const std::pair<int, int32_t> capacities[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}};
    for (auto [entries, capacity] : capacities) {
        RecordResult<NrbfGraph> read =
            NrbfReader::Read(Encode(SamplePlayer(entries)), SaveRecordClasses::ReadOptions());
        ASSERT_TRUE(read.ok()) << read.error();
        const NrbfGraph& graph = read.value();
        // A reference member holds an index into graph.objects: the root leads to the list, and
        // the list's _items to its array.
        const NrbfObject& list =
            graph.objects[graph.Member(graph.objects[graph.root], "progressionPersistentData")->object];
        EXPECT_EQ(graph.ClassOf(list).name, SaveRecordClasses::ProgressionListClassName());
        EXPECT_EQ(graph.objects[graph.Member(list, "_items")->object].length, capacity) << entries;
        EXPECT_EQ(graph.Member(list, "_size")->number, entries);
        // Each add raises the list's version by one, so after a fresh fill it equals the size.
        EXPECT_EQ(graph.Member(list, "_version")->number, entries);
    }
}

TEST(SaveRecords, AFileHoldingTheOtherRecordIsRefused) {
    std::vector<uint8_t> upgrade;
    EncodeIncrementalPlayerData({1, 2}, upgrade);
    RecordResult<PlayerData> player = DecodePlayerData(upgrade);
    ASSERT_FALSE(player.ok());
    EXPECT_NE(player.error().find("IncrementalPlayerData, not a Pelmora.PlayerData"), std::string::npos)
        << player.error();
    EXPECT_FALSE(DecodeIncrementalPlayerData(Encode(SamplePlayer(2))).ok());
}

TEST(SaveRecords, EveryTruncationOfASaveFileIsRefused) {
    std::vector<uint8_t> player = Encode(SamplePlayer(6));
    std::vector<uint8_t> upgrade;
    EncodeIncrementalPlayerData({3, 4}, upgrade);
    // Runs from no bytes at all up to one byte short; the full length is left out because it has
    // to read.
    for (size_t length = 0; length < player.size(); ++length) {
        EXPECT_FALSE(DecodePlayerData(std::span(player).first(length)).ok()) << length;
    }
    for (size_t length = 0; length < upgrade.size(); ++length) {
        EXPECT_FALSE(DecodeIncrementalPlayerData(std::span(upgrade).first(length)).ok()) << length;
    }
}

// A player record graph written with the given names, list size and list slots, for files that our
// writer would not produce but other serializers or damage might.
struct ListedPlayer {
    std::string library = "Assembly-CSharp";
    std::string listClass = "System.Collections.Generic.List`1[[ProgressionPersistentData, Assembly-CSharp]]";
    std::string entryClass = "ProgressionPersistentData";
    int32_t size = 2;
    int32_t capacity = 3;
    // Slot index, then object index: slots 0 and 1 hold objects 3 and 4, the entries Bytes()
    // appends, and slot 2 of the 3 stays null.
    std::vector<NrbfArrayItem> slots = {{0, NrbfValue::Object(3)}, {1, NrbfValue::Object(4)}};
    bool nullList = false;

    std::vector<uint8_t> Bytes() const {
        NrbfGraph graph;
        graph.libraries = {library};
        // Class indexes follow the push order: 0 the player, 1 the list, 2 the entry. The objects
        // below refer to them by these numbers, and to each other by position in graph.objects, so
        // reordering either breaks the links.
        graph.classes.push_back(
            {"Pelmora.PlayerData",
             0,
             {{"currentLevel", {}},
              {"coins", {}},
              {"progressionPersistentData", {NrbfBinaryType::SystemClass, listClass, -1}}}});
        graph.classes.push_back(
            {listClass,
             -1,
             {{"_items", {NrbfBinaryType::Class, entryClass + "[]", 0}}, {"_size", {}}, {"_version", {}}}});
        graph.classes.push_back({entryClass, 0, {{"packageAvailable", {}}, {"currentProgression", {}}}});
        // Values follow the member order declared above, level before coins: 8 and 900 must come
        // back as coins 900 and level 8.
        NrbfObject root{
            NrbfObject::Kind::Class,
            0,
            {NrbfValue::Int32(8), NrbfValue::Int32(900), nullList ? NrbfValue::Null() : NrbfValue::Object(1)},
            {},
            0,
            {}};
        // Version 41 does not match the size of 2; the record still has to read.
        NrbfObject list{NrbfObject::Kind::Class,
                        1,
                        {NrbfValue::Object(2), NrbfValue::Int32(size), NrbfValue::Int32(41)},
                        {},
                        0,
                        {}};
        NrbfObject items{
            NrbfObject::Kind::Array, -1, {}, {NrbfBinaryType::Class, entryClass, 0}, capacity, slots};
        graph.objects = {root, list, items};
        for (int32_t i = 0; i < 2; ++i) {
            graph.objects.push_back(
                {NrbfObject::Kind::Class, 2, {NrbfValue::Int32(1 - i), NrbfValue::Int32(10 + i)}, {}, 0, {}});
        }
        return NrbfWriter::Write(graph);
    }
};

TEST(SaveRecords, OlderSpellingsAndMemberOrdersOfThePlayerRecordStillRead) {
    RecordResult<PlayerData> read = DecodePlayerData(ListedPlayer{}.Bytes());
    ASSERT_TRUE(read.ok()) << read.error();
    PlayerData expected{900, 8, {{10, 1}, {11, 0}}};
    EXPECT_EQ(read.value(), expected);
    ListedPlayer nullList;
    // A null list reads as no packs rather than as damage.
    nullList.nullList = true;
    ASSERT_TRUE(DecodePlayerData(nullList.Bytes()).ok());
    EXPECT_TRUE(DecodePlayerData(nullList.Bytes()).value().progressionPersistentData.empty());
}

TEST(SaveRecords, ADamagedPackListIsRefused) {
    ListedPlayer oversized;
    // One more than the 3 slots of the array.
    oversized.size = 4;
    ListedPlayer hole;
    // Slot 1 is now null although the size of 2 covers it.
    hole.slots = {{0, NrbfValue::Object(3)}, {2, NrbfValue::Object(4)}};
    ListedPlayer negative;
    negative.size = -1;
    ListedPlayer wrongEntry;
    // Object 0 is the player record itself, not a pack entry.
    wrongEntry.slots = {{0, NrbfValue::Object(3)}, {1, NrbfValue::Object(0)}};
    ListedPlayer wrongList;
    wrongList.listClass = "System.Collections.Generic.List`1[[IncrementalPlayerData, Assembly-CSharp]]";
    for (const ListedPlayer* damaged : {&oversized, &hole, &negative, &wrongEntry, &wrongList}) {
        EXPECT_FALSE(DecodePlayerData(damaged->Bytes()).ok());
    }
}

}  // namespace
}  // namespace pelmora
