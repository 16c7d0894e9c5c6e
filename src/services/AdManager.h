// The game's side of the ads service: banner, interstitial rules, rewarded videos and their outcome.
#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/Singleton.h"
#include "flow/Reward.h"
#include "services/InterstitialPlacement.h"

#include <string>

namespace pelmora {

/// Persistent. Created in the first scene; talks to OutsideServices::Ads().
class AdManager : public Singleton<AdManager> {
  public:
    /// Seconds that must pass between adverts before an interstitial ("InterstitialFrequency").
    float intersititalShowFrequency = 60.0f;
    /// Scaled seconds since the last advert event that restarts the wait.
    float interstitialTimer = 0.0f;
    /// First level at which interstitials may show ("InterstitialShowStartLevel").
    int interstitialShowStartLevel = 2;
    bool canIncreaseInterstitialTimer = true;
    /// The reward of the latest rewarded request (replaced even when the video cannot show).
    Reward currentReward{RewardType::Default, 0, ""};
    bool IsAdSDKInitialized = false;

    /// Shows an interstitial when CanShowInterstitial allows it; otherwise nothing.
    void ShowInterstitial();
    bool CanShowInterstitial();
    /// Remembers the reward; shows a video and returns true when one can be shown, else false.
    bool ShowRewardedVideo(Reward rewardToGive);
    bool CanShowRewarded();
    bool CanShowAds() const { return IsAdSDKInitialized; }
    bool IsInterstitialTimeOver() const { return interstitialTimer > intersititalShowFrequency; }
    bool ChekInterstitialLevel() const;
    void ResetInterstitialTimer() { interstitialTimer = 0.0f; }
    /// Adds the frame's scaled time to the timer while canIncreaseInterstitialTimer.
    void IncreaseInterstitialTimer();
    /// Runs the current reward's failure action if it has one.
    void OnRewardedFailed();

    // Handlers of the ads service and mediation events.
    void TesslyAdsSdkCallback();
    void RewardedAdResultCallback(int result);
    void InterstitialShownCallback();
    void InterstitialDismissedCallback();
    void InterstitialClickedCallback();
    void RewardedVideoShown();
    void RewardedRewardReceived(std::string placement);
    void RewardedVideoFailedCallback(std::string code, std::string description);
    void BannerClicked();
    void InterstitialOpened();
    void InterstitialClosed();
    void RewardedOpened();
    void RewardedClosed();

    /// Shows an interstitial (under the usual rules) when `configured`, from the remote
    /// "InterstitialPosition", names `moment`; a value that names no placement is logged and shows none.
    void ShowInterstitialAt(InterstitialPlacement moment, InterstitialPlacement configured);

    /// The ad network's key for this app (data/services.json), handed to the service at creation.
    const std::string& appKey() const { return _appKey; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Coroutine BannerRoutine();
    template <class Visit>
    void VisitHandlers(Visit&& visit);
    void Subscribe();
    void Unsubscribe();
    void ReadRemoteSettings();

    std::string _appKey;
    bool subscribed_ = false;
};

}  // namespace pelmora
