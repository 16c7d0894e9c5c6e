// The level lifecycle through the real first scene and game scene: first touch, end, advance, retry.
#include "content/GameTestScene.h"
#include "content/UiElements.h"
#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "flow/Utility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"
#include "progression/IncrementalManager.h"
#include "progression/PackAvailabilityController.h"
#include "run/PlayerManager.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <limits>

namespace pelmora {
namespace {

// The middle of the 540 by 960 window, where no interface element takes the tap.
const Vector2 kRoad{270.0f, 480.0f};

// Tells whether the panel is among the open ones, whatever else is open. Tests that compare
// OpenPanels() with a whole vector are stricter: they also fail on an extra panel.
bool IsOpen(PanelNames name) {
    for (PanelNames open : UIManager::Instance->OpenPanels()) {
        if (open == name) return true;
    }
    return false;
}

// The manager is looked up through Instance on each call, so a test must start the scene before it
// uses game(). Starting is left to the tests, which lets one of them pass remote settings.
class GameFlow : public ::testing::Test {
  protected:
    GameManager& game() { return *GameManager::Instance; }
    GameTestScene scene;
};

TEST_F(GameFlow, TheFirstLoadShowsTheMainMenuOfLevelOne) {
    scene.StartToMenu();
    EXPECT_EQ(game().level, 1);
    EXPECT_EQ(game().coins, 0);
    EXPECT_FALSE(game().isFirstOpen);
    EXPECT_EQ(UIManager::Instance->OpenPanels(), std::vector<PanelNames>{PanelNames::MainMenu});
    EXPECT_TRUE(game().playerManager);
}

TEST_F(GameFlow, AFirstTouchStartsTheRunInOrder) {
    scene.StartToMenu();
    std::vector<std::string> order;
    struct Probe : Component {
        std::vector<std::string>* order;
        void OnStart(int) {
            order->push_back(UIManager::Instance->OpenPanels().empty() ? "event after menu closed" : "x");
        }
    };
    Probe& probe = GameObject::Create("Probe").AddComponent<Probe>();
    // The handler writes through this pointer, so it has to be set before the tap raises the
    // event.
    probe.order = &order;
    EventManager::Instance->OnLevelStart.Subscribe(&probe, &Probe::OnStart);
    scene.Tap(kRoad);
    EXPECT_TRUE(game().firstTouch);
    EXPECT_TRUE(game().gameActive);
    EXPECT_FALSE(game().gameOver);
    EXPECT_TRUE(game().playerManager->levelStarted());
    // Comparing the whole vector also proves that the event came exactly once.
    EXPECT_EQ(order, std::vector<std::string>{"event after menu closed"});
    EXPECT_EQ(scene.Reports("analytics", "level_start").size(), 1u);
    // `order` dies with the test body while the scene lives on in the fixture, so the probe must
    // be off the hub before then.
    EventManager::Instance->OnLevelStart.Unsubscribe(&probe, &Probe::OnStart);
}

TEST_F(GameFlow, ATapOnTheInterfaceDoesNotStartTheRunButTheNextTapOnTheSceneDoes) {
    scene.StartToMenu();
    UiElements::Box("Blocker", UIManager::Instance->transform(), {{0, 0}, {0, 0}, {100, 100}, {200, 200}},
                    Color::White(), true);
    // This point lies on the box, while kRoad lies outside it. The refused tap must leave the menu
    // open and must not use up the first touch.
    scene.Tap({50.0f, 50.0f});
    EXPECT_FALSE(game().firstTouch);
    EXPECT_TRUE(IsOpen(PanelNames::MainMenu));
    scene.Tap(kRoad);
    EXPECT_TRUE(game().firstTouch);
}

TEST_F(GameFlow, WhileTheWardrobeIsOpenTapsDoNotStartTheRun) {
    scene.StartToMenu();
    // The flag alone is set, with no wardrobe opened. The second tap at the same point then shows
    // that the flag, not the place, held the run back.
    game().isWardrobeOpen = true;
    scene.Tap(kRoad);
    EXPECT_FALSE(game().firstTouch);
    game().isWardrobeOpen = false;
    scene.Tap(kRoad);
    EXPECT_TRUE(game().firstTouch);
}

TEST_F(GameFlow, WinningThenLosingRaisesOnlyTheWin) {
    scene.StartToMenu();
    scene.Tap(kRoad);
    // N wins the level and L loses it. The win has already set gameOver when L arrives, so the
    // loss must leave neither a report nor a panel.
    scene.Press(KeyCode::N);
    scene.Press(KeyCode::L);
    EXPECT_TRUE(game().gameOver);
    EXPECT_FALSE(game().gameActive);
    EXPECT_EQ(scene.Reports("analytics", "level_complete").size(), 1u);
    EXPECT_TRUE(scene.Reports("analytics", "level_fail").empty());
    EXPECT_EQ(UIManager::Instance->OpenPanels(), std::vector<PanelNames>{PanelNames::GameWin});
}

class DeveloperKey : public GameFlow, public ::testing::WithParamInterface<std::tuple<KeyCode, double>> {};

// A level ended by a key stops the run where she stands, at the fork's carry (1 s) or among the men
// (11 s): she neither runs on under the panel nor collects coins nor reaches the game end of a level
// already over.
TEST_P(DeveloperKey, EndsTheRunWhereSheStands) {
    const auto [key, after] = GetParam();
    scene.StartToMenu();
    scene.Tap(kRoad);
    scene.StepSeconds(after);
    scene.Press(key);
    scene.StepSeconds(2.0);  // hearts and dollars already flying land
    const Vector3 stoodAt = game().playerManager->transform().position();
    const int coins = game().GetCurrentCoinAmount();
    const size_t reports = scene.Reports("analytics").size();
    scene.StepSeconds(30.0);
    EXPECT_EQ(game().playerManager->transform().position(), stoodAt);
    EXPECT_EQ(game().GetCurrentCoinAmount(), coins);
    EXPECT_EQ(scene.Reports("analytics").size(), reports);
}

INSTANTIATE_TEST_SUITE_P(KeysAndMoments, DeveloperKey,
                         ::testing::Combine(::testing::Values(KeyCode::N, KeyCode::L),
                                            ::testing::Values(1.0, 11.0)));

class KeyWin : public GameFlow, public ::testing::WithParamInterface<int> {};

// Before the game end the key's win pays the collected dollars once over; with none there is nothing to
// triple, so no video is offered for them.
TEST_P(KeyWin, PaysTheCollectedDollarsAndOffersAVideoOnlyForSomething) {
    const int collected = GetParam();
    const bool videoOffered = collected > 0;
    scene.StartToMenu();
    scene.Tap(kRoad);
    game().IncreaseAccumulatedCoinInGame(collected);
    scene.Press(KeyCode::N);
    EXPECT_EQ(game().multipliedCoins, collected);
    EXPECT_EQ(UIManager::Instance->normalWonCoins->text(), std::to_string(collected) + " <sprite index= 0>");
    EXPECT_EQ(GameObject::Find("NextLevelRewardedButton") != nullptr, videoOffered);  // finds shown ones
    UIManager::Instance->NextLevelRewardedClicked();  // a binding that fires anyway asks for nothing
    size_t asked = 0;
    for (const auto& r : scene.Reports("analytics", "custom"))
        asked += r["name"] == "rw_claim3x_button_clicked";
    EXPECT_EQ(asked, videoOffered ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Collected, KeyWin, ::testing::Values(25, 0));

TEST_F(GameFlow, ASecondManagerLeavesWithoutLoadingOrEndingTheLevel) {
    scene.StartToMenu();
    scene.Tap(kRoad);
    // Held from before the newcomer exists, so the later comparison checks that Instance still
    // points to the same object.
    GameManager& first = game();
    GameObject::Create("GameManager").AddComponent<GameManager>();
    scene.Press(KeyCode::N);  // seen in the frame the newcomer still lives in
    // Time enough for a wrongly begun load or a second win to show. Had both managers acted on the
    // key, there would be two level_complete reports.
    scene.StepSeconds(1.0);
    EXPECT_EQ(GameManager::Instance, &first);
    EXPECT_EQ(scene.Reports("analytics", "level_complete").size(), 1u);
    EXPECT_EQ(UIManager::Instance->OpenPanels(), std::vector<PanelNames>{PanelNames::GameWin});
    ASSERT_TRUE(first.playerManager);
    EXPECT_TRUE(first.playerManager->levelStarted());  // the game scene was not reloaded under the run
}

TEST_F(GameFlow, LosingOpensTheLosePanelAndItsRetryButtonReplaysTheLevel) {
    scene.StartToMenu();
    // The bank holds 40 and the run earns 25 more. A retry drops the 25 and leaves the bank alone,
    // so the reloaded level shows 40, not 65.
    game().coins = 40;
    scene.Tap(kRoad);
    game().IncreaseAccumulatedCoinInGame(25);
    scene.Press(KeyCode::L);
    EXPECT_EQ(UIManager::Instance->OpenPanels(), std::vector<PanelNames>{PanelNames::GameLose});
    EXPECT_TRUE(UIManager::Instance->gameLoseOpen);
    ASSERT_TRUE(UiTestDriver::ClickButton("RetryButton"));
    // These three are checked before any frame is stepped: the click itself resets the run, and
    // only the reload takes time.
    EXPECT_EQ(game().accumulatedCoin, 0);
    EXPECT_FALSE(game().firstTouch);
    EXPECT_FALSE(UIManager::Instance->gameLoseOpen);
    scene.StepSeconds(1.5);  // curtain, reload
    EXPECT_EQ(game().level, 1);
    EXPECT_EQ(game().coins, 40);
    EXPECT_EQ(UIManager::Instance->OpenPanels(), std::vector<PanelNames>{PanelNames::MainMenu});
}

// Counts level loads and restarts across the reloads it watches.
struct LevelChangeCounter : Component {
    int loads = 0;
    int restarts = 0;
    void OnLoad() { ++loads; }
    void OnRestart() { ++restarts; }
    // Call this before the change to be counted. Without DontDestroyOnLoad the counter would go
    // with the old scene and miss the load it waits for.
    void Watch(Engine& engine) {
        engine.DontDestroyOnLoad(gameObject());
        EventManager::Instance->OnLevelLoad.Subscribe(this, &LevelChangeCounter::OnLoad);
        EventManager::Instance->OnLevelRestart.Subscribe(this, &LevelChangeCounter::OnRestart);
    }
    // Reaches the hub through Instance, so the hub must still exist when the counter is destroyed.
    void OnDestroy() override {
        EventManager::Instance->OnLevelLoad.Unsubscribe(this, &LevelChangeCounter::OnLoad);
        EventManager::Instance->OnLevelRestart.Unsubscribe(this, &LevelChangeCounter::OnRestart);
    }
};

TEST_F(GameFlow, ASecondRetryClickDuringTheLevelChangeIsIgnoredAndTheCurtainCoversTheWholeLoad) {
    scene.StartToMenu();
    scene.Tap(kRoad);
    scene.Press(KeyCode::L);
    LevelChangeCounter& counter = GameObject::Create("Counter").AddComponent<LevelChangeCounter>();
    counter.Watch(scene.engine);
    ASSERT_TRUE(UiTestDriver::ClickButton("RetryButton"));
    scene.Step();
    ASSERT_TRUE(UiTestDriver::ClickButton("RetryButton"));  // the panel is still closing: a real second click
    game().AdvanceLevel();                                  // nor may an advance slip in during the change
    // The reference is used before, during and after the reload, so the curtain must not belong to
    // the scene that is unloaded.
    RectTransform& curtain = *UIManager::Instance->sceneTransitionRect;
    int loadingFrames = 0;
    // 150 frames are 2.5 seconds, enough for the curtain to close, the scene to load and the
    // curtain to leave. Only frames with loadingScene set are checked: there the curtain must
    // reach from 0 or less to at least 540, the window's width.
    for (int frame = 0; frame < 150; ++frame) {
        scene.Step();
        if (!game().loadingScene) continue;
        ++loadingFrames;
        const ScreenRect covered = curtain.GetScreenRect();
        EXPECT_LE(covered.x, 0.0f) << "frame " << frame;
        EXPECT_GE(covered.x + covered.width, 540.0f) << "frame " << frame;
    }
    // Without this the loop would pass even if no frame had ever been seen loading.
    EXPECT_GT(loadingFrames, 0);
    // Three requests were made, two clicks and an advance, but one load and one restart came of
    // them; the level staying at 1 shows that the advance was dropped too.
    EXPECT_EQ(counter.loads, 1);
    EXPECT_EQ(counter.restarts, 1);
    EXPECT_EQ(game().level, 1);
    EXPECT_EQ(curtain.anchoredPosition().x, UIManager::kCurtainRestX);
    game().RetryLevel();  // once the change is over, a retry works again
    scene.StepSeconds(1.5);
    EXPECT_EQ(counter.restarts, 2);
    EXPECT_EQ(counter.loads, 2);
}

TEST_F(GameFlow, ATapWhileTheCurtainStillCoversTheNewLevelDoesNotStartTheRun) {
    scene.StartToMenu();
    scene.Tap(kRoad);
    scene.Press(KeyCode::L);
    game().RetryLevel();
    // 1.05 seconds are 63 frames. The moment is narrow: later the curtain would be gone, and
    // earlier the new menu would not be up. The menu check below makes sure that the tap is
    // refused because of the curtain and not for lack of a menu.
    scene.StepSeconds(1.05);  // closed, reloaded; the curtain has just begun to leave
    ASSERT_TRUE(IsOpen(PanelNames::MainMenu));
    scene.Tap(kRoad);
    EXPECT_FALSE(game().firstTouch);
    scene.StepSeconds(1.0);
    scene.Tap(kRoad);
    EXPECT_TRUE(game().firstTouch);
}

struct AdvanceCase {
    LastMoneyIncreaseReason reason;
    const char* source;  // null: no transaction
};

// Adds the parameter to the same fixture, so these cases share game() and the scene while the
// plain tests stay without one.
class GameFlowAdvance : public GameFlow, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(GameFlowAdvance, AdvancingBanksTheCoinsAndReportsTheSourceOfTheLastGain) {
    scene.StartToMenu();
    game().coins = 100;
    scene.Tap(kRoad);
    scene.Press(KeyCode::N);
    // Set after the win, so whatever the run or the win left there is replaced. Both counters hold
    // 30, yet the bank must grow by 30 only: 100 + 30 = 130, not 160.
    game().accumulatedCoin = 30;
    game().multipliedCoins = 30;
    game().lastMoneyIncreaseReason = GetParam().reason;
    game().AdvanceLevel();
    // The level, the bank and the counters change inside AdvanceLevel, before a frame is stepped.
    // The texts and the menu are checked only after the reload.
    EXPECT_EQ(game().level, 2);
    EXPECT_EQ(game().coins, 130);
    EXPECT_EQ(game().accumulatedCoin, 0);
    EXPECT_EQ(game().multipliedCoins, 0);
    EXPECT_FALSE(game().firstTouch);
    std::vector<nlohmann::json> transactions;
    // Transactions with the source "initial" are left out, so that the count of one below covers
    // only the coins banked here.
    for (const auto& t : scene.Reports("analytics", "transaction"))
        if (t["source"] != "initial") transactions.push_back(t);
    if (GetParam().source) {
        ASSERT_EQ(transactions.size(), 1u);
        EXPECT_EQ(transactions[0]["source"], GetParam().source);
        EXPECT_EQ(transactions[0]["amount"], 30);
        EXPECT_EQ(transactions[0]["finalAmount"],
                  130);                          // the balance already includes the coins being banked
        EXPECT_EQ(transactions[0]["level"], 1);  // the level just finished
    } else {
        EXPECT_TRUE(transactions.empty());
    }
    scene.StepSeconds(1.2);
    EXPECT_EQ(UIManager::Instance->OpenPanels(), std::vector<PanelNames>{PanelNames::MainMenu});
    EXPECT_EQ(UIManager::Instance->levelText->text(), "Level 2");
    EXPECT_EQ(UIManager::Instance->coinText->text(), "130");
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, GameFlowAdvance,
    ::testing::Values(AdvanceCase{LastMoneyIncreaseReason::LevelComplete, "level_completed"},
                      AdvanceCase{LastMoneyIncreaseReason::Claim3x, "claimx3"},
                      AdvanceCase{LastMoneyIncreaseReason::ClaimMinigame, "claim_minigame"},
                      AdvanceCase{LastMoneyIncreaseReason::Default, nullptr}));

// A very long game reaches the int limit: every count stays at the limit instead of wrapping round.
TEST_F(GameFlow, CountsAtTheIntLimitStayThereInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    KeyValueStore::SetInt(PackAvailabilityController::LAST_UNLOCKED_PACK_TIME, kMax);
    scene.StartToMenu();
    game().coins = kMax - 10;
    game().accumulatedCoin = kMax - 10;
    game().IncreaseAccumulatedCoinInGame(100);
    EXPECT_EQ(game().accumulatedCoin, kMax);
    EXPECT_EQ(game().GetCurrentCoinAmount(), kMax);
    scene.Tap(kRoad);
    EXPECT_EQ(PackAvailabilityController::Instance->LastUnlockedPackTime(), kMax);
    scene.Press(KeyCode::N);
    game().level = kMax;
    game().multipliedCoins = kMax;
    game().lastMoneyIncreaseReason = LastMoneyIncreaseReason::LevelComplete;
    game().AdvanceLevel();
    EXPECT_EQ(game().level, kMax);
    EXPECT_EQ(game().coins, kMax);
    IncrementalManager& upgrades = *IncrementalManager::Instance;
    upgrades.incrementalPlayerData = {kMax, kMax};
    upgrades.IncreaseStartYear(true);
    upgrades.IncreaseDudeIncome(true);
    EXPECT_EQ(upgrades.incrementalPlayerData, (IncrementalPlayerData{kMax, kMax}));
    scene.StepSeconds(1.2);
    UIManager::Instance->UpdateIncrementalButtons();
    EXPECT_EQ(UIManager::Instance->incrementalYearLevelText->text(), "level 2147483647");
    EXPECT_EQ(UIManager::Instance->coinText->text(), Utility::FormatBigNumbers(kMax));
}

TEST_F(GameFlow, ASecondLoadRequestWhileLoadingIsDropped) {
    scene.StartToMenu();
    game().AdvanceLevel();
    // About 61 frames. The request below must fall inside the load, which the assertion confirms;
    // otherwise it would not test a second request during loading.
    scene.StepSeconds(1.02);  // the curtain has closed, the load is under way
    ASSERT_TRUE(game().loadingScene);
    int loads = 0;
    struct Counter : Component {
        int* loads;
        void OnLoad() { ++*loads; }
    };
    Counter& counter = GameObject::Create("Counter").AddComponent<Counter>();
    scene.engine.DontDestroyOnLoad(counter.gameObject());  // outlives the reload it counts
    counter.loads = &loads;
    // Subscribed after AdvanceLevel but before its load has finished, so the expected count of 1
    // is that load; a request that was not dropped would make it 2.
    EventManager::Instance->OnLevelLoad.Subscribe(&counter, &Counter::OnLoad);
    game().AsyncLoad(SceneNames::Dev);
    scene.Step(5);
    EXPECT_EQ(loads, 1);
    EventManager::Instance->OnLevelLoad.Unsubscribe(&counter, &Counter::OnLoad);
}

TEST_F(GameFlow, SpaceTogglesTheTimeScale) {
    scene.StartToMenu();
    scene.Press(KeyCode::Space);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Scripted input is timed by unscaled time, so this second press still arrives while the time
    // scale is 0.
    scene.Press(KeyCode::Space);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameFlow, TheReviewIsRequestedWhenTheReviewLevelLoads) {
    scene.StartToMenu();
    EXPECT_TRUE(scene.Reports("storeReview").empty());
    // Level 2 is the review level when no remote setting says otherwise. Reports pile up over the
    // test, so the later count of 2 means one from the advance and one from the retry.
    game().AdvanceLevel();
    scene.StepSeconds(1.2);
    EXPECT_EQ(scene.Reports("storeReview", "launch").size(), 1u);
    game().RetryLevel();  // every load of that level asks again
    scene.StepSeconds(1.2);
    EXPECT_EQ(scene.Reports("storeReview", "launch").size(), 2u);
}

// With the review level set to 1, the very first load asks, and no advance is needed.
TEST_F(GameFlow, ARemoteReviewLevelMovesTheRequest) {
    scene.StartToMenu({{"ReviewLevel", 1}});
    EXPECT_EQ(scene.Reports("storeReview", "launch").size(), 1u);
}

}  // namespace
}  // namespace pelmora
