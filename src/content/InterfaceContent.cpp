// Greybox look: flat colours, large readable labels, one accent colour per panel.
#include "content/InterfaceContent.h"

#include "age/TimeCanvasManager.h"
#include "content/StateReport.h"
#include "content/CanvasWidthScaler.h"
#include "content/CharacterRenderContent.h"
#include "content/ToastView.h"
#include "content/UiElements.h"
#include "content/WardrobeContent.h"
#include "flow/GameManager.h"
#include "flow/Tag.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/IncrementalManager.h"
#include "progression/ProgressionManager.h"
#include "ui/ClaimPackRenderManager.h"
#include "ui/MultiplierBand.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <memory>
#include <string>

namespace pelmora {
namespace {

// Builds the game's interface in code: panels, counters, pack bar, toast, curtain and a separate
// canvas for the year bar. Build puts a UIManager on the root canvas; the builders then create
// their objects and store references to them in that manager's fields. Panels go into
// UIPanelsDictionary and animations are registered with the TweenManager as factories, so both can
// be reached by name. Taps travel the other way, from button listeners into the UIManager or, for
// a retry, the GameManager. Build order is also drawing order: a later sibling covers an earlier
// one.
constexpr Color kInk = Color::FromBytes(40, 36, 60);
constexpr Color kPink = Color::FromBytes(236, 92, 150);
constexpr Color kAmber = Color::FromBytes(214, 132, 16);
// The fourth byte is opacity: 170 of 255 lets about a third of the background through. It dims the
// whole screen behind the win, lose and claim cards, and is also the plate under the menu's hint.
constexpr Color kDim = Color::FromBytes(20, 16, 40, 170);
constexpr Color kCard = Color::FromBytes(252, 246, 250);
constexpr Color kRed = Color::FromBytes(222, 72, 72);
constexpr Color kMuted = Color::FromBytes(110, 100, 130);
constexpr Color kShadow = Color::FromBytes(40, 36, 60, 110);

// The coin picture of the counter, the payout and the amounts (drawn by tools/pictures).
const TextureRef kCoinPicture{"UI/Coin"};
// Marks the choices tied to a video: the rewarded claim button, the pack's GET IT button and the
// second price icon of the upgrade buttons.
const TextureRef kVideoPicture{"UI/Video"};
const TextureRef kYearPicture{"ProgressMainSprites/Princess"};

// A number on one line that shrinks rather than wraps, so its widest value still fits its box.
Text& Amount(const std::string& name, Transform& parent, const UiPlace& place, float fontSize, Color color) {
    Text& label = UiElements::Label(name, parent, place, "0", fontSize, color);
    label.wrap = false;
    return label;
}

// A card that pops in from a smaller size, and pops out to nothing, under the two ids.
void RegisterPop(Object& owner, Transform& card, const char* openId, const char* closeId) {
    // The factories below run whenever their tween is started, long after this function has
    // returned. Each therefore tests its reference first and yields no tween if the card is gone.
    Ref<GameObject> target(&card.gameObject());
    TweenManager& tweens = TweenManager::Instance();
    tweens.Register(openId, owner, [target]() -> TweenPtr {
        if (!target) return nullptr;
        // Set inside the factory so that every opening starts alike: a close leaves the card at
        // scale 0, and the next open must still begin at 0.6. OutBack then runs slightly past 1
        // before settling, which makes the pop.
        target->transform().SetLocalScale(Vector3(0.6f));
        return Tweens::DOScale(target->transform(), 1.0f, 0.35f)->SetEase(Ease::OutBack);
    });
    // Only the scale changes here. The object stays active at scale 0, unlike in RegisterShowHide,
    // where the end of the close also deactivates the holder.
    tweens.Register(closeId, owner, [target]() -> TweenPtr {
        if (!target) return nullptr;
        return Tweens::DOScale(target->transform(), 0.0f, 0.25f)->SetEase(Ease::InBack);
    });
}

// A full-canvas parent for one panel, created inactive so that nothing shows while the interface
// is being built. Each caller enters it in UIPanelsDictionary under its PanelNames key, which is
// how the panel is found again to be shown.
GameObject& PanelRoot(const char* name, Transform& canvas) {
    GameObject& root = UiElements::Rect(name, canvas, UiElements::Fill()).gameObject();
    root.SetActive(false);
    return root;
}

void BuildHud(UIManager& ui, Transform& canvas) {
    // Anchored to the top right corner, so the position counts from there: a centre 230 to the
    // left with a width of 400 leaves a 30 unit margin at the edge.
    Image& pill = UiElements::Box("CoinPill", canvas, {{1, 1}, {1, 1}, {-230, -110}, {400, 110}}, kInk);
    Image& coin = UiElements::Box("CoinIcon", pill.transform(), {{0, 0.5f}, {0, 0.5f}, {55, 0}, {84, 84}},
                                  Color::White());
    coin.picture = kCoinPicture;
    coin.gameObject().SetTag(Tag::DOLLAR_UI);
    // Stretched over the pill, then narrowed and shifted to clear the coin. In the 400 wide pill
    // the text gets 400 - 150 = 250 units around x = 245, so it runs from 120 to 370, while the
    // coin ends at 55 + 42 = 97.
    ui.coinText =
        &Amount("CoinText", pill.transform(), {{0, 0}, {1, 1}, {45, 0}, {-150, -10}}, 64.0f, Color::White());
    // The end point of the flying dollars is the coin picture itself, not the pill, so they land
    // on the icon that also carries the DOLLAR_UI tag.
    ui.dollarTarget = coin.gameObject().GetComponent<RectTransform>();
    Image& levelPill =
        UiElements::Box("LevelPill", canvas, {{0.5f, 1}, {0.5f, 1}, {-160, -110}, {420, 110}}, kInk);
    ui.levelText = &Amount("LevelText", levelPill.transform(), {{0, 0}, {1, 1}, {0, 0}, {-30, -10}}, 64.0f,
                           Color::White());
    // The whole pill is punched, and the coin and number move with it as its children. A punch
    // springs back to the scale it started from, so this factory sets no start scale as
    // RegisterPop does.
    Ref<GameObject> pillRef(&pill.gameObject());
    TweenManager::Instance().Register(UIManager::COIN_INCREASE, ui, [pillRef]() -> TweenPtr {
        if (!pillRef) return nullptr;
        return Tweens::DOPunchScale(pillRef->transform(), Vector3(0.15f), 0.3f);
    });
}

// Declared ahead because BuildMainMenu calls both, while their definitions stand further down
// beside the helpers they use.
void BuildUpgradeButtons(UIManager& ui, Transform& menu);
void BuildSettingsButtons(UIManager& ui, Transform& menu);

void BuildMainMenu(UIManager& ui, Transform& canvas) {
    GameObject& root = PanelRoot("MainMenu", canvas);
    // An opaque plate under the title keeps it readable over the road; it sits below the fork's door
    // signs, which the player reads before the tap.
    Image& plate = UiElements::Box("TitleBacking", root.transform(),
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {640, 170}}, kCard);
    UiElements::Label("TitleShadow", plate.transform(), {{0, 0}, {1, 1}, {5, -5}, {-40, -20}}, "PELMORA",
                      110.0f, kShadow);
    UiElements::Label("Title", plate.transform(), {{0, 0}, {1, 1}, {0, 0}, {-40, -20}}, "PELMORA", 110.0f,
                      kPink);
    Image& tap =
        UiElements::Box("TapToPlay", root.transform(), {{0.5f, 0}, {0.5f, 0}, {0, 330}, {760, 150}}, kPink);
    UiElements::Label("TapToPlayText", tap.transform(), UiElements::Fill(), "TAP TO PLAY", 90.0f);
    Image& hint =
        UiElements::Box("Hint", root.transform(), {{0.5f, 0}, {0.5f, 0}, {0, 180}, {960, 90}}, kDim);
    UiElements::Label("HintText", hint.transform(), UiElements::Fill(),
                      "Drag to steer through the doors and gates", 44.0f);
    BuildUpgradeButtons(ui, root.transform());
    BuildSettingsButtons(ui, root.transform());
    ui.UIPanelsDictionary[PanelNames::MainMenu] = {&root, {}};
}

void BuildInGame(UIManager& ui, Transform& canvas) {
    GameObject& root = PanelRoot("InGame", canvas);
    UiElements::Label("Steer", root.transform(), {{0.5f, 0}, {0.5f, 0}, {0, 200}, {1000, 80}},
                      "Drag to steer", 44.0f, kInk);
    ui.UIPanelsDictionary[PanelNames::InGame] = {&root, {}};
}

// The higher the multiplier, the warmer its band.
Color BandColor(int multiplier) {
    if (multiplier >= 5) return kPink;
    return multiplier >= 3 ? kAmber : kMuted;
}

// The mini-game strip: bands drawn where a needle of the manager's amplitude reads them, the needle on a
// track stretched so that its anchored x is the value the manager compares with the band borders.
void BuildMultiplierStrip(UIManager& ui, Transform& card) {
    constexpr float kStripWidth = 720.0f;
    const float scale = kStripWidth / (2.0f * ui.uiMultiplierIndicatorRighMostPosition);
    RectTransform& strip =
        UiElements::Rect("UIMultiplier", card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {kStripWidth, 110}});
    const float edge = ui.uiMultiplierIndicatorRighMostPosition;
    for (const MultiplierBand& band : kMultiplierBands) {
        const float from = std::max(band.from, -edge);
        const float to = std::min(band.to, edge);
        const std::string label = "x" + std::to_string(band.multiplier);
        const UiPlace place{
            {0.5f, 0.5f}, {0.5f, 0.5f}, {(from + to) * 0.5f * scale, 0}, {(to - from) * scale - 6.0f, 110}};
        Image& box = UiElements::Box("Band" + label, strip.transform(), place, BandColor(band.multiplier));
        UiElements::Label("BandText", box.transform(), UiElements::Fill(), label, 56.0f);
    }
    RectTransform& track = UiElements::Rect("NeedleTrack", strip.transform(), UiElements::Fill());
    track.transform().SetLocalScale(Vector3(scale, 1.0f, 1.0f));
    track.SetSizeDelta({-kStripWidth + kStripWidth / scale, 0});
    Image& needle =
        UiElements::Box("Needle", track.transform(), {{0.5f, 0}, {0.5f, 1}, {0, 0}, {16 / scale, 40}}, kInk);
    ui.uiMultiplierIndicator = needle.gameObject().GetComponent<RectTransform>();
    ui.UIMultiplier = &strip.gameObject();
    Image& badge = UiElements::Box("Rewarded3XIndicator", card,
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {260, 110}}, kAmber);
    UiElements::Label("Rewarded3XText", badge.transform(), UiElements::Fill(), "x3", 80.0f);
    ui.rewarded3XIndicator = &badge.gameObject();
}

// A pressable box with an icon on its left and a label beside it.
Button& IconButton(const std::string& name, Transform& parent, const UiPlace& place, Color color,
                   const TextureRef& icon) {
    // The last argument makes the box take taps, which its Button depends on. The icon is centred
    // 80 units from the left edge and is 100 wide, so it fills x from 30 to 130, and a label added
    // by the caller should start no further left than 130.
    Image& box = UiElements::Box(name, parent, place, color, true);
    Image& picture = UiElements::Box(name + "Icon", box.transform(),
                                     {{0, 0.5f}, {0, 0.5f}, {80, 0}, {100, 100}}, Color::White());
    picture.picture = icon;
    return box.gameObject().AddComponent<Button>();
}

void BuildClaimButtons(UIManager& ui, Transform& card) {
    Button& rewarded = IconButton("NextLevelRewardedButton", card,
                                  {{0.5f, 0}, {0.5f, 0}, {0, 330}, {720, 180}}, kPink, kVideoPicture);
    ui.rewardedClaimButton = &rewarded;
    ui.rewardedCoins = &Amount("RewardedCoins", rewarded.transform(), {{0, 0}, {1, 1}, {50, 0}, {-160, -30}},
                               90.0f, Color::White());
    Button& plain = UiElements::TextButton("NextLevelSimpleButton", card,
                                           {{0.5f, 0}, {0.5f, 0}, {0, 130}, {480, 130}}, "CLAIM", kMuted);
    UIManager* manager = &ui;
    rewarded.onClick.AddListener([manager] { manager->NextLevelRewardedClicked(); });
    plain.onClick.AddListener([manager] { manager->NextLevelSimpleClicked(); });
}

void BuildGameWin(UIManager& ui, Transform& canvas) {
    GameObject& root = PanelRoot("GameWin", canvas);
    UiElements::Box("Dim", root.transform(), UiElements::Fill(), kDim, true);
    Image& card = UiElements::Box("WinCard", root.transform(),
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -150}, {900, 1080}}, kCard);
    Text& title =
        UiElements::Label("WinTitle", card.transform(), {{0.5f, 1}, {0.5f, 1}, {0, -100}, {860, 140}},
                          "LEVEL COMPLETE!", 96.0f, kPink);
    Text& earned =
        UiElements::Label("NormalWonLabel", card.transform(), {{0.5f, 1}, {0.5f, 1}, {0, -210}, {800, 60}},
                          "COINS EARNED", 48.0f, kMuted);
    ui.normalWonCoins = &Amount("NormalWonCoins", card.transform(),
                                {{0.5f, 1}, {0.5f, 1}, {0, -300}, {800, 120}}, 110.0f, kInk);
    for (Text* text : {&title, &earned, ui.normalWonCoins.Get()})
        ui.payoutClearOf.emplace_back(text->gameObject().GetComponent<RectTransform>());
    BuildMultiplierStrip(ui, card.transform());
    BuildClaimButtons(ui, card.transform());
    ui.normalWonCoins->icons = {kCoinPicture};
    ui.rewardedCoins->icons = {kCoinPicture};
    ui.gameWonCanvasRect = root.GetComponent<RectTransform>();
    RegisterPop(ui, card.transform(), UIManager::GAME_WON_OPEN, UIManager::GAME_WON_CLOSE);
    UIManager* manager = &ui;
    ui.UIPanelsDictionary[PanelNames::GameWin] = {&root, {[manager] { manager->SetupGameWon(); }}};
}

void BuildGameLose(UIManager& ui, Transform& canvas) {
    GameObject& root = PanelRoot("GameLose", canvas);
    UiElements::Box("Dim", root.transform(), UiElements::Fill(), kDim, true);
    Image& card = UiElements::Box("LoseCard", root.transform(),
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {900, 800}}, kCard);
    UiElements::Label("LoseTitle", card.transform(), {{0.5f, 1}, {0.5f, 1}, {0, -130}, {860, 160}},
                      "LEVEL FAILED", 96.0f, kRed);
    UiElements::Label("LoseHint", card.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {820, 120}},
                      "Try the level again from the start", 48.0f, kInk);
    Button& retry = UiElements::TextButton("RetryButton", card.transform(),
                                           {{0.5f, 0}, {0.5f, 0}, {0, 170}, {560, 170}}, "RETRY", kPink);
    // The GameManager is looked up at the moment of the tap, not while building, so it may be
    // created after the interface. With no instance, the tap does nothing.
    retry.onClick.AddListener([] {
        if (GameManager::Instance) GameManager::Instance->RetryLevel();
    });
    RegisterPop(ui, card.transform(), UIManager::GAME_LOSE_OPEN, UIManager::GAME_LOSE_CLOSE);
    ui.UIPanelsDictionary[PanelNames::GameLose] = {&root, {}};
}

// An opaque backdrop that takes taps, so the panels beneath can be neither seen nor pressed. No
// pop is registered for it: it appears and disappears at full size.
void BuildLoadingScreen(UIManager& ui, Transform& canvas) {
    GameObject& root = PanelRoot("LoadingScreen", canvas);
    UiElements::Box("Backdrop", root.transform(), UiElements::Fill(), kPink, true);
    UiElements::Label("LoadingTitle", root.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1000, 200}},
                      "PELMORA", 150.0f);
    UiElements::Label("LoadingText", root.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {1000, 100}},
                      "Loading...", 60.0f);
    UIManager* manager = &ui;
    ui.UIPanelsDictionary[PanelNames::LoadingScreen] = {&root, {[manager] { manager->SetupLoading(); }}};
}

// A holder that is closed (inactive) until the open id pops it in; the close id pops it out and closes it.
// A closing panel lets the pointer through at once: a tap during its shrink reaches what lies behind.
void RegisterShowHide(Object& owner, GameObject& holder, Transform& card, const char* openId,
                      const char* closeId) {
    holder.SetActive(false);
    Ref<GameObject> root(&holder);
    Ref<GameObject> target(&card.gameObject());
    // The group sits on the holder rather than the card, so one switch covers everything under the
    // holder, a full-screen dimmer included.
    Ref<CanvasGroup> gate(holder.AddComponent<CanvasGroup>());
    TweenManager& tweens = TweenManager::Instance();
    tweens.Register(openId, owner, [root, target, gate]() -> TweenPtr {
        if (!root || !target) return nullptr;
        // The holder is activated first, since a card under an inactive parent would not be seen
        // growing. Raycasts are switched back on because an earlier close left them off; without
        // this a reopened panel would ignore its buttons.
        root->SetActive(true);
        if (gate) gate->blocksRaycasts = true;
        target->transform().SetLocalScale(Vector3(0.6f));
        return Tweens::DOScale(target->transform(), 1.0f, 0.35f)->SetEase(Ease::OutBack);
    });
    tweens.Register(closeId, owner, [root, target, gate]() -> TweenPtr {
        if (!root || !target) return nullptr;
        if (gate) gate->blocksRaycasts = false;
        // Deactivation waits for the shrink to end, otherwise the panel would vanish at once. The
        // holder is tested again there because it may be destroyed during the quarter second that
        // the tween runs.
        return Tweens::DOScale(target->transform(), 0.0f, 0.25f)->SetEase(Ease::InBack)->OnComplete([root] {
            if (root) root->SetActive(false);
        });
    });
}

// The pack bar: the pack's silhouette, its picture revealed from the left as the pack fills, the percent.
void BuildProgression(UIManager& ui, Transform& canvas) {
    RectTransform& holder =
        UiElements::Rect("ProgressionBar", canvas, {{0.5f, 1}, {0.5f, 1}, {0, -330}, {620, 280}});
    Image& card = UiElements::Box("ProgressionCard", holder.transform(), UiElements::Fill(), kCard);
    // One place is shared by the outline, the silhouette and the fill, which lie on top of each
    // other in that order, so a change here keeps them aligned. The picture covers x from 30 to
    // 270 of the 620 wide card, and the texts on the right begin at 285.
    const UiPlace picture{{0, 0.5f}, {0, 0.5f}, {150, 0}, {240, 240}};
    ui.progressionOutlineImage =
        &UiElements::Box("ProgressionOutline", card.transform(), picture, Color::White());
    ui.progressionDisabledImage =
        &UiElements::Box("ProgressionDisabled", card.transform(), picture, Color::FromBytes(60, 50, 80, 120));
    Image& fill = UiElements::Box("ProgressionFill", card.transform(), picture, Color::White());
    // Filled draws only the fillAmount share of the picture, so the silhouette below stays visible
    // in the part not yet earned.
    fill.type = Image::Type::Filled;
    ui.progressionImage = &fill;
    UiElements::Label("ProgressionTitle", card.transform(), {{1, 0.5f}, {1, 0.5f}, {-175, 60}, {320, 70}},
                      "NEW OUTFIT", 48.0f, kMuted);
    ui.progressionText = &Amount("ProgressionText", card.transform(),
                                 {{1, 0.5f}, {1, 0.5f}, {-175, -40}, {320, 130}}, 110.0f, kPink);
    RegisterShowHide(ui, holder.gameObject(), card.transform(), UIManager::PROGRESSION_OPEN,
                     UIManager::PROGRESSION_CLOSE);
}

// The same layout as the win card's two buttons, with a fixed text instead of an amount. Accepting
// and declining go to separate methods of the manager, which decides what each one does to the
// pack.
void BuildClaimButtonsOfPack(UIManager& ui, Transform& card) {
    Button& get = IconButton("UnlockedProgressNextButton", card, {{0.5f, 0}, {0.5f, 0}, {0, 330}, {720, 180}},
                             kPink, kVideoPicture);
    UiElements::Label("UnlockedProgressNextText", get.transform(), {{0, 0}, {1, 1}, {50, 0}, {-160, -30}},
                      "GET IT", 90.0f);
    Button& skip = UiElements::TextButton("UnlockedProgressSimpleNextButton", card,
                                          {{0.5f, 0}, {0.5f, 0}, {0, 130}, {480, 130}}, "NO THANKS", kMuted);
    UIManager* manager = &ui;
    get.onClick.AddListener([manager] { manager->UnlockedProgressNextButtonClicked(); });
    skip.onClick.AddListener([manager] { manager->UnlockedProgressSimpleNextButtonClicked(); });
}

// The claim panel: over everything but the heads-up texts; its slot shows the pack's pictures.
void BuildProgressionClaimPanel(UIManager& ui, Transform& canvas) {
    RectTransform& holder = UiElements::Rect("ProgressionClaimPanel", canvas, UiElements::Fill());
    UiElements::Box("Dim", holder.transform(), UiElements::Fill(), kDim, true);
    Image& card = UiElements::Box("ClaimCard", holder.transform(),
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -150}, {900, 1180}}, kCard);
    UiElements::Label("ClaimTitle", card.transform(), {{0.5f, 1}, {0.5f, 1}, {0, -90}, {860, 120}},
                      "NEW OUTFIT UNLOCKED!", 80.0f, kPink);
    ui.claimPackRenderManager = &CharacterRenderContent::BuildClaimPackRender(
        card.transform(), {{0.5f, 1}, {0.5f, 1}, {0, -400}, {560, 500}});
    const UiPlace badge{{0, 1}, {0, 1}, {90, -330}, {150, 150}};  // the pack's picture beside the render
    ui.claimOutlineImage = &UiElements::Box("ClaimOutline", card.transform(), badge, Color::White());
    ui.claimImage = &UiElements::Box("ClaimImage", card.transform(), badge, Color::White());
    ui.claimPackName = &UiElements::Label("ClaimPackName", card.transform(),
                                          {{0.5f, 1}, {0.5f, 1}, {0, -705}, {820, 90}}, "", 80.0f, kInk);
    BuildClaimButtonsOfPack(ui, card.transform());
    RegisterShowHide(ui, holder.gameObject(), card.transform(), UIManager::UNLOCKED_OPEN,
                     UIManager::UNLOCKED_CLOSE);
}

// References to the manager's own fields, so that BuildUpgradeButton can fill either button's set
// without knowing which one it is. Callers initialise it by position, and several neighbours have
// the same type: swapping dollar and play, or price and level, would still compile but would
// connect the wrong parts.
struct UpgradeParts {
    Ref<Button>& button;
    Ref<Image>& image;
    Ref<Image>& dollar;
    Ref<Image>& play;
    Ref<Text>& name;
    Ref<Text>& price;
    Ref<Text>& level;
};

// One upgrade button: its name across the top, its picture and level, then the price with a coin or a
// video icon.
void BuildUpgradeButton(const std::string& objectName, Transform& parent, float x, const char* title,
                        const TextureRef& picture, const UpgradeParts& parts) {
    // x counts from the middle of the menu's bottom edge. At -340 and 340, with a width of 360,
    // the two buttons leave 320 units free between them.
    Image& box =
        UiElements::Box(objectName, parent, {{0.5f, 0}, {0.5f, 0}, {x, 620}, {360, 300}}, kInk, true);
    Button& button = box.gameObject().AddComponent<Button>();
    button.disabledColor = Color::FromBytes(170, 170, 170);  // opaque: grey text stays readable over the road
    parts.button = &button;
    parts.name = &UiElements::Label(objectName + "Name", box.transform(),
                                    {{0, 1}, {1, 1}, {0, -45}, {-30, 70}}, title, 48.0f);
    Image& image = UiElements::Box(objectName + "Image", box.transform(),
                                   {{0, 0.5f}, {0, 0.5f}, {65, 10}, {90, 90}}, Color::White());
    image.picture = picture;
    parts.image = &image;
    parts.level = &UiElements::Label(objectName + "Level", box.transform(),
                                     {{0, 0.5f}, {1, 0.5f}, {55, 10}, {-140, 60}}, "level 1", 44.0f);
    // The coin and the video icon occupy the same spot and only one is meant to show. The button
    // starts with the coin, as the play image is disabled below; whoever changes how the upgrade
    // is paid for has to switch both.
    const UiPlace icon{{0, 0}, {0, 0}, {65, 60}, {70, 70}};
    Image& dollar = UiElements::Box(objectName + "Dollar", box.transform(), icon, Color::White());
    dollar.picture = kCoinPicture;
    parts.dollar = &dollar;
    Image& play = UiElements::Box(objectName + "Play", box.transform(), icon, Color::White());
    play.picture = kVideoPicture;
    play.SetEnabled(false);
    parts.play = &play;
    parts.price = &Amount(objectName + "Price", box.transform(), {{0, 0}, {1, 0}, {55, 60}, {-140, 80}},
                          64.0f, Color::White());
}

void BuildUpgradeButtons(UIManager& ui, Transform& menu) {
    BuildUpgradeButton("IncrementalYearButton", menu, -340, "START AGE", kYearPicture,
                       {ui.incrementalYearButton, ui.incrementalYearImage, ui.incremental_Year_DollarImage,
                        ui.incremental_Year_PlayImage, ui.incrementalYearName, ui.incrementalYearPriceText,
                        ui.incrementalYearLevelText});
    BuildUpgradeButton(
        "IncrementalDudeIncomeButton", menu, 340, "INCOME", kCoinPicture,
        {ui.incrementalDudeIncomeButton, ui.incrementalIncomeImage, ui.incremental_Income_DollarImage,
         ui.incremental_Income_PlayImage, ui.incrementalIncomeText, ui.incrementalDudeIncomePriceText,
         ui.incrementalDudeIncomeLevelText});
}

void BuildSettingsButtons(UIManager& ui, Transform& menu) {
    // The manager receives both pictures for each setting and the image to show them on. No
    // picture is chosen here, because the right one depends on whether the setting is on or off.
    ui.VibrationOn = {"UI/VibrationOn"};
    ui.VibrationOff = {"UI/VibrationOff"};
    ui.SoundOn = {"UI/SoundOn"};
    ui.SoundOff = {"UI/SoundOff"};
    Image& sound =
        UiElements::Box("SoundButton", menu, {{0, 1}, {0, 1}, {85, -110}, {130, 130}}, Color::White(), true);
    Image& vibration = UiElements::Box("VibrationButton", menu, {{0, 1}, {0, 1}, {85, -250}, {130, 130}},
                                       Color::White(), true);
    ui.Sound = &sound;
    ui.Vibration = &vibration;
    UIManager* manager = &ui;
    sound.gameObject().AddComponent<Button>().onClick.AddListener([manager] { manager->ToggleSound(); });
    vibration.gameObject().AddComponent<Button>().onClick.AddListener(
        [manager] { manager->ToggleVibration(); });
}

// A two-state machine that serves as the toast's timer. The Toast trigger leads from Hidden to the
// shown state, which falls back by itself. Transitions name their target state, so Hidden can
// point to the shown state before that is added.
std::shared_ptr<AnimatorController> ToastController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Toast";
    controller->AddParameter("Toast", AnimatorParameterType::Trigger);
    AnimatorLayer& layer = controller->AddLayer("Base");
    layer.AddState("Hidden", 1.0f, true)
        .AddTransition(ToastView::kShownState)
        .When("Toast", AnimatorConditionMode::If);
    // The state lasts 2 seconds and does not loop. ExitAt takes a share of that length, so 1.0
    // means the return to Hidden comes after the full 2 seconds.
    AnimatorState& shown = layer.AddState(ToastView::kShownState, 2.0f, false);
    shown.AddTransition("Hidden").ExitAt(1.0f);
    // Restarts the notice when the trigger fires while it is already showing. A second trigger 1.5
    // seconds in keeps the toast up until 3.5 seconds; without canTransitionToSelf it would not
    // begin again.
    layer.AddAnyStateTransition(ToastView::kShownState)
        .When("Toast", AnimatorConditionMode::If)
        .canTransitionToSelf = true;
    return controller;
}

// The notice that no video is available: shown for two seconds at every trigger.
void BuildToast(UIManager& ui, Transform& canvas) {
    RectTransform& holder = UiElements::Rect("Toast", canvas, {{0.5f, 0}, {0.5f, 0}, {0, 200}, {900, 120}});
    Image& card = UiElements::Box("ToastCard", holder.transform(), UiElements::Fill(), kInk);
    UiElements::Label("ToastText", card.transform(), {{0, 0}, {1, 1}, {0, 0}, {-40, -20}},
                      "No video available right now", 52.0f);
    // Only the card is hidden. The holder stays active because it carries the Animator and the
    // ToastView, which must keep running to react to the next trigger.
    card.gameObject().SetActive(false);
    Animator& animator = holder.gameObject().AddComponent<Animator>();
    animator.SetController(ToastController());
    ToastView& view = holder.gameObject().AddComponent<ToastView>();
    view.animator = &animator;
    view.card = &card.gameObject();
    ui.toastAnimator = &animator;
}

// The curtain sits under a holder stretched so that 540 of its units span the canvas width, so one move
// of 660 holder units carries it from just off the right edge to covering the screen, and the next one
// off the left edge, on any window.
void BuildCurtain(UIManager& ui, Transform& canvas) {
    RectTransform& holder = UiElements::Rect("Transition", canvas, UiElements::Fill());
    holder.gameObject().AddComponent<CanvasWidthScaler>().unitsPerWidth = 540.0f;
    // At 545 units the curtain is 5 wider than the screen's 540, so it overlaps by 2.5 on each
    // side when centred and no gap shows at the edges. With its centre 660 units away, its near
    // edge is at 660 - 272.5 = 387.5, well past the screen's edge at 270.
    Image& curtain = UiElements::Box("Curtain", holder.transform(),
                                     {{0.5f, 0}, {0.5f, 1}, {UIManager::kCurtainRestX, 0}, {545, 0}}, kPink,
                                     true);  // what it covers can't be tapped: no run starts behind it
    UiElements::Label("CurtainTitle", curtain.transform(), UiElements::Fill(), "PELMORA", 75.0f);
    ui.sceneTransitionRect = curtain.gameObject().GetComponent<RectTransform>();
}

// The year bar: a frame and its fill under a holder that the open and close tweens scale, so the bump
// (a punch of the frame) never fights them over one scale.
RectTransform& BuildYearBar(TimeCanvasManager& manager, Transform& canvas) {
    RectTransform& holder =
        UiElements::Rect("YearBarHolder", canvas, {{0.5f, 1}, {0.5f, 1}, {0, -250}, {780, 72}});
    holder.transform().SetLocalScale(Vector3(0.0f));  // closed until the first fork opens it
    Image& frame = UiElements::Box("YearBar", holder.transform(), UiElements::Fill(), kInk);
    Image& fill = UiElements::Box("YearFill", frame.transform(), {{0, 0}, {1, 1}, {0, 0}, {-16, -16}}, kPink);
    fill.type = Image::Type::Filled;
    fill.fillAmount = 0.0f;
    manager.progressFill = Ref<Image>(fill);
    // On a plate of its own: the scene behind the bar is busy.
    Image& plate =
        UiElements::Box("YearBarGoal", holder.transform(), {{0.5f, 0}, {0.5f, 0}, {0, -38}, {640, 60}}, kDim);
    manager.goalText = Ref<Text>(UiElements::Label("YearBarGoalText", plate.transform(), UiElements::Fill(),
                                                   "", 40.0f, Color::White()));
    manager.bumpTween = InterfaceContent::kYearBarBumpId;
    Ref<GameObject> target(&frame.gameObject());
    TweenManager::Instance().Register(InterfaceContent::kYearBarBumpId, manager, [target]() -> TweenPtr {
        if (!target) return nullptr;
        return Tweens::DOPunchScale(target->transform(), Vector3(0.12f), 0.3f);
    });
    return holder;
}

}  // namespace

void InterfaceContent::RegisterTemplates(Engine& engine) {
    // The factory builds a new coin each time the template is instantiated. It has no parent yet,
    // so whoever spawns it must place it under a canvas for it to be drawn.
    engine.templates().Register(kDollarTemplate, []() -> GameObject& {
        GameObject& dollar = GameObject::Create("UiSpaceDollar");
        RectTransform& rect = dollar.AddComponent<RectTransform>();
        rect.SetSizeDelta({70, 70});
        Image& image = dollar.AddComponent<Image>();
        image.picture = kCoinPicture;
        // Coins in flight pass over buttons; as raycast targets they would swallow the taps meant
        // for them.
        image.raycastTarget = false;
        return dollar;
    });
}

UIManager& InterfaceContent::Build(Engine& /*engine*/) {
    GameObject& root = GameObject::Create("UI");
    Canvas& screen = root.AddComponent<Canvas>();
    screen.sortOrder = 10;
    screen.screenMatchMode = Canvas::ScreenMatchMode::Expand;  // the whole layout on any window shape
    // The manager has to exist before the first builder runs, as they all write into its fields or
    // register tweens with it as the owner.
    UIManager& ui = root.AddComponent<UIManager>();
    ui.uiSpaceDollarTemplate = kDollarTemplate;
    Transform& canvas = root.transform();
    BuildMainMenu(ui, canvas);
    BuildInGame(ui, canvas);
    BuildGameWin(ui, canvas);
    BuildGameLose(ui, canvas);
    // The claim panel comes before the pack bar and the counters, so both stay visible above its
    // dimmer.
    BuildProgressionClaimPanel(ui, canvas);
    BuildProgression(ui, canvas);
    BuildHud(ui, canvas);  // over the panels, so the dollars are seen arriving
    WardrobeContent::Build(ui);
    BuildToast(ui, canvas);  // over every panel, the wardrobe included
    // The loading screen and then the curtain come last, so each hides everything built before it,
    // the toast included.
    BuildLoadingScreen(ui, canvas);
    BuildCurtain(ui, canvas);
    return ui;
}

// Builds the year bar on a canvas and manager of its own, apart from the UIManager. The holder
// returned by BuildYearBar starts at scale 0; the open tween registered here sets it to 0.6 and
// grows it to full size.
TimeCanvasManager& InterfaceContent::BuildTimeCanvas(Engine& engine) {
    GameObject& root = engine.CreateGameObject("TimeCanvas");
    Canvas& screen = root.AddComponent<Canvas>();
    screen.sortOrder = 5;  // under the panels of the persistent interface
    screen.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    auto& manager = root.AddComponent<TimeCanvasManager>();
    RectTransform& holder = BuildYearBar(manager, root.transform());
    RegisterPop(manager, holder.transform(), TimeCanvasManager::kOpenTweenId,
                TimeCanvasManager::kCloseTweenId);
    return manager;
}

// Registers three fields whose functions look up their managers each time the report is read. They
// can therefore be added before those managers exist, and each has a fallback: an empty array,
// null or 0.
void InterfaceContent::AddStateFields(StateReport& report) {
    report.Add("packs", [] {
        nlohmann::json packs = nlohmann::json::array();
        if (!ProgressionManager::Instance) return packs;
        for (const auto& pack : ProgressionManager::Instance->girlTypePackContainer.progressObjects) {
            // Five pairs that each start with a string become one JSON object per pack. Claimed is
            // derived rather than stored: it is true exactly when packageAvailable equals 1.
            packs.push_back({{"name", pack->progressName},
                             {"progress", pack->persistentData.currentProgression},
                             {"steps", pack->maxProgression},
                             {"unlocked", pack->unlocked},
                             {"claimed", pack->persistentData.packageAvailable == 1}});
        }
        return packs;
    });
    // The return type is spelled out because the two returns, nullptr and a braced list, share no
    // type that could be deduced. Null tells the reader that there is no manager, as distinct from
    // levels that are low.
    report.Add("upgrades", []() -> nlohmann::json {
        if (!IncrementalManager::Instance) return nullptr;
        const IncrementalManager& upgrades = *IncrementalManager::Instance;
        return {{"year", upgrades.GetYearLevel()}, {"income", upgrades.GetIncomeLevel()}};
    });
    report.Add("timeCanvasFill", [] {
        Engine* engine = Engine::TryCurrent();
        TimeCanvasManager* canvas = engine ? engine->FindObjectOfType<TimeCanvasManager>() : nullptr;
        Image* bar = canvas ? canvas->progressFill.Get() : nullptr;
        // Reads 0 when the engine, the canvas or the bar is absent, and also when the bar is
        // present but empty, so a 0 alone does not prove that the bar exists.
        return bar ? bar->fillAmount : 0.0f;
    });
}

}  // namespace pelmora
