// The publisher's ads service and its mediation network: banner, interstitials, rewarded videos and
// the events they raise.
#pragma once

#include "flow/MulticastEvent.h"

#include <functional>
#include <string>

namespace pelmora {

/// How a rewarded video ended, as the service reports it.
enum class RewardedAdResult : int { Failed = 0, Skipped = 1, Finished = 2 };

/// Every event is raised on the main thread. The events are plain members so managers subscribe to them
/// like to the hub's.
class AdsService {
  public:
    virtual ~AdsService() = default;

    /// Starts the service; `onInitialized` is raised later, never inside this call.
    virtual void Init(const std::string& appKey) = 0;
    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    /// The rewarded result callback (a RewardedAdResult value as int; other values may come).
    std::function<void(int)> rewardedResultCallback;

    MulticastEvent<> onInitialized;
    MulticastEvent<> onInterstitialShown;
    MulticastEvent<> onInterstitialDismissed;
    MulticastEvent<> onInterstitialClicked;
    MulticastEvent<> onRewardedVideoShown;
    /// With the placement name.
    MulticastEvent<std::string> onRewardedRewardReceived;
    /// With the error code and its description.
    MulticastEvent<std::string, std::string> onRewardedVideoFailed;
    /// Any advert (banner, interstitial, video) was clicked.
    MulticastEvent<> onAdClicked;

    // The mediation network's full-screen events.
    MulticastEvent<> onInterstitialOpened;
    MulticastEvent<> onInterstitialClosed;
    MulticastEvent<> onRewardedOpened;
    MulticastEvent<> onRewardedClosed;
};

}  // namespace pelmora
