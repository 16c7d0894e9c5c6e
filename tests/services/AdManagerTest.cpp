// The advert rules through the real game loop, with the local ads stand-in in each of its modes.
#include "content/GameTestScene.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/AdvertCard.h"
#include "services/LocalAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

// data/services.json: the stand-in reports ready after 0.5 s and a full-screen advert lasts 3 s.
constexpr double kPastInit = 1.0;
constexpr double kAdvert = 3.0;

class AdsTest : public ::testing::Test {
  protected:
    // The mode is set after the scene starts but before the step that carries the service past its
    // 0.5 s start-up, so the first banner request already meets it. The step also uses up one
    // second of the interstitial wait.
    void StartGame(AdsMode mode, const nlohmann::json& remote = nullptr) {
        scene.Start(remote);
        ads().SetMode(mode);
        scene.StepSeconds(kPastInit);
    }
    static AdManager& manager() { return *AdManager::Instance; }
    static LocalAds& ads() { return *OutsideServices::LocalAdsService(); }
    static void SetLevel(int level) { GameManager::Instance->level = level; }
    // Names come back in the order they were reported, so back() is the latest. The list reaches
    // back to the start of the scene unless the captured events are cleared in between.
    std::vector<std::string> CustomNames() const {
        std::vector<std::string> names;
        for (const auto& r : scene.Reports("analytics", "custom")) names.push_back(r["name"]);
        return names;
    }
    GameTestScene scene;
};

struct InterstitialCase {
    const char* name;
    nlohmann::json remote;
    int level;
    double waited;  // seconds of game time after start-up before the request
    bool shown;
};

class InterstitialRules : public AdsTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialRules, ShowOnlyAfterTheWaitAndFromTheStartLevel) {
    const InterstitialCase& c = GetParam();
    StartGame(AdsMode::Fill, c.remote);
    SetLevel(c.level);
    // StartGame has already spent one second, so a case of 61.0 steps 60 more. A case must
    // therefore wait at least kPastInit, or the step would be negative.
    scene.StepSeconds(c.waited - kPastInit);
    manager().ShowInterstitial();
    EXPECT_EQ(ads().showing() == LocalAds::Showing::Interstitial, c.shown);
    EXPECT_EQ(scene.Reports("analytics", "custom").size(), c.shown ? 1u : 0u)
        << "nothing is reported when refused";
}

// The default cases sit on either side of each limit: 61 s and 59 s around the 60 s wait, level 1
// just below start level 2. In the last case level 3 would pass the default but not the remote
// value of 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialRules,
    ::testing::Values(InterstitialCase{"DefaultsAtLevelTwoAfterAMinute", nullptr, 2, 61.0, true},
                      InterstitialCase{"DefaultsAtLevelOne", nullptr, 1, 61.0, false},
                      InterstitialCase{"DefaultsWithinTheMinute", nullptr, 2, 59.0, false},
                      InterstitialCase{"RemoteShortWaitAndFirstLevel",
                                       {{"InterstitialFrequency", 5.0}, {"InterstitialShowStartLevel", 1}},
                                       1,
                                       6.0,
                                       true},
                      InterstitialCase{
                          "RemoteLaterStartLevel", {{"InterstitialShowStartLevel", 4}}, 3, 61.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AnInterstitialIsRefusedWhenTheTimerEqualsTheFrequencyAndWhenNothingFills) {
    StartGame(AdsMode::Fill);
    SetLevel(3);
    // The timer is set to exactly the limit because the comparison is strict: 60 is refused and
    // 60.01 is accepted.
    manager().interstitialTimer = manager().intersititalShowFrequency;
    EXPECT_FALSE(manager().CanShowInterstitial());
    manager().interstitialTimer += 0.01f;
    EXPECT_TRUE(manager().CanShowInterstitial());
    // Level and timer still pass here, so only the missing fill can turn the answer to false.
    ads().SetMode(AdsMode::NoFill);
    EXPECT_FALSE(manager().CanShowInterstitial());
}

TEST_F(AdsTest, GameTimeStandsStillWhileAnAdvertIsOpenAndResumesAtNormalSpeed) {
    StartGame(AdsMode::Fill);
    SetLevel(2);
    scene.StepSeconds(61.0);
    Time::SetTimeScale(0.5f);  // the game had slowed time before the advert
    manager().ShowInterstitial();
    ASSERT_EQ(ads().showing(), LocalAds::Showing::Interstitial);
    const float gameTime = Time::time();
    // This stops 2.5 s into a 3 s advert, so the checks below see it still open. The next second
    // carries it past its end.
    scene.StepSeconds(kAdvert - 0.5);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Exact equality holds because a time scale of zero adds nothing to game time, however many
    // frames are stepped.
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_EQ(manager().interstitialTimer, 0.0f) << "shown restarts the wait, which then stands still";
    scene.StepSeconds(1.0);
    EXPECT_EQ(ads().showing(), LocalAds::Showing::None);
    // Closing sets the scale to 1 and does not restore the 0.5 that was in force before the
    // advert.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_GT(Time::time(), gameTime);
    EXPECT_EQ(CustomNames(), std::vector<std::string>{"int_level_complete"});
    EXPECT_EQ(scene.Reports("analytics", "custom")[0]["params"]["interstitial_position"], 0);
}

TEST_F(AdsTest, EveryAdvertEventRestartsTheWait) {
    StartGame(AdsMode::Fill);
    SetLevel(2);
    scene.StepSeconds(61.0);
    manager().ShowInterstitial();
    scene.StepSeconds(kAdvert + 0.5);  // dismissed: the wait begins again
    // About half a second has passed since the dismissal, so this request is refused. Had only the
    // showing or an earlier moment counted, nothing here would differ, but a timer left at 61
    // would let it through.
    manager().ShowInterstitial();
    EXPECT_EQ(ads().showing(), LocalAds::Showing::None);
    scene.StepSeconds(30.0);
    // The rewarded request succeeds about 30 s into the interstitial wait, so it does not depend
    // on that timer.
    EXPECT_TRUE(manager().ShowRewardedVideo(Reward(RewardType::Default, 0, "rw_claim3x")));
    scene.StepSeconds(kAdvert + 0.5);  // shown and rewarded: again
    // The timer stands near 0.5 + 59 = 59.5 s here, just short of 60, and the two seconds below
    // take it past. Without the restart by the video it would already be near 90 s.
    scene.StepSeconds(59.0);
    EXPECT_FALSE(manager().CanShowInterstitial());
    scene.StepSeconds(2.0);
    EXPECT_TRUE(manager().CanShowInterstitial());
}

TEST_F(AdsTest, NothingShowsBeforeTheServiceIsReadyButTheRewardIsStillRemembered) {
    scene.Start();
    SetLevel(5);
    // A high level and a long-expired timer rule out the other reasons for a refusal, which leaves
    // only the service not being ready.
    manager().interstitialTimer = 1000.0f;
    EXPECT_FALSE(manager().CanShowAds());
    EXPECT_FALSE(manager().CanShowInterstitial());
    EXPECT_FALSE(manager().ShowRewardedVideo(Reward(RewardType::Default, 0, "rw_claim3x")));
    // The reward is stored before readiness is checked, so a refused request still replaces the
    // current one.
    EXPECT_EQ(manager().currentReward.rewardId, "rw_claim3x");
    EXPECT_EQ(ads().showing(), LocalAds::Showing::None);
    EXPECT_FALSE(ads().bannerShown());
}

TEST_F(AdsTest, TheBannerShowsOnceSoonAfterTheServiceIsReadyAndStays) {
    scene.Start();
    scene.StepSeconds(0.4);
    EXPECT_FALSE(ads().bannerShown());
    scene.StepSeconds(0.6);  // ready at 0.5 s, asked within the next half second
    EXPECT_TRUE(ads().bannerShown());
    AdvertCard& card = *scene.engine.FindObjectOfType<AdvertCard>();
    EXPECT_TRUE(card.banner->activeSelf());
    EXPECT_FALSE(card.card->activeSelf());
    scene.StepSeconds(5.0);
    EXPECT_TRUE(card.banner->activeSelf());
    // The count stays at one after five more seconds, which shows that the banner is not requested
    // again once it is up.
    EXPECT_EQ(ads().shown().banner, 1);
    card.Click();
    EXPECT_EQ(CustomNames(), std::vector<std::string>{"banner_ad_tapped"});
}

TEST_F(AdsTest, WithoutFillThereIsNoBannerAndNoVideo) {
    scene.Start();
    ads().SetMode(AdsMode::NoFill);
    // Two seconds is twice the time within which the banner appears when there is fill, so its
    // absence is not a matter of waiting longer.
    scene.StepSeconds(2.0);
    EXPECT_FALSE(ads().bannerShown());
    EXPECT_FALSE(manager().CanShowRewarded());
}

// What a rewarded request leads to in each mode of the stand-in, for every reward the interface offers.
struct RewardedCase {
    AdsMode mode;
    bool started;
    int granted;
    int failed;
    const char* result;  // the reported result word after the impression, or none
};

class RewardedOutcomes : public AdsTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedOutcomes, GrantOrFailEachReward) {
    const RewardedCase& c = GetParam();
    StartGame(c.mode);
    // All ids share one scene, so each round has to end with the video closed and time running, or
    // the next request would start from the wrong state.
    for (const std::string id : {"rw_claim3x", "rw_claim_minigame", "rw_incremental_year",
                                 "rw_incremental_income", "rw_getpack_Witch"}) {
        SCOPED_TRACE(id);
        int granted = 0;
        int failed = 0;
        // Clearing first limits the names compared below to this id's own events.
        OutsideServices::Events().ClearCaptured();
        // The lambdas hold references to counters local to this round. The step below outlasts the
        // video, so the callbacks run while those counters still exist.
        const bool started = manager().ShowRewardedVideo(Reward(
            RewardType::Default, 0, id, nullptr, [&granted] { ++granted; }, [&failed] { ++failed; }));
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(Time::timeScale(), started ? 0.0f : 1.0f) << "a video holds game time";
        scene.StepSeconds(kAdvert + 0.5);
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        // For rw_claim3x in Fill mode the list is rw_claim3x_ad_impression, then
        // rw_claim3x_ad_completed. A request that never started must report nothing at all.
        std::vector<std::string> expected;
        if (c.started) expected = {id + "_ad_impression", id + "_" + c.result};
        EXPECT_EQ(CustomNames(), expected);
    }
}

// NoFill expects zero for both counters: a refusal is told by the return value alone, and the
// failure action is kept for videos that started. The mode's name becomes the test's suffix, so
// each mode may appear only once.
INSTANTIATE_TEST_SUITE_P(Modes, RewardedOutcomes,
                         ::testing::Values(RewardedCase{AdsMode::Fill, true, 1, 0, "ad_completed"},
                                           RewardedCase{AdsMode::Fail, true, 0, 1, "ad_failed"},
                                           RewardedCase{AdsMode::Close, true, 0, 1, "ad_skipped"},
                                           RewardedCase{AdsMode::NoFill, false, 0, 0, ""}),
                         [](const auto& info) { return std::string(AdsModeName(info.param.mode)); });

TEST_F(AdsTest, TheCardCatchesTapsAndItsCloseButtonEndsTheVideoWithoutReward) {
    StartGame(AdsMode::Fill);
    int granted = 0;
    int failed = 0;
    manager().ShowRewardedVideo(Reward(
        RewardType::Default, 0, "rw_claim3x", nullptr, [&granted] { ++granted; }, [&failed] { ++failed; }));
    scene.Step();
    AdvertCard& card = *scene.engine.FindObjectOfType<AdvertCard>();
    EXPECT_TRUE(card.card->activeSelf());
    EXPECT_EQ(card.title->text(), "Rewarded video");
    scene.Tap({270, 480});  // on the advert, not the game beneath
    // With no advert open, a tap at this same point on the menu starts a level, so an inactive
    // game shows that the card took the tap.
    EXPECT_FALSE(GameManager::Instance->gameActive);
    // A tap on the full-screen card is reported under the same name as a tap on the banner.
    EXPECT_EQ(CustomNames().back(), "banner_ad_tapped");
    scene.Tap({485, 905});  // the close button in the top right corner
    EXPECT_FALSE(card.card->activeSelf());
    EXPECT_EQ(granted, 0);
    // Closing early counts as a failure, so the failure action runs once and the reward is
    // withheld.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(CustomNames().back(), "rw_claim3x_ad_skipped");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AdsTest, AResultTheServiceDoesNotNameRunsTheFailureActionUnreported) {
    StartGame(AdsMode::Fill);
    int failed = 0;
    manager().ShowRewardedVideo(
        Reward(RewardType::Default, 0, "rw_claim3x", nullptr, nullptr, [&failed] { ++failed; }));
    // The impression from opening the video is dropped here, so the empty list below speaks for
    // the callback alone.
    OutsideServices::Events().ClearCaptured();
    manager().RewardedAdResultCallback(7);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(CustomNames().empty());
}

TEST_F(AdsTest, AnUnknownRewardIdIsLoggedAndStillServed) {
    StartGame(AdsMode::Fill);
    int granted = 0;
    LogCapture logs;
    EXPECT_TRUE(manager().ShowRewardedVideo(Reward(
        RewardType::Default, 0, "rw_mystery", nullptr, [&granted] { ++granted; }, nullptr)));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "unknown reward id 'rw_mystery'"));
    scene.StepSeconds(kAdvert + 0.5);
    EXPECT_EQ(granted, 1);
}

TEST_F(AdsTest, NegativeRemoteWaitsAndLevelsFallBackToTheDefaults) {
    LogCapture logs;
    StartGame(AdsMode::Fill, {{"InterstitialFrequency", -5.0}, {"InterstitialShowStartLevel", -3}});
    EXPECT_EQ(manager().intersititalShowFrequency, 60.0f);
    EXPECT_EQ(manager().interstitialShowStartLevel, 2);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Remote setting \"InterstitialFrequency\""));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Remote setting \"InterstitialShowStartLevel\""));
}

// The win flow asks at both moments; only the configured one shows, and a value naming neither shows none.
struct PlacementCase {
    // Held as a plain integer so that cases can carry values that name no moment, such as 2 and
    // -1.
    int configured;
    bool afterCoins;
    bool onLevelWon;
};

class InterstitialPlacements : public AdsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(InterstitialPlacements, OnlyTheConfiguredMomentShows) {
    const PlacementCase& c = GetParam();
    // Zero is accepted for both settings, unlike negative values, and takes the wait and the level
    // out of the question so that the placement alone decides.
    StartGame(AdsMode::Fill, {{"InterstitialFrequency", 0.0}, {"InterstitialShowStartLevel", 0}});
    LogCapture logs;
    const auto configured = static_cast<InterstitialPlacement>(c.configured);
    for (const auto& [moment, expected] : {std::pair{InterstitialPlacement::AfterCoins, c.afterCoins},
                                           std::pair{InterstitialPlacement::OnLevelWon, c.onLevelWon}}) {
        // Even with a wait of zero the timer must be strictly greater, and every shown advert
        // resets it, so a little game time has to pass before each request.
        scene.StepSeconds(0.1);
        manager().ShowInterstitialAt(moment, configured);
        EXPECT_EQ(ads().showing() == LocalAds::Showing::Interstitial, expected) << static_cast<int>(moment);
        // An advert left open would hold game time at zero and still read as showing in the next
        // round.
        ads().CloseAdvert();
    }
    // The warning is expected exactly when the configured value matches neither moment, so valid
    // settings must stay silent.
    EXPECT_EQ(logs.Contains(LogLevel::Warning, "Remote InterstitialPosition"),
              !c.afterCoins && !c.onLevelWon);
}

INSTANTIATE_TEST_SUITE_P(Positions, InterstitialPlacements,
                         ::testing::Values(PlacementCase{0, true, false}, PlacementCase{1, false, true},
                                           PlacementCase{2, false, false}, PlacementCase{-1, false, false}));

}  // namespace
}  // namespace pelmora
