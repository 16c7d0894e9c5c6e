// The ads service stand-in: serves, refuses, fails or closes adverts as its mode says, on a real-time
// clock that the advert card advances; every service event is also a line of the events log.
#pragma once

#include "services/AdsMode.h"
#include "services/AdsService.h"
#include "services/ImpressionData.h"

namespace pelmora {

class EventsLog;

/// How many adverts were put on screen, per kind.
struct AdsShownCounts {
    int banner = 0;
    int interstitial = 0;
    int rewarded = 0;
};

/// A full-screen advert stays up for `advertSeconds` of real time (half of it in the fail and close
/// modes, which end it early). Writes {"service": "ads", "kind": <event>, "name": <detail>}.
class LocalAds : public AdsService {
  public:
    enum class Showing { None, Interstitial, Rewarded };

    /// The log and the impression event must outlive this service.
    LocalAds(EventsLog& log, MulticastEvent<const ImpressionData&>& impressions)
        : log_(log), impressions_(impressions) {}

    void SetMode(AdsMode mode) { mode_ = mode; }
    AdsMode mode() const { return mode_; }
    /// Real seconds before initialisation is reported and that a full-screen advert lasts.
    void SetPace(float initSeconds, float advertSeconds);
    float advertSeconds() const { return advertSeconds_; }

    void Init(const std::string& appKey) override;
    void LoadBanner() override;
    void ShowBanner() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;

    /// Moves the stand-in's clock on by real seconds: reports initialisation and ends adverts when due.
    void Advance(float realSeconds);
    /// The player closes the full-screen advert now (its close button): a video ends without reward.
    void CloseAdvert();
    /// The player taps the advert on screen (the banner when no full-screen advert is up).
    void ClickAdvert();

    Showing showing() const { return showing_; }
    /// Real seconds until the advert on screen ends (0 when none).
    float remainingSeconds() const { return remaining_; }
    bool bannerShown() const { return bannerShown_; }
    const AdsShownCounts& shown() const { return shown_; }

  private:
    bool Serves() const { return initialized_ && mode_ != AdsMode::NoFill; }
    void Report(const char* kind, const std::string& detail = {});
    void Impression(const char* adUnit);
    enum class Ending { Completed, Failed, Closed };
    void StartFullScreen(Showing kind);
    void EndFullScreen(Ending ending);
    void EndRewarded(Ending ending);

    EventsLog& log_;
    MulticastEvent<const ImpressionData&>& impressions_;
    AdsMode mode_ = AdsMode::Fill;
    float initSeconds_ = 0.5f;
    float advertSeconds_ = 3.0f;
    bool initStarted_ = false;
    bool initialized_ = false;
    float initRemaining_ = 0.0f;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
    Showing showing_ = Showing::None;
    float remaining_ = 0.0f;
    AdsShownCounts shown_;
};

}  // namespace pelmora
