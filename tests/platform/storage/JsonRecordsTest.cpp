// JSON records: defaults kept, unknown members ignored, bad text and wrong values reported as absent.
#include "platform/storage/JsonRecords.h"

#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <random>

namespace pelmora {
namespace {

// The tests turn JSON text into plain structs and back through JsonRecords. PlacedObject nests in
// Level and Level in LevelList, while Tuning covers the other field kinds. Parse returns an
// optional that is empty for blank, malformed or mistyped text, and a LogCapture created before
// the call shows whether and how that was logged. One test holds Parse to the same results as the
// two-step route of ParseDocument followed by FromJson.
struct PlacedObject {
    // posY starts at 7 and not 0, so a default that was kept can be told from a field that was
    // merely zeroed.
    float posX = 0, posY = 7, posZ = 0;
    float scaleX = 1, scaleY = 1, scaleZ = 1;
    std::string objectName = "none";
    int integerData = -1;
};
// The listed field names are also the JSON keys, so renaming a field changes which member of the
// text fills it.
PELMORA_JSON_RECORD(PlacedObject, posX, posY, posZ, scaleX, scaleY, scaleZ, objectName, integerData);

struct Level {
    std::vector<PlacedObject> gameObjects;
};
PELMORA_JSON_RECORD(Level, gameObjects);

struct LevelList {
    // The odd spelling is the key used in the JSON text and has to match it letter for letter.
    std::vector<Level> LevelBuilddataList;
};
PELMORA_JSON_RECORD(LevelList, LevelBuilddataList);

// Adds a bool, a double, a 64-bit integer, a list with a non-empty default and a list of lists to
// the kinds of field under test.
struct Tuning {
    bool enabled = true;
    double rate = 60.0;
    std::int64_t stamp = 0;
    std::vector<int> price{10, 20};
    std::vector<std::vector<std::string>> groups;
};
PELMORA_JSON_RECORD(Tuning, enabled, rate, stamp, price, groups);

TEST(JsonRecords, KnownMembersAreFilledAbsentOnesKeepDefaultsAndUnknownOnesAreIgnored) {
    LogCapture logs;
    // A null member counts as absent and keeps its default, and 3.0 is accepted for an int because
    // it is whole. Neither may cause a warning.
    const auto object = JsonRecords::Parse<PlacedObject>(
        R"({"posX": 2.5, "objectName": "Gate 2", "posZ": null, "extra": {"deep": [1, "x"]}, "integerData": 3.0})",
        "level0.json");

    ASSERT_TRUE(object);
    EXPECT_FLOAT_EQ(object->posX, 2.5f);
    EXPECT_FLOAT_EQ(object->posY, 7.0f);
    EXPECT_FLOAT_EQ(object->posZ, 0.0f);
    EXPECT_FLOAT_EQ(object->scaleY, 1.0f);
    EXPECT_EQ(object->objectName, "Gate 2");
    EXPECT_EQ(object->integerData, 3);
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 0);
}

TEST(JsonRecords, NestedListsOfRecordsAreFilledInOrder) {
    // Each object gives one member and leaves the rest out, which shows that defaults apply to
    // each list element separately. The final {} becomes a Level with an empty list, not a skipped
    // entry.
    const auto levels = JsonRecords::Parse<LevelList>(
        R"({"LevelBuilddataList": [{"gameObjects": [{"objectName": "Man"}, {"posY": -1}]}, {}]})",
        "Levels_1_3");

    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->LevelBuilddataList.size(), 2u);
    const auto& first = levels->LevelBuilddataList[0].gameObjects;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].objectName, "Man");
    EXPECT_FLOAT_EQ(first[0].posY, 7.0f);
    EXPECT_EQ(first[1].objectName, "none");
    EXPECT_FLOAT_EQ(first[1].posY, -1.0f);
    EXPECT_TRUE(levels->LevelBuilddataList[1].gameObjects.empty());
}

TEST(JsonRecords, AListGivenInTheTextReplacesTheDefaultList) {
    const auto tuning =
        JsonRecords::Parse<Tuning>(R"({"price": [], "groups": [["a", "b"], []]})", "Incrementals");
    ASSERT_TRUE(tuning);
    // An empty list in the text must clear the default {10, 20}, not append to it. The default
    // stays when the key is missing, as the last check shows.
    EXPECT_TRUE(tuning->price.empty());
    EXPECT_EQ(tuning->groups, (std::vector<std::vector<std::string>>{{"a", "b"}, {}}));
    EXPECT_EQ(JsonRecords::Parse<Tuning>("{}", "Incrementals")->price, (std::vector<int>{10, 20}));
}

TEST(JsonRecords, ATopLevelArrayReadsAsAListOfRecords) {
    const auto objects =
        JsonRecords::Parse<std::vector<PlacedObject>>(R"([{"integerData": 4}, {}])", "list.json");
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->size(), 2u);
    EXPECT_EQ((*objects)[0].integerData, 4);
    EXPECT_EQ((*objects)[1].integerData, -1);
}

TEST(JsonRecords, MalformedTextIsLoggedWithItsSourceAndReadsAsAbsent) {
    // Text after a complete value is malformed too. So is 1e400, which exceeds the range of a
    // double, and the byte 0xff, which cannot occur in UTF-8.
    const std::vector<std::string> malformed = {
        "{",
        R"({"posX": })",
        "[1, 2",
        "nonsense",
        "{} trailing",
        R"({"posX": 1e400})",
        "{\"objectName\": \"\xff\"}",
    };
    for (const std::string& text : malformed) {
        SCOPED_TRACE(text);
        // A new capture for each text, so an error logged for an earlier one cannot satisfy the
        // check.
        LogCapture logs;
        EXPECT_FALSE(JsonRecords::Parse<PlacedObject>(text, "Levels/level3").has_value());
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "JSON in Levels/level3 is malformed"));
    }
}

// Nesting far deeper than any record has would exhaust the stack in whatever walks the value.
TEST(JsonRecords, TextNestedTooDeepIsRefusedWhereverTheNestingIs) {
    const std::string deep = std::string(500000, '[') + std::string(500000, ']');
    const std::string cases[] = {
        deep,
        R"({"LevelBuilddataList": )" + deep + "}",
        R"({"LevelBuilddataList": [{"gameObjects": [{"posX": )" + deep + "}]}]}",
        R"({"unknown": )" + deep + "}",
        R"({"LevelBuilddataList": [{"objectName": "\u0041", "x": )" + deep + "}]}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        LogCapture logs;
        EXPECT_FALSE(JsonRecords::Parse<LevelList>(text, "Levels_1_3").has_value());
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "JSON in Levels_1_3 is nested deeper than"));
    }
    const std::string justDeepEnough =
        std::string(JsonRecords::maxDepth, '[') + std::string(JsonRecords::maxDepth, ']');
    EXPECT_TRUE(JsonRecords::ParseDocument(justDeepEnough, "test"));
}

// A wrong value is shown by its kind and a short start, never written out whole.
TEST(JsonRecords, AWrongValueIsDescribedShortly) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"posX": [1, [2], {"a": 3}]})", "found array of 3 items"},
        {R"({"posX": {"a": 1, "b": 2}})", "found object of 2 members"},
        {R"({"posX": ")" + std::string(1000, 'x') + R"("})",
         "found string \"" + std::string(39, 'x') + "..."},
    };
    for (const auto& [text, expected] : cases) {
        LogCapture logs;
        EXPECT_FALSE(JsonRecords::Parse<PlacedObject>(text, "t").has_value());
        EXPECT_TRUE(logs.Contains(LogLevel::Error, expected)) << logs.Lines().back().message;
    }
}

TEST(JsonRecords, BlankTextReadsAsAbsentWithoutAnError) {
    // Blank text gives the same empty result as malformed text but without a warning or error, so
    // a caller can pass on empty content without filling the log.
    for (const std::string text : {"", "  \n\t"}) {
        LogCapture logs;
        EXPECT_FALSE(JsonRecords::Parse<LevelList>(text, "Levels_1_3").has_value());
        EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 0);
    }
}

TEST(JsonRecords, AWrongValueAnywhereMakesTheWholeRecordAbsentAndNamesTheMember) {
    struct Case {
        std::string text;
        std::string path;
    };
    // The path joins members with dots and counts list elements from 0, so the first case blames
    // [1], the second level. 3000000000 is above the int maximum of 2147483647, and 1e300 fits a
    // double but not a float. Null is refused as a list element, although a null member just keeps
    // its default.
    const std::vector<Case> cases = {
        {R"({"LevelBuilddataList": [{}, {"gameObjects": [{"posY": "high"}]}]})",
         "\"LevelBuilddataList[1].gameObjects[0].posY\""},
        {R"({"LevelBuilddataList": [{"gameObjects": [{"integerData": 1.5}]}]})",
         "\"LevelBuilddataList[0].gameObjects[0].integerData\""},
        {R"({"LevelBuilddataList": [{"gameObjects": [{"integerData": true}]}]})",
         "\"LevelBuilddataList[0].gameObjects[0].integerData\""},
        {R"({"LevelBuilddataList": [{"gameObjects": [{"integerData": 3000000000}]}]})",
         "\"LevelBuilddataList[0].gameObjects[0].integerData\""},
        {R"({"LevelBuilddataList": [{"gameObjects": [{"objectName": 5}]}]})",
         "\"LevelBuilddataList[0].gameObjects[0].objectName\""},
        {R"({"LevelBuilddataList": [{"gameObjects": [{"scaleX": 1e300}]}]})",
         "\"LevelBuilddataList[0].gameObjects[0].scaleX\""},
        {R"({"LevelBuilddataList": [{"gameObjects": {}}]})", "\"LevelBuilddataList[0].gameObjects\""},
        {R"({"LevelBuilddataList": [null]})", "\"LevelBuilddataList[0]\""},
        {R"([{"gameObjects": []}])", "the top level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture logs;
        // One bad value empties the whole result, even where the elements before it were good.
        EXPECT_FALSE(JsonRecords::Parse<LevelList>(c.text, "Levels_1_3").has_value());
        // The expected paths carry their own quotes, because the top level is named in plain words
        // without any.
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "JSON in Levels_1_3 has a wrong value at " + c.path));
    }
}

TEST(JsonRecords, WideWholeNumbersAndBooleansReadIntoTheirFields) {
    const auto tuning =
        JsonRecords::Parse<Tuning>(R"({"enabled": false, "rate": 7, "stamp": 9007199254740993})", "t");
    ASSERT_TRUE(tuning);
    EXPECT_FALSE(tuning->enabled);
    EXPECT_DOUBLE_EQ(tuning->rate, 7.0);
    EXPECT_EQ(tuning->stamp, 9007199254740993LL);
    LogCapture logs;
    // Numbers are not converted to bool, so 1 is a wrong value here and not true.
    EXPECT_FALSE(JsonRecords::Parse<Tuning>(R"({"enabled": 1})", "t").has_value());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "expected true or false, found number 1"));
}

// Whole numbers and booleans are taken straight from their tokens; each text must read, or fail, as
// the document way reads it, at the edges of each field's range and with the wrong kind of value.
TEST(JsonRecords, WholeNumbersAndBooleansReadAsTheWholeDocumentReadsThem) {
    const char* texts[] = {
        R"({"enabled": true, "stamp": -9223372036854775808, "price": [2147483647, -2147483648, 4.0, -0]})",
        R"({"stamp": 9223372036854775807, "price": [0.0, 1e2, -3E0]})",
        R"({"stamp": 9223372036854775808})",
        R"({"stamp": -9223372036854775809})",
        R"({"stamp": 9.3e18})",
        R"({"price": [2147483648]})",
        R"({"price": [-2147483649]})",
        R"({"price": [2.5]})",
        R"({"price": [true]})",
        R"({"price": ["3"]})",
        R"({"price": [null]})",
        R"({"enabled": 0})",
        R"({"enabled": "true"})",
        R"({"enabled": null, "price": []})",
    };
    LogCapture logs;
    for (const char* text : texts) {
        const std::optional<nlohmann::json> document = JsonRecords::ParseDocument(text, "test");
        ASSERT_TRUE(document) << text;
        const std::optional<Tuning> expected = JsonRecords::FromJson<Tuning>(*document, "test");
        const std::optional<Tuning> read = JsonRecords::Parse<Tuning>(text, "test");
        ASSERT_EQ(read.has_value(), expected.has_value()) << text;
        if (read) {
            EXPECT_EQ(JsonRecords::ToJson(*read), JsonRecords::ToJson(*expected)) << text;
        }
    }
}

// Compares the JSON forms, so it covers the fields listed in PELMORA_JSON_RECORD. A field missing
// from that list would not take part.
bool operator==(const PlacedObject& a, const PlacedObject& b) {
    return JsonRecords::ToJson(a) == JsonRecords::ToJson(b);
}
// Comparing the vectors uses the operator above for each element. EXPECT_EQ on optional Levels
// needs this one.
bool operator==(const Level& a, const Level& b) {
    return a.gameObjects == b.gameObjects;
}

// Records are read straight from the tokens when the text is plain; that must give what reading the
// whole document gives, for every text, accepted or not.
TEST(JsonRecords, EveryTextReadsAsTheWholeDocumentReadsIt) {
    // Accepted and rejected texts are mixed: repeated keys, escapes, a byte order mark, a raw tab
    // inside a string, numbers at or past integer limits, and many forms of broken syntax. The
    // test does not say which are valid; it demands that both routes agree. A new text can be
    // added without working out its result.
    const char* texts[] = {
        R"({"gameObjects": [{"posX": -2.5e1, "posY": 0, "objectName": "Road", "integerData": 3.0},
            {"posZ": 1E2, "scaleX": null, "odd": {"deep": [1, [true, false, null], {"k": "v"}]}}, {}]})",
        "\t{ \"gameObjects\" : [ ] }\r\n",
        R"({"gameObjects": [{"integerData": -0}, {"integerData": 2147483647}, {"posX": 0.1}]})",
        R"({"gameObjects": [{"objectName": "A", "objectName": "B"}]})",  // the last one wins
        R"({"gameObjects": [{"posX": 1}], "gameObjects": [{"posX": 2}, {"posX": 3}]})",
        R"({"gameObjects": [{"objectName": "Caf\u00e9 \"Gate\""}, {"objectName": "Ünïcode"}]})",
        R"({"gameObjects": [{"integerData": 18446744073709551616}]})",
        R"({"gameObjects": [{"integerData": 1.5}]})",
        R"({"gameObjects": [{"posX": 1e400}]})",
        R"({"gameObjects": [{"objectName": 5}]})",
        R"({"gameObjects": {}})",
        R"({"gameObjects": [null]})",
        R"([{"gameObjects": []}])",
        "\xEF\xBB\xBF{\"gameObjects\": []}",
        "{\"gameObjects\": [{\"objectName\": \"tab\there\"}]}",
        R"({"gameObjects": [{"posX": 01}]})",
        R"({"gameObjects": [{"posX": +1}]})",
        R"({"gameObjects": [{"posX": .5}]})",
        R"({"gameObjects": [{"posX": 1.}]})",
        R"({"gameObjects": [{"posX": -}]})",
        R"({"gameObjects": [{"posX": 1e}]})",
        R"({"gameObjects": [{"posX": 1},]})",
        R"({"gameObjects": [{"posX": 1,}]})",
        R"({"gameObjects": [{,}]})",
        R"({"gameObjects" [{}]})",
        R"({"gameObjects": [{"posX": tru}]})",
        R"({"gameObjects": [{"posX": nul}]})",
        R"({"gameObjects": [{"posX": 1}]]})",
        R"({"gameObjects": [{"posX": 1}})",
        R"({"gameObjects": []} {})",
        R"({"gameObjects": []} x)",
        R"({"gameObjects": [)",
        R"({gameObjects: []})",
        "",
        "   ",
    };
    LogCapture logs;
    for (const char* text : texts) {
        const std::optional<nlohmann::json> document = JsonRecords::ParseDocument(text, "test");
        // Expected is empty both when the text is not JSON and when the JSON does not fit a Level.
        // The comparison therefore does not tell these two failures apart.
        const std::optional<Level> expected =
            document ? JsonRecords::FromJson<Level>(*document, "test") : std::nullopt;
        EXPECT_EQ(JsonRecords::Parse<Level>(text, "test"), expected) << text;
    }
}

// Names that share their length and first and last letters, and more of them than a small table holds.
struct Crowded {
    int aXa = 0, aYa = 0, aZa = 0, a = 0, ab = 0, ba = 0;
    int leftGateOperation = 0, leftGateValuation = 0, rightGateOperation = 0, rightGateValuation = 0;
    int f0 = 0, f1 = 0, f2 = 0, f3 = 0, f4 = 0, f5 = 0, f6 = 0, f7 = 0, f8 = 0, f9 = 0;
    std::vector<int> values;
};
PELMORA_JSON_RECORD(Crowded, aXa, aYa, aZa, a, ab, ba, leftGateOperation, leftGateValuation,
                    rightGateOperation, rightGateValuation, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, values);

// Every member finds its own field however alike the names are, keys that are not plain go the document
// way, and a text denser in tokens than usual (or read after a longer one) is read whole and no further.
TEST(JsonRecords, MembersFindTheirFieldsAndEveryKeyReadsAsTheWholeDocumentReadsIt) {
    std::string dense = R"({"values": [)";
    for (int i = 0; i < 3000; ++i) dense += (i ? "," : "") + std::to_string(i % 10);
    dense += "]}";
    const std::string texts[] = {
        dense,
        R"({"f9": 9, "aZa": 3, "ba": 6, "aYa": 2, "a": 4, "rightGateValuation": 10, "aXa": 1, "ab": 5,
            "leftGateValuation": 8, "leftGateOperation": 7, "rightGateOperation": 11, "f0": 12, "values": [1]})",
        R"({"aXb": 1, "aXa": 2, "": 3, "aXaa": 4, "Xa": 5, "A": 6})",
        R"({"a": 1, "a": 2})",
        R"({"a\u0062": 1})",
        R"({"a)",
        R"({"a" 1})",
        R"({"a":)",
        R"({"a": 1, "b)",
        R"({"values": [1, 2, 3]})",
    };
    LogCapture logs;
    for (const std::string& text : texts) {
        const std::optional<nlohmann::json> document = JsonRecords::ParseDocument(text, "test");
        const std::optional<Crowded> expected =
            document ? JsonRecords::FromJson<Crowded>(*document, "test") : std::nullopt;
        const std::optional<Crowded> read = JsonRecords::Parse<Crowded>(text, "test");
        ASSERT_EQ(read.has_value(), expected.has_value()) << text;
        if (read) {
            EXPECT_EQ(JsonRecords::ToJson(*read), JsonRecords::ToJson(*expected)) << text;
        }
    }
    const auto ordered = JsonRecords::Parse<Crowded>(texts[1], "test");
    ASSERT_TRUE(ordered);
    EXPECT_EQ(
        std::vector<int>({ordered->aXa, ordered->aYa, ordered->aZa, ordered->a, ordered->ab, ordered->ba,
                          ordered->leftGateOperation, ordered->leftGateValuation, ordered->rightGateOperation,
                          ordered->rightGateValuation, ordered->f0, ordered->f9}),
        std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 11, 10, 12, 9}));
    EXPECT_EQ(JsonRecords::Parse<Crowded>(dense, "test")->values.size(), 3000u);
}

TEST(JsonRecords, WrittenRecordsReadBackTheSameWithShortFloats) {
    Level level;
    // The values follow the order of the fields in PlacedObject, so reordering the struct changes
    // what this line means.
    level.gameObjects.push_back({0.1f, 2.0f, -3.25f, 1, 1, 1, "Gate", 5});
    level.gameObjects.push_back({});
    const std::string text = JsonRecords::ToText(level);

    // Widened to a double, 0.1f is about 0.10000000149, and writing that out would give a long
    // number. The comma in the search makes sure that the digits end after 0.1.
    EXPECT_NE(text.find("\"posX\":0.1,"), std::string::npos) << text;
    const auto back = JsonRecords::Parse<Level>(text, "written");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->gameObjects.size(), 2u);
    // An exact comparison is intended: the short text must still give back the very same float.
    EXPECT_EQ(back->gameObjects[0].posX, 0.1f);
    EXPECT_EQ(back->gameObjects[0].objectName, "Gate");
    EXPECT_EQ(back->gameObjects[1].integerData, -1);
}

TEST(JsonRecords, TextThatIsNotUtf8IsWrittenWithoutThrowing) {
    PlacedObject object;
    // The JSON library throws by default when it writes a string that is not UTF-8. The check asks
    // just for the readable part, which leaves open what replaces the bad byte.
    object.objectName = "bad\xff";
    EXPECT_NE(JsonRecords::ToText(object).find("bad"), std::string::npos);
}

struct Readings {
    std::vector<double> values;
};
PELMORA_JSON_RECORD(Readings, values);

// Decimals are read by a quicker route than the library's; every one must still be the library's double.
TEST(JsonRecords, DecimalsReadAsTheCorrectlyRoundedDouble) {
    std::vector<std::string> texts = {"0.0",
                                      "-0.0",
                                      "0.1",
                                      "0.3",
                                      "2.675",
                                      "-12.5",
                                      "1e3",
                                      "1.5E-7",
                                      "123456789012.345",
                                      "1234567890123.456",
                                      "0.000000000000001",
                                      "99999999999999.9",
                                      "0.30000000000000004",
                                      "-7.0e-1",
                                      "5.0"};
    std::mt19937 random(20261224);
    for (int i = 0; i < 2000; ++i) {
        std::string digits =
            std::to_string(random() % 10'000'000'000ull) + std::to_string(random() % 100'000'000);
        digits.resize(1 + random() % digits.size());
        const std::size_t point = 1 + random() % digits.size();
        texts.push_back((i % 2 ? "-" : "") + digits.substr(0, point) + "." +
                        (point < digits.size() ? digits.substr(point) : "0"));
    }
    std::string text = "{\"values\": [";
    for (std::size_t i = 0; i < texts.size(); ++i) text += (i ? "," : "") + texts[i];
    const auto read = JsonRecords::Parse<Readings>(text + "]}", "readings");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->values.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        double expected = 0;
        std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), expected);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read->values[i]), std::bit_cast<std::uint64_t>(expected))
            << texts[i];
    }
}

}  // namespace
}  // namespace pelmora
