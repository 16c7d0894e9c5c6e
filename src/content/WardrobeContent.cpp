// Greybox look like the other panels: a card over a dimmed screen, the type buttons as cards of their
// own, four to a page.
#include "content/WardrobeContent.h"

#include "content/CharacterRenderContent.h"
#include "content/UiElements.h"
#include "flow/GirlType.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/WardrobeUIManager.h"

#include <string>

namespace pelmora {
namespace {

constexpr Color kInk = Color::FromBytes(40, 36, 60);
constexpr Color kPink = Color::FromBytes(236, 92, 150);
constexpr Color kDim = Color::FromBytes(20, 16, 40, 170);
constexpr Color kCard = Color::FromBytes(252, 246, 250);
constexpr Color kStage = Color::FromBytes(255, 226, 238);
constexpr float kPageWidth = 1080.0f;
constexpr float kSlotWidth = 250.0f;
constexpr float kCloseCorner = 235.0f;  // from the card's right edge: the X and a gap

// The screen shows before it pops in, and hides once it has shrunk away unless it was reopened meanwhile.
void RegisterTweens(WardrobeUIManager& manager, GameObject& screen, Transform& card) {
    // The tween builders run long after this call, when the screen may be gone, so they hold
    // references that can be tested instead of plain pointers.
    Ref<GameObject> shown(&screen);
    Ref<GameObject> target(&card.gameObject());
    Ref<WardrobeUIManager> owner(&manager);
    TweenManager& tweens = TweenManager::Instance();
    tweens.Register(WardrobeUIManager::WARDROBE_OPEN, manager, [shown, target]() -> TweenPtr {
        if (!shown || !target) return nullptr;
        shown->SetActive(true);
        // Opening sets the start scale itself, because closing leaves the card at 0.
        target->transform().SetLocalScale(Vector3(0.6f));
        return Tweens::DOScale(target->transform(), 1.0f, 0.3f)->SetEase(Ease::OutBack);
    });
    // The screen has to stay active while the card shrinks, so hiding waits for the end of the
    // tween. The open flag is read at that moment, not when closing began.
    tweens.Register(WardrobeUIManager::WARDROBE_CLOSE, manager, [shown, target, owner]() -> TweenPtr {
        if (!shown || !target) return nullptr;
        return Tweens::DOScale(target->transform(), 0.0f, 0.2f)
            ->SetEase(Ease::InBack)
            ->OnComplete([shown, owner] {
                if (shown && owner && !owner->isWardrobeOpen) shown->SetActive(false);
            });
    });
}

// One type button: a card, the type's icon on it, the overlay that darkens a locked type, and its name
// under the card.
void AddTypeButton(WardrobeUIManager& manager, Transform& page, int index, int slot) {
    const float x = (static_cast<float>(slot) - 1.5f) * kSlotWidth;
    Image& card = UiElements::Box("WardrobeTypeButton" + std::to_string(index), page,
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, 30}, {200, 200}}, Color::White(), true);
    Button& button = card.gameObject().AddComponent<Button>();
    button.disabledColor = Color::White();  // the overlay shows a locked type, not the button's tint
    Image& icon = UiElements::Box("WardrobeIcon" + std::to_string(index), card.transform(),
                                  {{0, 0}, {1, 1}, {0, 0}, {-24, -24}}, Color::White());
    Image& fill = UiElements::Box("WardrobeFill" + std::to_string(index), card.transform(),
                                  {{0, 0}, {1, 1}, {0, 0}, {-24, -24}}, Color::Clear());
    manager.wardrobeButtons.emplace_back(button);
    manager.imageIcon.emplace_back(icon);
    manager.imageFills.emplace_back(fill);
    manager.buttonNames.emplace_back(UiElements::Label("WardrobeName" + std::to_string(index), page,
                                                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, -107}, {240, 50}}, "",
                                                       34.0f, kInk));
}

// The strip of pages across the whole canvas width, so the next page waits just off the screen.
void BuildStrip(WardrobeUIManager& manager, Transform& card) {
    RectTransform& view =
        UiElements::Rect("WardrobeScroll", card, {{0.5f, 0}, {0.5f, 0}, {0, 230}, {kPageWidth, 280}});
    const int types = static_cast<int>(kGirlTypeCount);
    const int pages = WardrobeContent::PageCount(types);
    RectTransform& content = UiElements::Rect("WardrobeScrollContent", view.transform(),
                                              {{0, 0}, {0, 1}, {0, 0}, {kPageWidth * pages, 0}});
    content.SetPivot({0.0f, 0.5f});
    for (int p = 0; p < pages; ++p) {
        RectTransform& page = UiElements::Rect("WardrobePage" + std::to_string(p), content.transform(),
                                               {{0, 0}, {0, 1}, {kPageWidth * p, 0}, {kPageWidth, 0}});
        page.SetPivot({0.0f, 0.5f});
        // A page catches the pointer between its buttons too, so a swipe there scrolls.
        page.gameObject().AddComponent<Image>().color = Color::Clear();
        for (int slot = 0; slot < WardrobeContent::kButtonsPerPage; ++slot) {
            const int index = p * WardrobeContent::kButtonsPerPage + slot;
            if (index < types) AddTypeButton(manager, page.transform(), index, slot);
        }
    }
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content = Ref<RectTransform>(content);
    manager.pagedScrollView = Ref<ScrollRect>(scroll);
}

void BuildCard(WardrobeUIManager& manager, Transform& card) {
    // Between side margins as wide as the X's corner, so the title never reaches the X.
    UiElements::Label("WardrobeTitle", card, {{0, 1}, {1, 1}, {0, -110}, {-2 * kCloseCorner, 130}},
                      "WARDROBE", 96.0f, kPink)
        .wrap = false;  // one line, shrunk to the width between the margins
    UiElements::Box("WardrobeStage", card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 230}, {860, 860}}, kStage);
    CharacterRenderContent::BuildRenderImage(card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 230}, {860, 860}});
    manager.packName = Ref<Text>(UiElements::Label(
        "WardrobePackName", card, {{0.5f, 0}, {0.5f, 0}, {0, 660}, {860, 100}}, "", 72.0f, kInk));
    GameObject& slider =
        CharacterRenderContent::BuildEraSlider(card, {{0.5f, 0}, {0.5f, 0}, {0, 470}, {860, 60}});
    manager.eraSlider = Ref<Slider>(slider.GetComponent<Slider>());
    // Whole eras: each has an equal stretch of the track, the first and last ones its two ends.
    manager.eraSlider->SetWholeNumbers(true);
    WardrobeUIManager* owner = &manager;
    manager.eraSlider->onValueChanged.AddListener([owner](float) { owner->OnSliderValueChange(); });
    UiElements::Label("WardrobeEraLabel", card, {{0.5f, 0}, {0.5f, 0}, {0, 545}, {860, 60}}, "AGE", 48.0f,
                      kInk);
    BuildStrip(manager, card);
    Button& close = UiElements::TextButton(WardrobeContent::kCloseButton, card,
                                           {{1, 1}, {1, 1}, {-130, -110}, {180, 130}}, "X", kInk);
    static_assert(130 + 180 / 2 + 15 <= kCloseCorner, "the title's margin clears the X");
    close.onClick.AddListener([owner] { owner->CloseWardrobeUI(); });
}

// At the menu's left edge, clear of the middle of the screen where a tap starts the run.
void BuildMenuButton(UIManager& ui, WardrobeUIManager& manager) {
    // A UI without a main menu panel gets no open button; the rest of the wardrobe is still built.
    auto it = ui.UIPanelsDictionary.find(PanelNames::MainMenu);
    GameObject* menu = it == ui.UIPanelsDictionary.end() ? nullptr : it->second.UIPanel.Get();
    if (!menu) return;
    // Anchored to the left edge, the button spans x = 10 to 440: 225 - 215 and 225 + 215.
    Button& open = UiElements::TextButton(WardrobeContent::kOpenButton, menu->transform(),
                                          {{0, 0.5f}, {0, 0.5f}, {225, 0}, {430, 130}}, "WARDROBE", kInk);
    WardrobeUIManager* owner = &manager;
    open.onClick.AddListener([owner] { owner->OpenWardrobeUI(); });
}

}  // namespace

// The manager sits on the holder, which stays active, and not on the screen, which is switched off
// while closed. It is created first because the build steps after it fill its lists and
// references.
WardrobeUIManager& WardrobeContent::Build(UIManager& ui) {
    RectTransform& holder = UiElements::Rect("Wardrobe", ui.transform(), UiElements::Fill());
    WardrobeUIManager& manager = holder.gameObject().AddComponent<WardrobeUIManager>();
    GameObject& screen =
        UiElements::Rect("WardrobeScreen", holder.transform(), UiElements::Fill()).gameObject();
    // Hidden until the WARDROBE_OPEN tween activates it.
    screen.SetActive(false);
    UiElements::Box("WardrobeDim", screen.transform(), UiElements::Fill(), kDim,
                    true);  // no run starts behind it
    // Drawn over the dimming, with 20 units free at the sides and 40 at top and bottom. It catches
    // the pointer too, so presses between its controls stop here.
    Image& card = UiElements::Box("WardrobeCard", screen.transform(), {{0, 0}, {1, 1}, {0, 0}, {-40, -80}},
                                  kCard, true);
    BuildCard(manager, card.transform());
    // The card alone is scaled, while the whole screen is shown and hidden, so the dimming does
    // not shrink with it.
    RegisterTweens(manager, screen, card.transform());
    BuildMenuButton(ui, manager);
    return manager;
}

}  // namespace pelmora
