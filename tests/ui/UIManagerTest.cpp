// The interface core: panel rules, the tween ids, the curtain, the payout timing and the single instance.
#include "content/GameTestScene.h"
#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Checks the interface core by calling UIManager directly on a scene already at the menu, with
// little tapping involved. Most tests trigger a panel, curtain or payout, step game time to just
// before and just after an expected moment, and compare the state on both sides. Callbacks and a
// probe component record what happens inside a step, where the test itself cannot look. The step
// lengths therefore belong to the animation times, and changing one means changing the other.
int CountDollars() {
    int n = 0;
    for (const auto& object : Engine::Current().objects())
        if (object->name() == "UiSpaceDollar" && !object->IsPendingDestroy()) ++n;
    return n;
}

class Interface : public ::testing::Test {
  protected:
    void SetUp() override { scene.StartToMenu(); }
    UIManager& ui() { return *UIManager::Instance; }
    GameTestScene scene;
};

TEST_F(Interface, OpeningWithCloseOthersRunsTheSetupAgainButTheOneArgumentFormDoesNot) {
    int setups = 0;
    // The callback holds a reference to a local, so it must not run after the test body ends.
    ui().UIPanelsDictionary[PanelNames::GameWin].UIPanelSetup.push_back([&setups] { ++setups; });
    ui().OpenPanel(PanelNames::GameWin, true);
    ui().OpenPanel(PanelNames::GameWin, true);
    EXPECT_EQ(setups, 2);
    ui().OpenPanel(PanelNames::GameWin);
    EXPECT_EQ(setups, 2);
    EXPECT_EQ(ui().OpenPanels(), std::vector<PanelNames>{PanelNames::GameWin});
    ui().OpenPanel({PanelNames::MainMenu, PanelNames::InGame}, false);
    // The list follows the panels' own order and not the order of opening: GameWin was opened
    // first but comes last.
    EXPECT_EQ(ui().OpenPanels(),
              (std::vector<PanelNames>{PanelNames::MainMenu, PanelNames::InGame, PanelNames::GameWin}));
    ui().CloseAllPanels();
    EXPECT_TRUE(ui().OpenPanels().empty());
}

TEST_F(Interface, AMissingPanelAlwaysWarnsAndOpeningLogsOnlyInDebug) {
    LogCapture logs;
    ui().OpenPanel(PanelNames::InGame, false);
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Debug), 0);
    ui().debug = true;
    ui().OpenPanel(PanelNames::GameLose, false);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "GameLose opened"));
    // Removing the entry stands for a panel that was not set up. It also drops InGame from the
    // open list, which leaves MainMenu and GameLose.
    ui().UIPanelsDictionary.erase(PanelNames::InGame);
    ui().debug = false;
    ui().OpenPanel(PanelNames::InGame);
    ui().OpenPanel(PanelNames::InGame, true);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "No value for key: InGame exists"));
    EXPECT_TRUE(ui().OpenPanels().size() == 2);  // the failed open closed nothing
    ui().ClosePanel(PanelNames::InGame);         // silently ignored
}

TEST_F(Interface, ADelayedOpenWaitsGameTime) {
    ui().OpenPanel(PanelNames::GameLose, true, 0.5f);
    // The other panels close at once and only the opening waits, so for half a second nothing is
    // open.
    EXPECT_TRUE(ui().OpenPanels().empty());
    scene.StepSeconds(0.4);
    EXPECT_TRUE(ui().OpenPanels().empty());
    scene.StepSeconds(0.2);
    EXPECT_EQ(ui().OpenPanels(), std::vector<PanelNames>{PanelNames::GameLose});
}

TEST_F(Interface, CloseTweensPlayOnlyAfterTheirOpeningAndTheLevelTextRefreshes) {
    ui().OnLevelAdvanceRetry();
    // No won or lost panel was shown yet, so there is nothing to animate away.
    EXPECT_EQ(TweenManager::Instance().CountById(UIManager::GAME_WON_CLOSE), 0);
    EXPECT_EQ(TweenManager::Instance().CountById(UIManager::GAME_LOSE_CLOSE), 0);
    GameManager::Instance->level = 8;
    ui().OnLevelFail(8);
    EXPECT_EQ(TweenManager::Instance().CountById(UIManager::GAME_LOSE_OPEN), 1);
    ui().OnLevelFail(8);  // the opening set plays once per showing
    EXPECT_EQ(TweenManager::Instance().CountById(UIManager::GAME_LOSE_OPEN), 1);
    ui().OnLevelAdvanceRetry();
    EXPECT_EQ(TweenManager::Instance().CountById(UIManager::GAME_LOSE_CLOSE), 1);
    // Clearing the flag lets the opening tweens play again at the next loss.
    EXPECT_FALSE(ui().gameLoseOpen);
    EXPECT_EQ(ui().levelText->text(), "Level 8");
}

// Notes where the curtain is at the moment of the load event, which falls in the middle of a step
// and cannot be seen from the test.
struct LoadProbe : Component {
    // A start value far off any screen makes the check fail if the event does not arrive.
    float curtainX = 1e9f;
    ScreenRect covered;
    void OnLoad() {
        RectTransform& curtain = *UIManager::Instance->sceneTransitionRect;
        curtainX = curtain.anchoredPosition().x;
        covered = curtain.GetScreenRect();
    }
};

TEST_F(Interface, TheCurtainCoversTheScreenDuringTheReloadAndReturnsToRest) {
    RectTransform& curtain = *ui().sceneTransitionRect;
    EXPECT_EQ(curtain.anchoredPosition().x, 660.0f);
    EXPECT_GE(curtain.GetScreenRect().x, 540.0f);  // off-screen to the right
    LoadProbe& probe = GameObject::Create("Probe").AddComponent<LoadProbe>();
    scene.engine.DontDestroyOnLoad(probe.gameObject());  // outlives the reload it watches
    EventManager::Instance->OnLevelLoad.Subscribe(&probe, &LoadProbe::OnLoad);
    GameManager::Instance->LoadLevel();
    scene.StepSeconds(0.9);
    EXPECT_FALSE(GameManager::Instance->loadingScene);  // the scene reloads only once the curtain is closed
    scene.StepSeconds(0.2);
    EXPECT_NEAR(probe.curtainX, 0.0f, 70.0f);  // the opening move has just begun
    // Both edges get 20 units of slack on a screen 540 wide, because the curtain may already have
    // started to move.
    EXPECT_LE(probe.covered.x, 20.0f);
    EXPECT_GE(probe.covered.x + probe.covered.width, 520.0f);
    scene.StepSeconds(1.0);
    EXPECT_EQ(curtain.anchoredPosition().x, 660.0f);
    // The probe survives the reload, so its subscription is removed by hand.
    EventManager::Instance->OnLevelLoad.Unsubscribe(&probe, &LoadProbe::OnLoad);
}

TEST_F(Interface, AnAmountOfOneFliesTwoDollarsAndTheCounterWaitsAndRunsSixTenths) {
    GameManager::Instance->coins = 100;
    GameManager::Instance->multipliedCoins = 50;
    GameManager::Instance->accumulatedCoin = 50;  // the claim, replacing the 20 collected in the run
    int given = 0;
    ui().GiveMoney(
        1, [&given] { ++given; }, 20);
    EXPECT_EQ(CountDollars(), 2);
    scene.StepSeconds(0.55);
    EXPECT_EQ(ui().coinText->text(), "0");  // not started yet (the counter showed the old text)
    scene.StepSeconds(0.35);
    const int shown = std::stoi(ui().coinText->text());
    EXPECT_GT(shown, 120);
    EXPECT_LT(shown, 150);
    scene.StepSeconds(0.35);
    EXPECT_EQ(ui().coinText->text(), "150");
    EXPECT_EQ(given, 1);
    EXPECT_EQ(CountDollars(), 0);
}

TEST_F(Interface, FifteenDollarsArriveInTurnAndTheLastOneRunsTheCallbackOnce) {
    std::vector<int> left;
    ui().CreateUISpaceDollars(15, [&left] { left.push_back(CountDollars()); });
    EXPECT_EQ(CountDollars(), 15);
    // Dollar i appears at 0.05 i, leaves at 0.75 + 0.05 i and arrives 0.5 s later: the last one at 1.95 s.
    scene.StepSeconds(1.9);
    EXPECT_TRUE(left.empty());
    EXPECT_LT(CountDollars(), 15);
    scene.StepSeconds(0.1);
    // The callback runs while the last dollar still exists, hence the 1; that dollar is gone
    // within the next two frames.
    EXPECT_EQ(left, std::vector<int>{1});
    scene.Step(2);
    EXPECT_EQ(CountDollars(), 0);
    // With zero dollars there is no last one to arrive, so the callback does not run. A caller
    // that waits for it must ask for at least one.
    ui().CreateUISpaceDollars(0, [&left] { left.push_back(-1); });
    scene.StepSeconds(1.0);
    EXPECT_EQ(left.size(), 1u);
}

TEST_F(Interface, ASecondSingletonDestroysItselfAndANonSingletonStaysAside) {
    GameObject& second = GameObject::Create("UI2");
    // Added outside a build scope, the component wakes with its default setting, finds the
    // instance taken and removes its own object.
    second.AddComponent<UIManager>();
    UIManager* aside = nullptr;
    {
        // Waking is held back until this scope ends; otherwise the flag would be set too late and
        // this object would be destroyed like the one before.
        BuildScope build(scene.engine);  // configured before it wakes
        aside = &GameObject::Create("UI3").AddComponent<UIManager>();
        aside->isSingleton = false;
    }
    scene.Step(2);
    EXPECT_EQ(GameObject::Find("UI2"), nullptr);
    EXPECT_NE(GameObject::Find("UI3"), nullptr);
    EXPECT_NE(UIManager::Instance, aside);
}

// An interface object that is not the singleton answers the hub's events with its own panels, even
// when no singleton exists at all.
TEST(InterfaceAside, ANonSingletonHandlesTheEndEventsOnItsOwnPanels) {
    Engine engine;
    UIManager* aside = nullptr;
    {
        BuildScope build(engine);
        GameObject::Create("EventManager").AddComponent<EventManager>();
        aside = &GameObject::Create("UI").AddComponent<UIManager>();
        aside->isSingleton = false;
        for (PanelNames name : {PanelNames::MainMenu, PanelNames::GameWin, PanelNames::GameLose})
            aside->UIPanelsDictionary[name].UIPanel = Ref<GameObject>(GameObject::Create("Panel"));
    }
    test::StepFrames(engine, 2);
    ASSERT_EQ(UIManager::Instance, nullptr);
    EventManager::Instance->OnLevelLose.Raise(1);
    EXPECT_EQ(aside->OpenPanels(), std::vector<PanelNames>{PanelNames::GameLose});
    EventManager::Instance->OnLevelWon.Raise(1);
    EXPECT_EQ(aside->OpenPanels(), std::vector<PanelNames>{PanelNames::GameWin});
    aside->OpenPanel(PanelNames::MainMenu);
    aside->OnLevelStart(1);
    EXPECT_EQ(aside->OpenPanels(), std::vector<PanelNames>{PanelNames::GameWin});
    engine.Shutdown();
}

}  // namespace
}  // namespace pelmora
