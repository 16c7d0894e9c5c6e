#include "services/AdvertCard.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "services/LocalAds.h"
#include "services/OutsideServices.h"

#include <cmath>
#include <string>

namespace pelmora {
namespace {

const char* TitleOf(LocalAds::Showing showing) {
    return showing == LocalAds::Showing::Rewarded ? "Rewarded video" : "Advert";
}

}  // namespace

void AdvertCard::Awake() {
    engine().DontDestroyOnLoad(gameObject());
}

void AdvertCard::Update() {
    LocalAds* ads = OutsideServices::LocalAdsService();
    if (!ads) return;
    ads->Advance(Time::unscaledDeltaTime());
    Refresh();
}

// Texts change only when the kind or the whole second shown changes, so an open card costs no
// allocation per frame.
void AdvertCard::Refresh() {
    const LocalAds& ads = *OutsideServices::LocalAdsService();
    const LocalAds::Showing showing = ads.showing();
    const bool open = showing != LocalAds::Showing::None;
    // SetActive is called only on a real change of state, not on every frame.
    if (GameObject* object = card.Get(); object && object->activeSelf() != open) object->SetActive(open);
    if (GameObject* object = banner.Get(); object && object->activeSelf() != ads.bannerShown())
        object->SetActive(ads.bannerShown());
    // The remembered kind and second survive closing; the labels keep their texts too, so
    // reopening with equal values needs no rewrite.
    if (!open) return;
    const int kind = static_cast<int>(showing);
    if (Text* label = title.Get(); label && kind != shownKind_) label->SetText(TitleOf(showing));
    shownKind_ = kind;
    // Rounded up, so 4.2 seconds left shows 5, and 0 appears only when no time remains.
    const int seconds = static_cast<int>(std::ceil(ads.remainingSeconds()));
    if (Text* label = countdown.Get(); label && seconds != shownSeconds_)
        label->SetText(std::to_string(seconds));
    shownSeconds_ = seconds;
}

void AdvertCard::Close() {
    if (LocalAds* ads = OutsideServices::LocalAdsService()) ads->CloseAdvert();
    Refresh();
}

void AdvertCard::Click() {
    if (LocalAds* ads = OutsideServices::LocalAdsService()) ads->ClickAdvert();
}

}  // namespace pelmora
