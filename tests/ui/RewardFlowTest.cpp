// After a won level: the pack bar, the pack claim panel, the claims and the multiplier needle; in the menu:
// the upgrade buttons and the sound and vibration switches. Driven through taps on the real buttons.
#include "content/GameTestScene.h"
#include "flow/GameManager.h"
#include "flow/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/haptics/HapticDesktopBackend.h"
#include "platform/haptics/Haptics.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progression/IncrementalManager.h"
#include "progression/PackAvailabilityController.h"
#include "progression/ProgressionManager.h"
#include "services/LocalAds.h"
#include "services/OutsideServices.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// Plays won levels through taps and checks what the reward buttons pay, show and report. The
// RewardFlow fixture owns the scene, and its helpers tap at a button's laid-out position, so a
// panel lying over a button can swallow the tap. A typical test runs StartToMenu, then WinWith,
// then a claim tap, and steps enough game time for the video, the dollars and the curtain before
// it reads coins and level. The third win finishes the first pack and puts its claim panel ahead
// of the won panel. An ads mode has to be set before the press it should affect.
const Vector2 kRoad{270.0f, 480.0f};

int CountDollars() {
    int n = 0;
    // An object marked for destruction can still be in the engine's list, so it is left out of the
    // count.
    for (const auto& object : Engine::Current().objects())
        if (object->name() == "UiSpaceDollar" && !object->IsPendingDestroy()) ++n;
    return n;
}

class RewardFlow : public ::testing::Test {
  protected:
    UIManager& ui() { return *UIManager::Instance; }
    GameManager& game() { return *GameManager::Instance; }
    // The index follows the container's order, 0 being the Witch and 5 HighFashion, and is not
    // range checked.
    ProgressObject& pack(int i) {
        return *ProgressionManager::Instance->girlTypePackContainer.progressObjects[static_cast<size_t>(i)];
    }

    bool Active(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        return object && object->activeInHierarchy();
    }
    /// Starts the level with a tap, wins it with `result` coins and lets the won flow open.
    void WinWith(int result) {
        scene.Tap(kRoad);
        game().multipliedCoins = result;
        game().GameWon("test");
        scene.StepSeconds(0.5);
    }
    /// The plain claim, then the frames until the next level's menu is up.
    void ClaimAndAdvance() {
        scene.TapButton("NextLevelSimpleButton");
        scene.StepSeconds(4.0);
    }
    std::vector<std::string> CustomNames() {
        std::vector<std::string> names;
        for (const auto& r : scene.Reports("analytics", "custom")) names.push_back(r["name"]);
        return names;
    }
    LocalAds& ads() { return *OutsideServices::LocalAdsService(); }
    HapticDesktopBackend& felt() {
        return static_cast<HapticDesktopBackend&>(scene.engine.GetModule<Haptics>().backend());
    }
    /// Finishes the pack of the Witch (first in line) with three won levels; its claim panel is up.
    void FinishFirstPack() {
        for (int win = 0; win < 2; ++win) {
            WinWith(5);
            ClaimAndAdvance();
        }
        WinWith(5);
        scene.StepSeconds(3.0);
        ASSERT_TRUE(Active("ProgressionClaimPanel"));
    }
    bool Reported(const std::string& name) {
        for (const std::string& n : CustomNames())
            if (n == name) return true;
        return false;
    }

    GameTestScene scene;
};

// One claim: the coins won and the dollars expected to fly, which are not the same number outside
// a middle range.
struct PlainClaimCase {
    int result;
    int dollars;
};

class PlainClaim : public RewardFlow, public ::testing::WithParamInterface<PlainClaimCase> {};

TEST_P(PlainClaim, BanksTheResultOnceAndFliesAtMostFifteenDollars) {
    const PlainClaimCase c = GetParam();
    scene.StartToMenu();
    game().coins = 100;
    WinWith(c.result);
    ASSERT_EQ(ui().OpenPanels(), std::vector<PanelNames>{PanelNames::GameWin});
    scene.TapButton("NextLevelSimpleButton");
    EXPECT_EQ(CountDollars(), c.dollars);
    EXPECT_TRUE(Reported("gamewon_claim1x_button_clicked"));
    scene.TapButton("NextLevelSimpleButton");  // a second press while the dollars fly is ignored
    EXPECT_EQ(CountDollars(), c.dollars);
    scene.StepSeconds(4.0);
    EXPECT_EQ(game().coins, 100 + c.result);
    EXPECT_EQ(game().level, 2);
    EXPECT_EQ(ui().OpenPanels(), std::vector<PanelNames>{PanelNames::MainMenu});
    EXPECT_FALSE(ui().isNextButtonClicked);
}

// 7 coins fly as 7 dollars, 40 are capped at 15, and 0 and 1 are both raised to 2, though the
// balance still grows by the true result.
INSTANTIATE_TEST_SUITE_P(Results, PlainClaim,
                         ::testing::Values(PlainClaimCase{7, 7}, PlainClaimCase{40, 15}, PlainClaimCase{0, 2},
                                           PlainClaimCase{1, 2}));

struct CounterCase {
    const char* button;
    int total;  ///< banked 100 + the claim of a result of 60
};

class CoinCounter : public RewardFlow, public ::testing::WithParamInterface<CounterCase> {};

// 20 collected in the run, a result of 60: the counter runs from the 120 it showed to the new balance
// and holds it until the next level, never passing it.
TEST_P(CoinCounter, CountsFromWhatItShowedToTheBalanceAfterTheClaim) {
    const CounterCase c = GetParam();
    scene.StartToMenu();
    scene.StepSeconds(1.0);  // the ads service is ready
    game().coins = 100;
    scene.Tap(kRoad);
    game().IncreaseAccumulatedCoinInGame(20);
    game().multipliedCoins = 60;
    game().GameWon("test");
    scene.StepSeconds(0.5);
    EXPECT_EQ(ui().coinText->text(), "120");
    scene.TapButton(c.button);
    int highest = 0;
    for (int frame = 0; frame < 600 && CountDollars() == 0; ++frame) scene.Step();  // a video plays first
    ASSERT_GT(CountDollars(), 0);
    for (int frame = 0; frame < 160; ++frame) {  // the count ends 2.5 s on, the next level loads at 2.95 s
        scene.Step();
        highest = std::max(highest, std::stoi(ui().coinText->text()));
    }
    EXPECT_EQ(ui().coinText->text(), std::to_string(c.total));
    EXPECT_EQ(highest, c.total);
    EXPECT_EQ(game().GetCurrentCoinAmount(), c.total);
}

INSTANTIATE_TEST_SUITE_P(Claims, CoinCounter,
                         ::testing::Values(CounterCase{"NextLevelSimpleButton", 160},
                                           CounterCase{"NextLevelRewardedButton", 280}));

TEST_F(RewardFlow, TheNeedleSetsTheMultiplierByItsBand) {
    struct Case {
        float x;
        int multiplier;
    };
    // Pairs straddle the band edges: -60 still gives 2 and -59.9 gives 3, -20 gives 3 and -19.9
    // gives 5. On the right the exact edges 20 and 60 both give 2.
    for (const Case c :
         {Case{-100, 2}, Case{-60, 2}, Case{-59.9f, 3}, Case{-20, 3}, Case{-19.9f, 5}, Case{0, 5},
          Case{19.9f, 5}, Case{20, 2}, Case{20.1f, 3}, Case{59.9f, 3}, Case{60, 2}, Case{100, 2}}) {
        EXPECT_EQ(UIManager::MultiplierAt(c.x), c.multiplier) << c.x;
    }
}

TEST_F(RewardFlow, WithTheMiniGameTheNeedleSwingsAndTheRewardedLabelFollowsItsBand) {
    scene.StartToMenu({{"ShowMultiplierMiniGame", true}});
    WinWith(10);
    EXPECT_TRUE(Active("UIMultiplier"));
    // The mini game replaces the fixed three-times badge, so the two are not shown together.
    EXPECT_FALSE(Active("Rewarded3XIndicator"));
    std::vector<int> seen;
    for (int frame = 0; frame < 120; ++frame) {
        scene.Step();
        const float x = ui().uiMultiplierIndicator->anchoredPosition().x;
        // The position is a function of the game clock and not a sum of steps, so it can be
        // recomputed exactly for any frame.
        EXPECT_FLOAT_EQ(x, std::sin(Time::time() * ui().uiMultiplierMoveSpeed) *
                               ui().uiMultiplierIndicatorRighMostPosition);
        EXPECT_EQ(ui().UIMultiplyAmount, UIManager::MultiplierAt(x));
        // The label shows the amount the press would pay now: a result of 10 in the middle band
        // reads 50.
        EXPECT_EQ(ui().rewardedCoins->text(),
                  std::to_string(10 * ui().UIMultiplyAmount) + " <sprite index= 0>");
        seen.push_back(ui().UIMultiplyAmount);
    }
    // Proves that the 120 frames crossed every band; otherwise the checks above could pass with a
    // needle that hardly moved.
    for (int band : {2, 3, 5}) EXPECT_NE(std::find(seen.begin(), seen.end(), band), seen.end()) << band;
}

TEST_F(RewardFlow, AWatchedVideoBanksThreeTimesTheResultAndADoubleTapPlaysOneVideo) {
    scene.StartToMenu();
    game().coins = 100;
    WinWith(10);
    scene.TapButton("NextLevelRewardedButton");
    scene.TapButton("NextLevelRewardedButton");
    EXPECT_EQ(ads().shown().rewarded, 1);
    EXPECT_EQ(ads().shown().interstitial, 0);  // the rewarded claim asks for none
    scene.StepSeconds(4.0);                    // the video, then the dollars
    scene.StepSeconds(3.0);                    // the curtain and the reload
    EXPECT_EQ(game().coins, 130);
    EXPECT_EQ(game().level, 2);
    EXPECT_EQ(scene.Reports("analytics", "transaction").back()["source"], "claimx3");
}

TEST_F(RewardFlow, AVideoStoppedWithTheMiniGameKeepsItsMultiplierForTheNextPressAndBanksIt) {
    scene.StartToMenu({{"ShowMultiplierMiniGame", true}});
    ads().SetMode(AdsMode::Fail);
    WinWith(10);
    scene.TapButton("NextLevelRewardedButton");
    const int frozen = ui().UIMultiplyAmount;
    const float needle = ui().uiMultiplierIndicator->anchoredPosition().x;
    scene.StepSeconds(3.0);  // the video fails: nothing is banked and the button is free again
    EXPECT_FALSE(ui().isNextButtonClicked);
    EXPECT_EQ(game().accumulatedCoin, 0);
    EXPECT_EQ(ui().uiMultiplierIndicator->anchoredPosition().x, needle);
    ads().SetMode(AdsMode::Fill);
    scene.TapButton("NextLevelRewardedButton");
    scene.StepSeconds(7.0);
    EXPECT_EQ(game().coins, 10 * frozen);
    const auto presses = scene.Reports("analytics", "custom");
    int reported = 0;
    for (const auto& r : presses) {
        if (r["name"] != "rw_claim_minigame_button_clicked") continue;
        EXPECT_EQ(r["params"]["multiply_amount"], frozen);
        ++reported;
    }
    EXPECT_EQ(reported, 2);
}

TEST_F(RewardFlow, AVideoClosedEarlyGrantsNothingAndFreesTheButton) {
    scene.StartToMenu();
    ads().SetMode(AdsMode::Close);
    WinWith(10);
    scene.TapButton("NextLevelRewardedButton");
    scene.StepSeconds(3.0);
    EXPECT_FALSE(ui().isNextButtonClicked);
    EXPECT_EQ(game().accumulatedCoin, 0);
    EXPECT_EQ(ui().OpenPanels(), std::vector<PanelNames>{PanelNames::GameWin});
}

TEST_F(RewardFlow, WithoutAVideoTheRewardedClaimShowsTheToastAndLeavesThePlainClaimUsable) {
    scene.StartToMenu();
    ads().SetMode(AdsMode::NoFill);
    WinWith(10);
    EXPECT_TRUE(Active("Rewarded3XIndicator"));
    EXPECT_EQ(ui().rewardedCoins->text(), "30 <sprite index= 0>");
    scene.TapButton("NextLevelRewardedButton");
    scene.Step(2);
    EXPECT_TRUE(Active("ToastCard"));
    EXPECT_TRUE(Reported("rw_claim3x_button_clicked"));
    EXPECT_FALSE(ui().isNextButtonClicked);
    EXPECT_EQ(game().accumulatedCoin, 0);
    scene.StepSeconds(2.5);
    EXPECT_FALSE(Active("ToastCard"));
    ClaimAndAdvance();
    EXPECT_EQ(game().coins, 10);
}

TEST_F(RewardFlow, EachWinFillsThePackOneStepAndTheFinishedPackIsOfferedBeforeTheWonPanel) {
    scene.StartToMenu();
    ProgressObject& witch = pack(0);
    ASSERT_EQ(witch.progressName, "Witch");
    ASSERT_EQ(witch.maxProgression, 3);
    const char* percents[] = {"%33", "%66"};
    for (int win = 0; win < 2; ++win) {
        WinWith(5);
        EXPECT_EQ(witch.persistentData.currentProgression, win + 1);
        EXPECT_TRUE(Active("ProgressionBar"));
        EXPECT_EQ(ui().OpenPanels(), std::vector<PanelNames>{PanelNames::GameWin});
        scene.StepSeconds(2.0);  // a second's wait, then a second's fill
        EXPECT_EQ(ui().progressionText->text(), percents[win]);
        EXPECT_FLOAT_EQ(ui().progressionImage->fillAmount, witch.GetProgression());
        ClaimAndAdvance();
        EXPECT_FALSE(ui().progressionOpen);
    }
    WinWith(5);
    EXPECT_TRUE(witch.unlocked);
    EXPECT_TRUE(ui().OpenPanels().empty());  // the claim panel comes first, three seconds after the win
    scene.StepSeconds(2.0);
    EXPECT_FALSE(Active("ProgressionClaimPanel"));
    scene.StepSeconds(1.0);
    EXPECT_TRUE(Active("ProgressionClaimPanel"));
    EXPECT_EQ(ui().claimPackName->text(), "WITCH ");
    EXPECT_EQ(ui().progressionText->text(), "%100");
    scene.TapButton("UnlockedProgressSimpleNextButton");
    EXPECT_TRUE(Reported("skip_pack_Witchbutton_clicked"));
    EXPECT_EQ(ui().OpenPanels(), std::vector<PanelNames>{PanelNames::GameWin});
    scene.StepSeconds(0.5);
    EXPECT_FALSE(Active("ProgressionClaimPanel"));
    EXPECT_FALSE(Active("ProgressionBar")) << "the declined pack's bar leaves with its offer";
    EXPECT_FALSE(PackAvailabilityController::Instance->GetPackAvaliability(GirlType::Witch));
    ClaimAndAdvance();
    WinWith(5);  // the next pack fills now
    EXPECT_EQ(pack(1).persistentData.currentProgression, 1);
}

TEST_F(RewardFlow, AFinishedPackClaimedWithAVideoBecomesAvailableAndTheWonPanelFollows) {
    scene.StartToMenu();
    FinishFirstPack();
    scene.TapButton("UnlockedProgressNextButton");
    EXPECT_EQ(ads().shown().rewarded, 1);
    scene.StepSeconds(3.5);
    EXPECT_TRUE(PackAvailabilityController::Instance->GetPackAvaliability(GirlType::Witch));
    EXPECT_EQ(pack(0).persistentData.packageAvailable, 1);
    EXPECT_TRUE(Reported("rw_getpack_Witch_button_clicked"));
    EXPECT_TRUE(Reported("girl_type_earned"));
    EXPECT_FALSE(Active("ProgressionClaimPanel"));
    EXPECT_EQ(ui().OpenPanels(), std::vector<PanelNames>{PanelNames::GameWin});
}

TEST_F(RewardFlow, WithoutAVideoThePackClaimIgnoresThePressAndTheSkipStillWorks) {
    scene.StartToMenu();
    FinishFirstPack();
    ads().SetMode(AdsMode::NoFill);
    scene.TapButton("UnlockedProgressNextButton");
    scene.Step(2);
    EXPECT_FALSE(Active("ToastCard"));
    EXPECT_TRUE(Active("ProgressionClaimPanel"));
    EXPECT_FALSE(Reported("rw_getpack_Witch_button_clicked"));
    scene.TapButton("UnlockedProgressSimpleNextButton");
    EXPECT_EQ(ui().OpenPanels(), std::vector<PanelNames>{PanelNames::GameWin});
}

TEST_F(RewardFlow, AfterNoThanksTheShrinkingClaimPanelLetsTheWonPanelsTapThrough) {
    scene.StartToMenu();
    FinishFirstPack();
    scene.TapButton("UnlockedProgressSimpleNextButton");
    scene.Step(2);
    ASSERT_TRUE(Active("ProgressionClaimPanel")) << "still shrinking";
    const auto claims = [this] {
        const std::vector<std::string> names = CustomNames();
        return std::count(names.begin(), names.end(), "gamewon_claim1x_button_clicked");
    };
    const auto before = claims();
    scene.TapButton("NextLevelSimpleButton");
    EXPECT_EQ(claims(), before + 1);
}

// One setting of the ask period with the levels at which the unclaimed pack is expected.
struct PeriodCase {
    int period;
    bool offeredAtLevel[3];  ///< after the wins of levels 1, 2 and 3
};

class UnclaimedPackOffer : public RewardFlow, public ::testing::WithParamInterface<PeriodCase> {};

// With every pack unlocked and only the Witch's unclaimed; a period of 0 never offers it (and divides
// nothing by zero).
TEST_P(UnclaimedPackOffer, ComesEveryPeriodOfLevelsOnceEveryPackIsUnlocked) {
    const PeriodCase c = GetParam();
    // A period out of range is refused with a line at every read; the case of -1 expects it.
    LogCapture logs;
    scene.StartToMenu({{"UnclaimedProgressionAskPeriod", c.period}});
    for (const auto& p : ProgressionManager::Instance->girlTypePackContainer.progressObjects) {
        p->persistentData.currentProgression = p->maxProgression;
        p->CheckUnlocked();
        PackAvailabilityController::Instance->SetPackAvailability(*GirlTypeFromName(p->progressName),
                                                                  p->progressName != "Witch");
    }
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_EQ(game().level, level);
        WinWith(5);
        const bool offered = c.offeredAtLevel[level - 1];
        EXPECT_EQ(ui().OpenPanels().empty(), offered);
        scene.StepSeconds(1.1);
        EXPECT_EQ(Active("ProgressionClaimPanel"), offered);
        if (offered) {
            EXPECT_EQ(ui().currentProgressObject->progressName, "Witch");
            scene.TapButton("UnlockedProgressSimpleNextButton");
            scene.StepSeconds(0.5);  // the claim panel pops out
        }
        ClaimAndAdvance();
    }
    EXPECT_EQ(logs.Contains(LogLevel::Warning, "\"UnclaimedProgressionAskPeriod\" is -1, outside 0 to 1000"),
              c.period < 0);
}

INSTANTIATE_TEST_SUITE_P(Periods, UnclaimedPackOffer,
                         ::testing::Values(PeriodCase{2, {false, true, false}},
                                           PeriodCase{1, {true, true, true}},
                                           PeriodCase{-1, {false, false, true}},  // refused: every 3rd
                                           PeriodCase{0, {false, false, false}}));

TEST_F(RewardFlow, AnUpgradeBoughtForCoinsCostsItsPriceAndRaisesItsLevel) {
    scene.StartToMenu();
    IncrementalManager& upgrades = *IncrementalManager::Instance;
    struct Case {
        const char* button;
        int (IncrementalManager::*level)() const;
        int (IncrementalManager::*price)() const;
    };
    for (const Case c : {Case{"IncrementalYearButton", &IncrementalManager::GetYearLevel,
                              &IncrementalManager::GetYearStartPrice},
                         Case{"IncrementalDudeIncomeButton", &IncrementalManager::GetIncomeLevel,
                              &IncrementalManager::GetIncomePrice}}) {
        SCOPED_TRACE(c.button);
        const int price = (upgrades.*c.price)();
        game().coins = price;  // exactly the price: the button buys
        ui().UpdateIncrementalButtons();
        EXPECT_TRUE(GameObject::Find(c.button)->GetComponent<Button>()->interactable);
        scene.TapButton(c.button);
        EXPECT_EQ(game().coins, 0);
        EXPECT_EQ((upgrades.*c.level)(), 1);
        EXPECT_EQ(game().level, 1);  // the tap bought; it did not start the run
        EXPECT_FALSE(game().firstTouch);
    }
    EXPECT_TRUE(Reported("incremental_year_purchase_button_clicked"));
    EXPECT_TRUE(Reported("incremental_income_purchase_button_clicked"));
    EXPECT_EQ(ui().incrementalYearLevelText->text(), "level 2");
}

TEST_F(RewardFlow, AfterTwoCoinPurchasesThatLeaveTooFewCoinsTheNextLevelIsFreeForAVideo) {
    scene.StartToMenu();
    scene.StepSeconds(1.0);  // the ads service is ready
    IncrementalManager& upgrades = *IncrementalManager::Instance;
    for (int bought = 0; bought < 2; ++bought) {
        game().coins = upgrades.GetYearStartPrice();
        ui().UpdateIncrementalButtons();
        scene.TapButton("IncrementalYearButton");
    }
    ASSERT_EQ(upgrades.GetYearLevel(), 2);
    ASSERT_EQ(game().coins, 0);
    EXPECT_EQ(ui().incrementalYearPriceText->text(), "Free");
    EXPECT_TRUE(ui().incremental_Year_PlayImage->enabled());
    EXPECT_FALSE(ui().incremental_Year_DollarImage->enabled());
    EXPECT_FALSE(ui().incrementalDudeIncomeButton->interactable);  // only the latest upgrade is offered
    scene.TapButton("IncrementalYearButton");
    scene.StepSeconds(3.5);
    EXPECT_EQ(upgrades.GetYearLevel(), 3);
    EXPECT_EQ(game().coins, 0);
    EXPECT_TRUE(Reported("rw_incremental_year_button_clicked"));
    EXPECT_FALSE(ui().incrementalYearButton->interactable);  // a second free level needs a coin purchase
}

TEST_F(RewardFlow, TheStateFileListsEveryPackWithItsProgressAndClaimAndTheUpgradeLevels) {
    scene.StartToMenu();
    WinWith(5);
    IncrementalManager::Instance->IncreaseDudeIncome(false);
    const nlohmann::json state = scene.report.Collect();
    ASSERT_EQ(state["packs"].size(), 6u);
    // The whole object is compared, so an added, missing or renamed key fails here too.
    EXPECT_EQ(
        state["packs"][0],
        (nlohmann::json{
            {"name", "Witch"}, {"progress", 1}, {"steps", 3}, {"unlocked", false}, {"claimed", false}}));
    EXPECT_EQ(state["packs"][5]["name"], "HighFashion");
    EXPECT_EQ(state["upgrades"], (nlohmann::json{{"year", 0}, {"income", 1}}));
}

TEST_F(RewardFlow, WithoutEnoughCoinsTheUpgradeButtonIsOffAndAForcedPurchaseChangesNothing) {
    scene.StartToMenu();
    IncrementalManager& upgrades = *IncrementalManager::Instance;
    game().coins = upgrades.GetYearStartPrice() - 1;
    ui().UpdateIncrementalButtons();
    Button& year = *ui().incrementalYearButton;
    EXPECT_FALSE(year.interactable);
    EXPECT_EQ(ui().incrementalYearPriceText->color, ui().grayScaleColor);
    EXPECT_TRUE(ui().incremental_Year_DollarImage->enabled());
    EXPECT_FALSE(ui().incremental_Year_PlayImage->enabled());
    scene.TapButton("IncrementalYearButton");
    LogCapture logs;
    ui().IncrementalYearButtonPurchaseClicked();
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "nothing bought"));
    EXPECT_EQ(game().coins, upgrades.GetYearStartPrice() - 1);
    EXPECT_EQ(upgrades.GetYearLevel(), 0);
    EXPECT_FALSE(Reported("incremental_year_purchase_button_clicked"));
}

TEST_F(RewardFlow, TheSettingsButtonsFlipTheirSwitchReportShowTheirIconAndGiveFeedback) {
    scene.StartToMenu();
    struct Case {
        const char* button;
        bool (GameManager::*on)();
        const char* offEvent;
        const char* onEvent;
        Ref<Image> UIManager::*icon;
        TextureRef UIManager::*offPicture;
        size_t feltWhenSwitchedOff;  ///< the soft impact is silent once vibration itself is off
    };
    for (const Case c : {Case{"VibrationButton", &GameManager::VibrationOn, "vibration_disabled",
                              "vibration_enabled", &UIManager::Vibration, &UIManager::VibrationOff, 0},
                         Case{"SoundButton", &GameManager::SoundOn, "sfx_disabled", "sfx_enabled",
                              &UIManager::Sound, &UIManager::SoundOff, 1}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE((game().*c.on)());
        felt().Clear();
        scene.TapButton(c.button);
        EXPECT_FALSE((game().*c.on)());
        EXPECT_TRUE(Reported(c.offEvent));
        EXPECT_EQ((ui().*c.icon)->picture.path, (ui().*c.offPicture).path);
        EXPECT_EQ(felt().played().size(), c.feltWhenSwitchedOff);
        felt().Clear();
        scene.TapButton(c.button);
        EXPECT_TRUE((game().*c.on)());
        EXPECT_TRUE(Reported(c.onEvent));
        EXPECT_EQ(felt().played(), std::vector<HapticPreset>{HapticPreset::SoftImpact});
        EXPECT_TRUE(SoundManager::Instance->sounds.at(SoundTrigger::Switch)->isPlaying());
        EXPECT_FALSE(game().firstTouch);
    }
}

}  // namespace
}  // namespace pelmora
