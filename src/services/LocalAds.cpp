/*
 * Simulates banner, interstitial and rewarded adverts on a countdown that Advance drives. Init
 * starts a first countdown, and until it runs out no advert is served. A successful full-screen
 * show call then moves showing_ away from None, and either the clock in Advance or CloseAdvert
 * brings it back through EndFullScreen, which hands rewarded videos on to EndRewarded. Each step
 * is written to the events log before its event is raised.
 */
#include "services/LocalAds.h"

#include "services/EventsLog.h"

#include <algorithm>

namespace pelmora {
namespace {

// The placement name the ad network hands back with a reward.
constexpr const char* kRewardedPlacement = "DefaultRewardedVideo";

}  // namespace

// Negative times become zero. A countdown already running keeps its length, because Init and
// StartFullScreen copied the value when they began.
void LocalAds::SetPace(float initSeconds, float advertSeconds) {
    initSeconds_ = std::max(0.0f, initSeconds);
    advertSeconds_ = std::max(0.0f, advertSeconds);
}

void LocalAds::Report(const char* kind, const std::string& detail) {
    log_.Write({{"service", "ads"},
                {"kind", kind},
                {"name", detail},
                {"level", nullptr},
                {"params", nlohmann::json::object()}});
}

// The unit name also forms the instance name: "banner" gives "local_banner". Revenue is zero, so
// listeners that add it up gain nothing.
void LocalAds::Impression(const char* adUnit) {
    impressions_.Raise(ImpressionData{"local", adUnit, std::string("local_") + adUnit, 0.0, "estimated"});
}

void LocalAds::Init(const std::string& /*appKey*/) {
    // A repeated call must not restart the countdown or log a second init.
    if (initStarted_) return;
    initStarted_ = true;
    initRemaining_ = initSeconds_;
    Report("init", std::string(AdsModeName(mode_)));
}

void LocalAds::Advance(float realSeconds) {
    if (initStarted_ && !initialized_) {
        initRemaining_ -= realSeconds;
        // Even a zero wait ends here and not inside Init, so a caller can still subscribe to
        // onInitialized between Init and the next Advance.
        if (initRemaining_ <= 0.0f) {
            initialized_ = true;
            Report("initialized");
            onInitialized.Raise();
        }
    }
    if (showing_ == Showing::None) return;
    remaining_ -= realSeconds;
    if (remaining_ > 0.0f) return;
    // The mode is read when time runs out, so a SetMode during the advert changes how it ends but
    // not how long it lasts. The default case covers Fill, and also NoFill chosen while the advert
    // was up.
    switch (mode_) {
        case AdsMode::Fail:
            EndFullScreen(Ending::Failed);
            break;
        case AdsMode::Close:
            EndFullScreen(Ending::Closed);
            break;
        default:
            EndFullScreen(Ending::Completed);
    }
}

void LocalAds::LoadBanner() {
    if (!Serves()) {
        Report("banner_no_fill");
        return;
    }
    bannerLoaded_ = true;
    Report("banner_loaded");
}

void LocalAds::ShowBanner() {
    // Needs an earlier LoadBanner that was served. The shown flag is not cleared again, so the
    // banner counts at most once per service object.
    if (!bannerLoaded_ || bannerShown_) return;
    bannerShown_ = true;
    ++shown_.banner;
    Report("banner_shown");
    Impression("banner");
}

bool LocalAds::IsInterstitialReady() {
    return Serves() && showing_ == Showing::None;
}

bool LocalAds::IsRewardedVideoAvailable() {
    return Serves() && showing_ == Showing::None;
}

void LocalAds::ShowInterstitial() {
    // A refused interstitial is only logged; no event tells the caller.
    if (!IsInterstitialReady()) {
        Report("interstitial_not_ready");
        return;
    }
    StartFullScreen(Showing::Interstitial);
    ++shown_.interstitial;
    Report("interstitial_opened");
    onInterstitialOpened.Raise();
    onInterstitialShown.Raise();
    Impression("interstitial");
}

void LocalAds::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable()) {
        Report("rewarded_show_failed", "no fill");
        // A refusal is announced through this event alone: nothing opened, so
        // rewardedResultCallback is not called.
        onRewardedVideoFailed.Raise("509", "No ads to show");
        return;
    }
    StartFullScreen(Showing::Rewarded);
    ++shown_.rewarded;
    Report("rewarded_opened");
    onRewardedOpened.Raise();
    onRewardedVideoShown.Raise();
    Impression("rewarded_video");
}

void LocalAds::StartFullScreen(Showing kind) {
    showing_ = kind;
    // The fail and close modes end the advert halfway, as a broken or impatient viewing would.
    remaining_ = mode_ == AdsMode::Fill ? advertSeconds_ : advertSeconds_ * 0.5f;
}

void LocalAds::CloseAdvert() {
    if (showing_ != Showing::None) EndFullScreen(Ending::Closed);
}

void LocalAds::ClickAdvert() {
    if (showing_ == Showing::None && !bannerShown_) return;
    // A full-screen advert takes the tap ahead of a banner that is also shown.
    Report("clicked", showing_ == Showing::Interstitial ? "interstitial"
                      : showing_ == Showing::Rewarded   ? "rewarded_video"
                                                        : "banner");
    if (showing_ == Showing::Interstitial) onInterstitialClicked.Raise();
    onAdClicked.Raise();
}

void LocalAds::EndFullScreen(Ending ending) {
    const Showing ended = showing_;
    // Cleared first: a handler may ask for the next advert at once.
    showing_ = Showing::None;
    remaining_ = 0.0f;
    // Only rewarded videos care how they ended; an interstitial in Fail mode is reported as closed
    // like any other.
    if (ended == Showing::Rewarded) {
        EndRewarded(ending);
        return;
    }
    Report("interstitial_closed");
    onInterstitialDismissed.Raise();
    onInterstitialClosed.Raise();
}

// Raises the reward first, then the close, then the result callback. Only a completed video raises
// the reward; a failed or skipped one goes straight to the close.
void LocalAds::EndRewarded(Ending ending) {
    if (ending == Ending::Completed) {
        Report("rewarded_reward_received", kRewardedPlacement);
        onRewardedRewardReceived.Raise(kRewardedPlacement);
    }
    Report("rewarded_closed");
    onRewardedClosed.Raise();
    // After the close, so what the reward starts runs with game time going again.
    const RewardedAdResult result = ending == Ending::Completed ? RewardedAdResult::Finished
                                    : ending == Ending::Failed  ? RewardedAdResult::Failed
                                                                : RewardedAdResult::Skipped;
    if (ending == Ending::Failed) Report("rewarded_failed");
    if (ending == Ending::Closed) Report("rewarded_skipped");
    if (rewardedResultCallback) rewardedResultCallback(static_cast<int>(result));
}

}  // namespace pelmora
