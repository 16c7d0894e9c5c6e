// Upgrades: prices and values per level with lookups past both table ends, purchases, saving, table sources.
#include "flow/EventManager.h"
#include "flow/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/Paths.h"
#include "platform/storage/TempFolder.h"
#include "progression/IncrementalManager.h"
#include "services/EventsLog.h"
#include "services/LocalRemoteSettings.h"
#include "services/Orvane_Manager.h"
#include "services/OutsideServices.h"
#include "services/RemoteConfigManager.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Runs the upgrade manager against a three-level table in a temporary data folder, with saves in
// another and local services in place of the real ones. Start feeds the remote values, creates the
// managers and steps one frame, after which levels, prices and values can be read. Purchases then
// raise levels, announce themselves through the event manager and write the save. The event
// manager's instance is usable once Start has run, so listeners subscribe after it.
constexpr double kFrame = 1.0 / 60;

class IncrementalManagerTest : public ::testing::Test {
  protected:
    IncrementalManagerTest() {
        previousPersistent_ = Paths::persistentDataPath();
        previousData_ = Paths::dataPath();
        Paths::SetPersistentDataPath(saves.path());
        Paths::SetDataPath(data.path());
        // The lists differ in length on purpose: yearStart ends at index 1, the other two at index
        // 2, so each lookup has to respect the end of its own list.
        data.Write("incrementalPrices.json",
                   R"({"yearStart":[5,7],"dudeIncome":[3,4,6],"price":[0,100,250]})");
        LocalServicesOptions options;
        // Without capturing, the purchase test would have no list of reported events to inspect.
        options.captureEvents = true;
        OutsideServices::InstallLocal(options);
    }
    // The paths are process-wide, so the old ones are put back for whichever test runs next.
    ~IncrementalManagerTest() override {
        OutsideServices::Reset();
        Paths::SetPersistentDataPath(previousPersistent_);
        Paths::SetDataPath(previousData_);
    }

    /// The first scene's managers the upgrades talk to, then the upgrade manager, stepped to its first
    /// update.
    IncrementalManager& Start(nlohmann::json remote = nlohmann::json::object()) {
        // Set before the managers exist, so the first frame already sees these values; the default
        // empty object leaves the table in the data folder in charge.
        OutsideServices::LocalRemote()->SetValues(std::move(remote));
        IncrementalManager* manager = nullptr;
        {
            BuildScope build(engine);
            engine.CreateGameObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
            engine.CreateGameObject("EventManager").AddComponent<EventManager>();
            engine.CreateGameObject("Orvane_Manager").AddComponent<Orvane_Manager>();
            manager = &engine.CreateGameObject("IncrementalManager").AddComponent<IncrementalManager>();
        }
        engine.Step(kFrame);
        return *manager;
    }

    TempFolder saves;
    TempFolder data;
    // Declared after the folders and therefore destroyed before them, so both still exist while
    // the engine shuts down.
    Engine engine;

  private:
    std::filesystem::path previousPersistent_, previousData_;
};

TEST_F(IncrementalManagerTest, EachPurchaseMovesItsOwnPriceAndThePriceStopsAtTheTableEnd) {
    IncrementalManager& m = Start();
    EXPECT_EQ(m.maxIncrementalLevel, 2);
    // The price shown is that of the next level: level 0 reads price[1] = 100, level 1 reads
    // price[2] = 250, and level 2 has no further entry and stays at 250.
    EXPECT_EQ(m.GetYearStartPrice(), 100);
    EXPECT_EQ(m.GetIncomePrice(), 100);
    m.IncreaseStartYear(false);
    EXPECT_EQ(m.GetYearStartPrice(), 250);
    EXPECT_EQ(m.GetIncomePrice(), 100);
    m.IncreaseStartYear(false);
    EXPECT_EQ(m.GetYearLevel(), 2);
    EXPECT_EQ(m.GetYearStartPrice(), 250);
}

TEST_F(IncrementalManagerTest, ValuesPastEitherEndOfATableUseItsNearestEntry) {
    IncrementalManager& m = Start();
    struct Case {
        int yearLevel, incomeLevel, startYear, income, yearPrice;
    };
    const Case cases[] = {
        {0, 0, 5, 3, 100}, {1, 2, 7, 6, 250},
        {3, 5, 7, 6, 250}, {2147483647, 9, 7, 6, 250},  // the next level would overflow
        {-4, -1, 5, 3, 0},  // a foreign file's negative levels stay inside the tables
    };
    for (const Case& c : cases) {
        // Levels are written straight into the data, since purchases could not produce negative or
        // huge ones.
        m.incrementalPlayerData = {c.yearLevel, c.incomeLevel};
        EXPECT_EQ(m.GetStartYear(), c.startYear) << c.yearLevel;
        EXPECT_EQ(m.GetIncome(), c.income) << c.incomeLevel;
        EXPECT_EQ(m.GetYearStartPrice(), c.yearPrice) << c.yearLevel;
    }
}

TEST_F(IncrementalManagerTest, APurchaseIsAnnouncedStoredAndOnlyARewardedOneIsReported) {
    IncrementalManager& m = Start();
    std::vector<IncrementalType> announced;
    struct Listener {
        std::vector<IncrementalType>* seen;
        void OnPurchase(IncrementalType type) { seen->push_back(type); }
    } listener{&announced};
    EventManager::Instance->OnIncrementalPurchase.Subscribe(&listener, &Listener::OnPurchase);
    // Drops what start-up reported, so the empty check below speaks for the unrewarded purchase
    // alone.
    OutsideServices::Events().ClearCaptured();

    m.IncreaseDudeIncome(false);
    EXPECT_TRUE(OutsideServices::Events().captured().empty());
    m.IncreaseStartYear(true);
    EXPECT_EQ(announced, (std::vector<IncrementalType>{IncrementalType::Income, IncrementalType::Year}));
    EXPECT_EQ(m.lastIncrementalUpgrade, IncrementalType::Year);
    // Each upgrade kind keeps its own rewarded flag, so the income flag stays false from the
    // earlier unrewarded purchase.
    EXPECT_TRUE(m.isLastYearUpgradeRewared);
    EXPECT_FALSE(m.isLastDudeIncomeUpgradeRewarded);
    ASSERT_FALSE(OutsideServices::Events().captured().empty());
    const std::string report = OutsideServices::Events().captured().back().dump();
    EXPECT_NE(report.find("rw_incremental_rewarded"), std::string::npos) << report;
    EXPECT_NE(report.find("\"incremental_level\":1"), std::string::npos) << report;
    // The listener is a local, while the event manager lives on in the fixture's engine and would
    // otherwise keep a dangling pointer.
    EventManager::Instance->OnIncrementalPurchase.Unsubscribe(&listener, &Listener::OnPurchase);

    const auto stored = SaveSystem::LoadIncrementalPlayerData();  // stored at purchase, before any quit
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->yearStartLevel, 1);
    EXPECT_EQ(stored->dudeIncomeLevel, 1);
}

TEST_F(IncrementalManagerTest, TheNextGameStartsFromTheStoredLevels) {
    // Saved before Start because the manager picks up its levels while starting. Level 3 is kept
    // as stored, even above the maximum of 2; only the lookup is limited, giving yearStart[1] = 7,
    // while income level 1 reads 4.
    SaveSystem::SaveIncrementalData({3, 1});
    IncrementalManager& m = Start();
    EXPECT_EQ(m.GetYearLevel(), 3);
    EXPECT_EQ(m.GetStartYear(), 7);
    EXPECT_EQ(m.GetIncome(), 4);
}

TEST_F(IncrementalManagerTest, AStoredLevelOutsideItsRangeStartsThatUpgradeAgainWithOneLine) {
    SaveSystem::SaveIncrementalData({-100, 2});
    LogCapture logs;
    IncrementalManager& m = Start();
    EXPECT_EQ(m.GetYearLevel(), 0);
    EXPECT_EQ(m.GetIncomeLevel(), 2);
    EXPECT_EQ(m.GetYearStartPrice(), 100);
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "incremental.dat: yearStartLevel is -100"));
}

TEST_F(IncrementalManagerTest, ALevelAdvanceClearsTheLatestUpgradeButNotTheRewardedFlags) {
    IncrementalManager& m = Start();
    m.IncreaseStartYear(true);
    EventManager::Instance->OnLevelAdvance.Raise();
    EXPECT_EQ(m.lastIncrementalUpgrade, IncrementalType::Default);
    EXPECT_TRUE(m.isLastYearUpgradeRewared);
}

TEST_F(IncrementalManagerTest, RemoteTablesWinAndUnusableOnesFallBackToTheShippedTable) {
    {
        IncrementalManager& m =
            Start({{"Incrementals", R"({"yearStart":[40],"dudeIncome":[9],"price":[0,10]})"}});
        EXPECT_EQ(m.GetStartYear(), 40);
        EXPECT_EQ(m.GetYearStartPrice(), 10);
        engine.Destroy(m.gameObject());
        engine.Step(kFrame);
    }
    for (const std::string& remote :
         {std::string("{\"yearStart\": [1,"), std::string(R"({"price":"cheap"})"),
          std::string(R"({"yearStart":[40],"dudeIncome":[],"price":[0,10]})"),
          std::string(R"({"yearStart":[40],"dudeIncome":[9],"price":[0,-1000000]})"),
          std::string(R"({"yearStart":[-40],"dudeIncome":[9],"price":[0,10]})")}) {
        LogCapture logs;
        IncrementalManager& m = Start({{"Incrementals", remote}});
        EXPECT_EQ(m.GetStartYear(), 5) << remote;
        EXPECT_EQ(m.GetYearStartPrice(), 100) << remote;
        EXPECT_TRUE(logs.Contains(LogLevel::Warning, "using the shipped upgrade table")) << remote;
        engine.Destroy(m.gameObject());
        engine.Step(kFrame);
    }
}

TEST_F(IncrementalManagerTest, TheShippedTableCoversThirtyLevelsWithRisingPrices) {
    // Replaces the fixture's small table and has to precede Start, which loads from this path; the
    // destructor restores the old one.
    Paths::SetDataPath(PELMORA_SOURCE_DATA_DIR);
    IncrementalManager& m = Start();
    ASSERT_GE(m.incrementalPrices.price.size(), 30u);
    ASSERT_GE(m.incrementalPrices.yearStart.size(), 30u);
    ASSERT_GE(m.incrementalPrices.dudeIncome.size(), 30u);
    // Starts with price[2] against price[1], because index 0 is not the price of a next level from
    // level 0 upwards.
    for (std::size_t i = 2; i < m.incrementalPrices.price.size(); ++i) {
        EXPECT_GT(m.incrementalPrices.price[i], m.incrementalPrices.price[i - 1]) << i;
    }
}

}  // namespace
}  // namespace pelmora
