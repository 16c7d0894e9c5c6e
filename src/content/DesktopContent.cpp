#include "content/DesktopContent.h"

#include "content/AdvertCardContent.h"
#include "content/UiElements.h"
#include "content/WardrobeContent.h"
#include "flow/PauseManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/DesktopControls.h"

namespace pelmora {
namespace {

// Above the advert card: an advert that was up when the window lost focus waits under the card.
constexpr int kSortOrder = 110;

const Color kDimColor{0.02f, 0.02f, 0.06f, 0.78f};
const Color kPanelColor{0.16f, 0.17f, 0.26f, 0.96f};
const Color kHintColor{0.82f, 0.84f, 0.92f, 1.0f};

void BuildPauseCard() {
    GameObject& root = GameObject::Create("PauseCanvas");
    Canvas& screen = root.AddComponent<Canvas>();
    screen.sortOrder = kSortOrder;
    screen.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    PauseManager& manager = root.AddComponent<PauseManager>();
    // The whole card is the button: a tap anywhere resumes, and nothing under it sees the tap.
    Image& card = UiElements::Box("PauseCard", root.transform(), UiElements::Fill(), kDimColor, true);
    Button& resume = card.gameObject().AddComponent<Button>();
    resume.onClick.AddListener([&manager] { manager.Resume(); });
    const UiPlace middle{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 460.0f}};
    Image& panel = UiElements::Box("PausePanel", card.transform(), middle, kPanelColor);
    const UiPlace top{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 80.0f}, {820.0f, 180.0f}};
    manager.title = Ref<Text>(
        &UiElements::Label("PauseTitle", panel.transform(), top, std::string(PauseManager::PAUSED), 110.0f));
    const UiPlace bottom{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -110.0f}, {820.0f, 120.0f}};
    UiElements::Label("PauseHint", panel.transform(), bottom, "Tap to resume", 64.0f, kHintColor);
    manager.card = Ref<GameObject>(&card.gameObject());
    card.gameObject().SetActive(false);
}

}  // namespace

void DesktopContent::Build() {
    BuildScope build(Engine::Current());
    BuildPauseCard();
    DesktopControls& controls = GameObject::Create("DesktopControls").AddComponent<DesktopControls>();
    controls.closeButtonNames = {WardrobeContent::kCloseButton, AdvertCardContent::kCloseButton};
}

}  // namespace pelmora
