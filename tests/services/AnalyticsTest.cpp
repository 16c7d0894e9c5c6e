// The three analytics managers: what each sends, in which shape, to which service.
#include "content/GameTestScene.h"
#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"

#include <fstream>
#include "platform/core/LogCapture.h"
#include "services/ControllerFirebase.h"
#include "services/EventsLog.h"
#include "services/LocalMobileAnalytics.h"
#include "services/Orvane_Manager.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace pelmora {
namespace {

// The tests trigger events through the managers or the running game, then read them back as JSON
// by service and kind, the newest last. Anything the start-up should see, such as a save file, has
// to be in place before StartToMenu, which must itself come before the manager instances are used.
// Two tests do without the game scene: one installs the local services on a bare engine, the other
// writes through EventsLog to a temporary folder.
class Analytics : public ::testing::Test {
  protected:
    nlohmann::json LastCustom() { return scene.Reports("analytics", "custom").back(); }
    GameTestScene scene;
};

TEST_F(Analytics, TheInitialTransactionCarriesTheLoadedLevelAndBankedCoins) {
    std::vector<uint8_t> bytes;
    // The record holds 300 coins and level 6, the two numbers expected in the transaction.
    EncodePlayerData({300, 6, {}}, bytes);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game loads it. Binary mode keeps the encoded bytes unchanged.
    std::ofstream(scene.folder / "save2.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    scene.StartToMenu();
    const auto transactions = scene.Reports("analytics", "transaction");
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(transactions[0]["source"], "initial");
    EXPECT_EQ(transactions[0]["currency"], "dollar");
    // Nothing is earned at start-up, so the amount is zero and the banked coins appear only in the
    // final amount.
    EXPECT_EQ(transactions[0]["amount"], 0);
    EXPECT_EQ(transactions[0]["finalAmount"], 300);
    EXPECT_EQ(transactions[0]["level"], 6);
}

TEST_F(Analytics, CustomEventsCarryTheirNamesAndParameters) {
    scene.StartToMenu();
    Orvane_Manager& o = *Orvane_Manager::Instance;
    o.GirlTypeDecisionGatesSelectedEvent("Witch", "Bride", "Bride");
    EXPECT_EQ(LastCustom()["name"], "girl_type_selected_Bride_Witch");
    // The gates are swapped, yet the name stays Bride_Witch, so one pair gives one event name
    // whichever side each type stood on. The chosen type travels in the parameters.
    o.GirlTypeDecisionGatesSelectedEvent("Bride", "Witch", "Witch");
    EXPECT_EQ(LastCustom()["name"], "girl_type_selected_Bride_Witch");
    EXPECT_EQ(LastCustom()["params"], (nlohmann::json{{"girl_type", "Witch"}}));
    o.CustomTransactionEvent("incremental_year", -150.0f, 50, 3);
    // Whole objects are compared, so an extra or missing parameter fails as surely as a wrong
    // value.
    EXPECT_EQ(LastCustom()["params"],
              (nlohmann::json{{"price", -150.0}, {"left_budget", 50}, {"incremental_year_level", 3}}));
    o.IncrementalRewardedWatched(IncrementalType::Income, 4);
    EXPECT_EQ(LastCustom()["name"], "rw_incremental_rewarded");
    EXPECT_EQ(LastCustom()["params"],
              (nlohmann::json{{"incremental_level", 4}, {"incremental_type", "Income"}}));
    o.RewardedEvent("rw_claim3x", "ad_completed");
    EXPECT_EQ(LastCustom()["name"], "rw_claim3x_ad_completed");
    o.InterstitialEvent("level_complete");
    EXPECT_EQ(LastCustom()["name"], "int_level_complete");
    EXPECT_EQ(LastCustom()["params"], (nlohmann::json{{"interstitial_position", 0}}));
    o.GirlLastClothUnlocked(GirlType::HighFashion);
    EXPECT_EQ(LastCustom()["params"], (nlohmann::json{{"girl_type", "HighFashion"}}));
    o.ClaimMiniGameEvent("rw_claim_minigame_button_clicked", 5);
    EXPECT_EQ(LastCustom()["params"], (nlohmann::json{{"multiply_amount", 5}}));
    // The level sits on the report itself, beside the parameters and not among them.
    EXPECT_EQ(LastCustom()["level"], 1);
}

TEST_F(Analytics, AnUpgradeBoughtWithCoinsSendsTheNegativePriceAndTheBalanceAfterIt) {
    scene.StartToMenu();
    GameManager::Instance->coins = 500;
    // The coins are taken before the transaction is sent, since the final amount is the balance at
    // that moment: 500 - 120 = 380.
    GameManager::Instance->coins -= 120;
    Orvane_Manager::Instance->CompleteTransaction(-120, TransactionSourceType::IncrementalYear);
    const auto t = scene.Reports("analytics", "transaction").back();
    EXPECT_EQ(t["amount"], -120);
    EXPECT_EQ(t["finalAmount"], 380);
    EXPECT_EQ(t["source"], "incremental_year");
    Orvane_Manager::Instance->CompleteTransaction(1, static_cast<TransactionSourceType>(9));
    EXPECT_EQ(scene.Reports("analytics", "transaction").back()["source"], "");
}

TEST_F(Analytics, AttributionEventsAreSentAtTheMilestonesOnlyAndAgainOnARetry) {
    scene.StartToMenu();
    // Nine starts give six reports: level 10 counts twice because it is started twice, 20 to 50
    // count once each, and 9, 11 and 60 send nothing.
    for (int level : {9, 10, 11, 10, 20, 30, 40, 50, 60}) EventManager::Instance->OnLevelStart.Raise(level);
    const auto tracks = scene.Reports("attribution", "track");
    std::vector<std::string> tokens;
    for (const auto& t : tracks) tokens.push_back(t["name"]);
    EXPECT_EQ(tokens, (std::vector<std::string>{"q7k2m9", "q7k2m9", "w3x8p1", "c5n4t6", "h2v9r7", "z8b1d3"}));
}

TEST_F(Analytics, EveryImpressionBecomesTwoMobileEventsWithSevenParameters) {
    scene.StartToMenu();
    auto& mobile = static_cast<LocalMobileAnalytics&>(OutsideServices::MobileAnalytics());
    EXPECT_TRUE(mobile.collectionEnabled());
    EXPECT_TRUE(mobile.initialised());
    OutsideServices::ImpressionTracked().Raise({"brightreel", "rewarded_video", "Rewarded", 0.0125, "BID"});
    const auto events = scene.Reports("mobileAnalytics", "event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "ad_impression");
    EXPECT_EQ(events[1]["name"], "custom_ad_impression");
    const nlohmann::json expected = {
        {"ad_platform", "ironSource"}, {"ad_source", "brightreel"}, {"ad_unit_name", "rewarded_video"},
        {"ad_format", "Rewarded"},     {"value", 0.0125},           {"currency", "USD"},
        {"precision", "BID"}};
    EXPECT_EQ(events[0]["params"], expected);
    EXPECT_EQ(events[1]["params"], expected);
}

TEST(MobileAnalytics, AFailedDependencyCheckIsLoggedAndImpressionsAreStillLogged) {
    Engine engine;
    OutsideServices::InstallLocal({{}, false, {}, true});
    auto& mobile = static_cast<LocalMobileAnalytics&>(OutsideServices::MobileAnalytics());
    // The status has to be set before the component is added, because the check runs and logs
    // without a frame being stepped.
    mobile.nextStatus = DependencyStatus::UnavailableMissing;
    LogCapture logs;
    GameObject::Create("ControllerFirebase").AddComponent<ControllerFirebase>();
    EXPECT_TRUE(
        logs.Contains(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
    // Collection is switched on even though initialisation did not happen, and the impression
    // below still gives its two events.
    EXPECT_TRUE(mobile.collectionEnabled());
    EXPECT_FALSE(mobile.initialised());
    OutsideServices::ImpressionTracked().Raise({"ironSource", "banner", "Banner", 0.001, "RATE"});
    EXPECT_EQ(OutsideServices::Events().captured().size(), 2u);
    // The engine is shut down while the services are still installed, and they are reset
    // afterwards because they are global and would carry over into later tests.
    engine.Shutdown();
    OutsideServices::Reset();
}

TEST_F(Analytics, EventsReachTheJsonLinesFileOneObjectALine) {
    scene.StartToMenu();
    // This tap starts the level and the key press below completes it, which gives the last two
    // kinds expected.
    scene.Tap({270, 480});
    scene.Press(KeyCode::N);
    std::ifstream file(scene.folder / "events.jsonl");
    std::vector<std::string> kinds;
    for (std::string line; std::getline(file, line);) {
        // Parsing throws on a line that is not exactly one JSON object, so two reports run
        // together would fail the test.
        const nlohmann::json report = nlohmann::json::parse(line);
        if (report["service"] == "analytics") kinds.push_back(report["kind"]);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"transaction", "level_start", "level_complete"}));
}

// The level-complete report comes first: the interstitial of the won panel, when it is placed there,
// follows it.
TEST_F(Analytics, AWinReportsTheLevelCompleteBeforeTheInterstitialOfTheWonPanel) {
    scene.StartToMenu(
        {{"InterstitialPosition", 1}, {"InterstitialFrequency", 0.0}, {"InterstitialShowStartLevel", 0}});
    scene.StepSeconds(1.0);  // the ads service is ready
    scene.Tap({270, 480});
    scene.Press(KeyCode::N);
    std::vector<std::string> order;
    for (const auto& r : scene.Reports("analytics")) {
        if (r["kind"] == "level_complete") order.push_back("level_complete");
        if (r["kind"] == "custom" && r["name"] == "int_level_complete") order.push_back("int_level_complete");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"level_complete", "int_level_complete"}));
}

struct EventsFileCase {
    const char* before;                      // the file as an earlier run left it
    std::vector<std::string> expectedLines;  // after one more report
};

class EventsFileAppend : public ::testing::TestWithParam<EventsFileCase> {};

// A run killed mid-write leaves a torn last line; the next report still gets a line of its own.
TEST_P(EventsFileAppend, EveryNewReportStartsOnALineOfItsOwn) {
    TempFolder folder;
    const auto file = folder.Write("events.jsonl", GetParam().before);
    {
        // The inner scope destroys the log before the file is read back, so the new report has
        // been written out by then.
        EventsLog log;
        ASSERT_TRUE(log.Open(file));
        log.Write({{"kind", "new"}});
    }
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, GetParam().expectedLines);
}

// An empty file gets no blank line in front, and a file ending in a newline gets no second one.
// The torn text is kept as a line of its own and not removed, so a reader of the file must expect
// a line that does not parse.
INSTANTIATE_TEST_SUITE_P(
    Files, EventsFileAppend,
    ::testing::Values(EventsFileCase{"", {R"({"kind":"new"})"}},
                      EventsFileCase{"{\"kind\":\"old\"}\n", {R"({"kind":"old"})", R"({"kind":"new"})"}},
                      EventsFileCase{"{\"kind\":\"old\"}\n{\"kind\":\"to",
                                     {R"({"kind":"old"})", R"({"kind":"to)", R"({"kind":"new"})"}}));

// A full disk: the first failed report is logged once, and a report cut short by the limit is taken
// back, so the file never ends in half a line. RLIMIT_FSIZE stands in for the disk filling up.
TEST(EventsFile, AFullDiskIsReportedOnceAndLeavesNoTornLine) {
    TempFolder folder;
    const auto file = folder / "events.jsonl";
    const std::string padding(40, 'x');
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    LogCapture logs;
    {
        EventsLog log;
        ASSERT_TRUE(log.Open(file));
        rlimit small = saved;
        small.rlim_cur = 100;  // room for one report and a part of the next
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        for (int i = 0; i < 3; ++i) log.Write({{"kind", "report"}, {"padding", padding}});
        setrlimit(RLIMIT_FSIZE, &saved);
    }
    std::signal(SIGXFSZ, previousHandler);
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\"kind\":\"report\",\"padding\":\"" + padding + "\"}\n");
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Couldn't write to the events file " + file.string()));
}

}  // namespace
}  // namespace pelmora
