#include "content/AdvertCardContent.h"

#include "content/UiElements.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdvertCard.h"

namespace pelmora {
namespace {

// Above every panel of the interface, the curtain included: an advert covers the whole game.
constexpr int kSortOrder = 100;

const Color kCardColor{0.08f, 0.08f, 0.12f, 0.97f};
const Color kArtColor{0.95f, 0.45f, 0.3f, 1.0f};
const Color kBannerColor{0.15f, 0.35f, 0.75f, 1.0f};
const Color kCloseColor{0.3f, 0.3f, 0.34f, 1.0f};

// Anchors both corners to the parent's middle, so the position is an offset from the centre and
// the size is absolute.
UiPlace Centred(Vector2 position, Vector2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

void BuildCard(AdvertCard& owner, Transform& canvas) {
    Image& card = UiElements::Box("AdvertCard", canvas, UiElements::Fill(), kCardColor, true);
    Button& tap = card.gameObject().AddComponent<Button>();
    tap.onClick.AddListener([&owner] { owner.Click(); });
    owner.card = Ref<GameObject>(&card.gameObject());
    owner.title = Ref<Text>(
        &UiElements::Label("AdvertTitle", card.transform(), Centred({0, 620}, {900, 140}), "Advert", 96.0f));
    Image& art = UiElements::Box("AdvertArt", card.transform(), Centred({0, 40}, {760, 760}), kArtColor);
    UiElements::Label("AdvertArtText", art.transform(), UiElements::Fill(), "Your advert\nhere", 88.0f);
    owner.countdown = Ref<Text>(
        &UiElements::Label("AdvertCountdown", card.transform(), Centred({0, -520}, {400, 120}), "", 80.0f));
    const UiPlace corner{{1.0f, 1.0f}, {1.0f, 1.0f}, {-110.0f, -110.0f}, {140.0f, 140.0f}};
    Button& close =
        UiElements::TextButton(AdvertCardContent::kCloseButton, card.transform(), corner, "X", kCloseColor);
    close.onClick.AddListener([&owner] { owner.Close(); });
    card.gameObject().SetActive(false);
}

void BuildBanner(AdvertCard& owner, Transform& canvas) {
    // The anchors span the full bottom edge, so a width of 0 adds nothing to the parent's width.
    // The centre is raised by half the height, 60 of 120, to rest the strip on the edge.
    const UiPlace strip{{0.0f, 0.0f},
                        {1.0f, 0.0f},
                        {0.0f, AdvertCardContent::kBannerHeight * 0.5f},
                        {0.0f, AdvertCardContent::kBannerHeight}};
    Image& banner = UiElements::Box("AdvertBanner", canvas, strip, kBannerColor, true);
    UiElements::Label("AdvertBannerText", banner.transform(), UiElements::Fill(), "Banner advert", 56.0f);
    Button& tap = banner.gameObject().AddComponent<Button>();
    tap.onClick.AddListener([&owner] { owner.Click(); });
    owner.banner = Ref<GameObject>(&banner.gameObject());
    banner.gameObject().SetActive(false);
}

}  // namespace

AdvertCard& AdvertCardContent::Build() {
    GameObject& root = GameObject::Create("AdvertCanvas");
    Canvas& screen = root.AddComponent<Canvas>();
    screen.sortOrder = kSortOrder;
    screen.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    // Must exist before the two builders run, as they store references in it and capture it in
    // their listeners.
    AdvertCard& owner = root.AddComponent<AdvertCard>();
    BuildBanner(owner, root.transform());
    BuildCard(owner, root.transform());  // drawn after the banner: a full-screen advert covers it too
    return owner;
}

}  // namespace pelmora
