#include "services/AdManager.h"

#include "flow/GameManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "services/AdsService.h"
#include "services/Orvane_Manager.h"
#include "services/OutsideServices.h"
#include "services/RemoteConfigManager.h"
#include "services/ServiceSettings.h"

#include <cmath>
#include <string_view>

namespace pelmora {
namespace {

constexpr float kBannerRetrySeconds = 0.5f;

AdsService& Service() {
    return OutsideServices::Ads();
}

// The ids the interface offers; anything else is still served but flagged, since its analytics
// events would land under a name nobody reads.
bool KnownRewardId(std::string_view id) {
    // The prefix "rw_getpack_" is 11 characters long, so the size test demands at least one more
    // character after it: the bare prefix counts as unknown.
    return id == "rw_claim3x" || id == "rw_claim_minigame" || id == "rw_incremental_year" ||
           id == "rw_incremental_income" || (id.starts_with("rw_getpack_") && id.size() > 11);
}

// Without the analytics manager the report is dropped, and the callers carry on with the reward or
// the fail action regardless.
void Report(const Reward& reward, const char* result) {
    if (Orvane_Manager::Instance) Orvane_Manager::Instance->RewardedEvent(reward.rewardId, result);
}

}  // namespace

void AdManager::Awake() {
    // An instance that fails to claim the singleton stops here, so the service is not started
    // twice and no second set of handlers is subscribed.
    if (!ClaimInstance()) return;
    _appKey = ServiceSettings::Load().ads.appKey;
    if (_appKey.empty())
        Debug::LogWarning(
            "No ads app key in data/services.json (ads.appKey); the ads service starts without one");
    Service().Init(_appKey);
    Subscribe();
    StartCoroutine(BannerRoutine());
}

void AdManager::Start() {
    if (Instance != this) return;
    ReadRemoteSettings();
}

// Read once: a later remote value takes effect at the next start.
void AdManager::ReadRemoteSettings() {
    if (!RemoteConfigManager::Instance) return;
    const RemoteConfigManager& remote = *RemoteConfigManager::Instance;
    // The getters refuse values out of range, with a line, and answer the defaults.
    intersititalShowFrequency = remote.GetInterstitialFrequency();
    interstitialShowStartLevel = remote.GetInterstitilShowStartLevel();
}

void AdManager::Update() {
    IncreaseInterstitialTimer();
}

void AdManager::OnDestroy() {
    // An instance that never subscribed must not unsubscribe: Unsubscribe clears
    // rewardedResultCallback, which would cut the active manager off from its rewarded results.
    if (subscribed_) Unsubscribe();
    Singleton::OnDestroy();
}

// The twelve handlers of the service's events, in one list for subscribing and unsubscribing alike.
template <class Visit>
void AdManager::VisitHandlers(Visit&& visit) {
    AdsService& ads = Service();
    visit(ads.onInitialized, &AdManager::TesslyAdsSdkCallback);
    visit(ads.onInterstitialShown, &AdManager::InterstitialShownCallback);
    visit(ads.onInterstitialDismissed, &AdManager::InterstitialDismissedCallback);
    visit(ads.onInterstitialClicked, &AdManager::InterstitialClickedCallback);
    visit(ads.onRewardedVideoShown, &AdManager::RewardedVideoShown);
    visit(ads.onRewardedRewardReceived, &AdManager::RewardedRewardReceived);
    visit(ads.onRewardedVideoFailed, &AdManager::RewardedVideoFailedCallback);
    visit(ads.onAdClicked, &AdManager::BannerClicked);
    visit(ads.onInterstitialOpened, &AdManager::InterstitialOpened);
    visit(ads.onInterstitialClosed, &AdManager::InterstitialClosed);
    visit(ads.onRewardedOpened, &AdManager::RewardedOpened);
    visit(ads.onRewardedClosed, &AdManager::RewardedClosed);
}

void AdManager::Subscribe() {
    // The result callback is a single slot, set here and emptied in Unsubscribe, unlike the
    // events, where each handler is added and removed by itself.
    Service().rewardedResultCallback = [this](int result) { RewardedAdResultCallback(result); };
    // The lambda is generic because the handlers differ in signature: most take nothing, while the
    // reward and failure ones take strings.
    VisitHandlers([this](auto& event, auto method) { event.Subscribe(this, method); });
    subscribed_ = true;
}

void AdManager::Unsubscribe() {
    Service().rewardedResultCallback = nullptr;
    VisitHandlers([this](auto& event, auto method) { event.Unsubscribe(this, method); });
    subscribed_ = false;
}

// Asks for the banner once, within half a second of the service being ready; it is never hidden.
Coroutine AdManager::BannerRoutine() {
    bool pending = true;
    while (pending) {
        // The flag is looked at before each wait, so a service that is already up gets its banner
        // without the delay.
        if (IsAdSDKInitialized) {
            Service().LoadBanner();
            Service().ShowBanner();
            pending = false;
        }
        co_await WaitForSeconds{kBannerRetrySeconds};
    }
}

void AdManager::IncreaseInterstitialTimer() {
    if (canIncreaseInterstitialTimer) interstitialTimer += Time::deltaTime();
}

bool AdManager::ChekInterstitialLevel() const {
    // Without a GameManager the level is unknown and the answer is no.
    return GameManager::Instance && GameManager::Instance->level >= interstitialShowStartLevel;
}

bool AdManager::CanShowInterstitial() {
    // The service is asked last, and only when it is initialised, the time is over and the level
    // is high enough.
    return IsAdSDKInitialized && IsInterstitialTimeOver() && ChekInterstitialLevel() &&
           Service().IsInterstitialReady();
}

void AdManager::ShowInterstitial() {
    // A request that comes too early is dropped, not queued; the next interstitial needs a new
    // call.
    if (CanShowInterstitial()) Service().ShowInterstitial();
}

void AdManager::ShowInterstitialAt(InterstitialPlacement moment, InterstitialPlacement configured) {
    // Checked before the comparison, since an unknown setting equals no moment and would otherwise
    // silence the interstitials without a trace in the log.
    if (configured != InterstitialPlacement::AfterCoins && configured != InterstitialPlacement::OnLevelWon) {
        Debug::LogWarning("Remote InterstitialPosition " + std::to_string(static_cast<int>(configured)) +
                          " is neither 0 (after the coins) nor 1 (when the level is won); no interstitial");
        return;
    }
    // The caller names the moment it has reached. With 1 configured, a call for AfterCoins does
    // nothing and the call for OnLevelWon goes on to the usual checks.
    if (configured == moment) ShowInterstitial();
}

bool AdManager::CanShowRewarded() {
    return IsAdSDKInitialized && Service().IsRewardedVideoAvailable();
}

bool AdManager::ShowRewardedVideo(Reward rewardToGive) {
    if (!KnownRewardId(rewardToGive.rewardId))
        Debug::LogWarning("Rewarded video for the unknown reward id '" + rewardToGive.rewardId +
                          "'; it is served, and its events are reported under that id");
    // The id is read for the warning above before the reward is moved away. The slot is filled
    // before the availability check, so after a false return it already holds the new reward;
    // neither of its actions has run, and the caller has to deal with the refusal.
    currentReward = std::move(rewardToGive);
    if (!CanShowRewarded()) return false;
    Service().ShowRewardedVideo();
    return true;
}

void AdManager::OnRewardedFailed() {
    // The fail action is optional, and calling an empty one would throw.
    if (currentReward.RewardedFailAction) currentReward.RewardedFailAction();
}

void AdManager::RewardedAdResultCallback(int result) {
    // The service delivers a plain int. A number that matches none of the named results ends in
    // the default branch, which runs the fail action but sends no analytics event, as there is no
    // result name to report.
    switch (static_cast<RewardedAdResult>(result)) {
        case RewardedAdResult::Failed:
            Report(currentReward, "ad_failed");
            OnRewardedFailed();
            break;
        case RewardedAdResult::Skipped:
            Report(currentReward, "ad_skipped");
            OnRewardedFailed();
            break;
        case RewardedAdResult::Finished:
            Report(currentReward, "ad_completed");
            // The only place where the reward is granted: a failed or skipped video never gets
            // here.
            currentReward.ApplyReward();
            break;
        default:
            OnRewardedFailed();
    }
}

void AdManager::TesslyAdsSdkCallback() {
    IsAdSDKInitialized = true;
}

void AdManager::InterstitialShownCallback() {
    if (Orvane_Manager::Instance) Orvane_Manager::Instance->InterstitialEvent("level_complete");
    ResetInterstitialTimer();
}

void AdManager::InterstitialDismissedCallback() {
    // Reset again on dismissal, so the wait until the next interstitial counts from the end of
    // this one and not from its start.
    ResetInterstitialTimer();
}

void AdManager::InterstitialClickedCallback() {
    ResetInterstitialTimer();
}

void AdManager::RewardedVideoShown() {
    Report(currentReward, "ad_impression");
    // A rewarded video restarts the wait as well, which keeps an interstitial from following right
    // behind it.
    ResetInterstitialTimer();
}

void AdManager::RewardedRewardReceived(std::string /*placement*/) {
    // Only the timer is touched. The reward itself comes from the Finished result, so granting it
    // here too would pay twice.
    ResetInterstitialTimer();
}

void AdManager::RewardedVideoFailedCallback(std::string /*code*/, std::string /*description*/) {
    // Runs the fail action only; the "ad_failed" event is sent from the result callback.
    OnRewardedFailed();
}

void AdManager::BannerClicked() {
    // A banner tap is just reported and, unlike a click on an interstitial, leaves the
    // interstitial timer running.
    if (Orvane_Manager::Instance) Orvane_Manager::Instance->BannerTappedEvent();
}

// A full-screen advert holds the whole game; closing it always resumes at normal speed.
void AdManager::InterstitialOpened() {
    Time::SetTimeScale(0.0f);
}
void AdManager::InterstitialClosed() {
    Time::SetTimeScale(1.0f);
}
void AdManager::RewardedOpened() {
    // The scale is set, not counted: however many openings came before, one closing lets the game
    // run again.
    Time::SetTimeScale(0.0f);
}
void AdManager::RewardedClosed() {
    Time::SetTimeScale(1.0f);
}

}  // namespace pelmora
