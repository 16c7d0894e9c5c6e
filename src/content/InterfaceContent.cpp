// Greybox look: flat colours, large readable labels, one accent colour per panel.
#include "content/InterfaceContent.h"

#include "age/TimeCanvasManager.h"
#include "app/StateReport.h"
#include "content/CanvasWidthScaler.h"
#include "content/UiElements.h"
#include "content/WardrobeContent.h"
#include "flow/GameManager.h"
#include "flow/Tag.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace pelmora {
namespace {

constexpr Color kInk = Color::FromBytes(40, 36, 60);
constexpr Color kPink = Color::FromBytes(236, 92, 150);
constexpr Color kAmber = Color::FromBytes(214, 132, 16);
constexpr Color kDim = Color::FromBytes(20, 16, 40, 170);
constexpr Color kCard = Color::FromBytes(252, 246, 250);
constexpr Color kRed = Color::FromBytes(222, 72, 72);
constexpr Color kMuted = Color::FromBytes(110, 100, 130);
constexpr Color kShadow = Color::FromBytes(40, 36, 60, 110);

// The coin picture of the counter, the payout and the amounts (drawn by tools/pictures).
const TextureRef kCoinPicture{"UI/Coin"};

// A number on one line that shrinks rather than wraps, so its widest value still fits its box.
Text& Amount(const std::string& name, Transform& parent, const UiPlace& place, float fontSize, Color color) {
    Text& label = UiElements::Label(name, parent, place, "0", fontSize, color);
    label.wrap = false;
    return label;
}

// A card that pops in from a smaller size, and pops out to nothing, under the two ids.
void RegisterPop(Object& owner, Transform& card, const char* openId, const char* closeId) {
    Ref<GameObject> target(&card.gameObject());
    TweenManager& tweens = TweenManager::Instance();
    tweens.Register(openId, owner, [target]() -> TweenPtr {
        if (!target) return nullptr;
        target->transform().SetLocalScale(Vector3(0.6f));
        return Tweens::DOScale(target->transform(), 1.0f, 0.35f)->SetEase(Ease::OutBack);
    });
    tweens.Register(closeId, owner, [target]() -> TweenPtr {
        if (!target) return nullptr;
        return Tweens::DOScale(target->transform(), 0.0f, 0.25f)->SetEase(Ease::InBack);
    });
}

GameObject& PanelRoot(const char* name, Transform& canvas) {
    GameObject& root = UiElements::Rect(name, canvas, UiElements::Fill()).gameObject();
    root.SetActive(false);
    return root;
}

void BuildHud(UIManager& ui, Transform& canvas) {
    Image& pill = UiElements::Box("CoinPill", canvas, {{1, 1}, {1, 1}, {-230, -110}, {400, 110}}, kInk);
    Image& coin = UiElements::Box("CoinIcon", pill.transform(), {{0, 0.5f}, {0, 0.5f}, {55, 0}, {84, 84}},
                                  Color::White());
    coin.picture = kCoinPicture;
    coin.gameObject().SetTag(Tag::DOLLAR_UI);
    ui.coinText =
        &Amount("CoinText", pill.transform(), {{0, 0}, {1, 1}, {45, 0}, {-150, -10}}, 64.0f, Color::White());
    ui.dollarTarget = coin.gameObject().GetComponent<RectTransform>();
    Image& levelPill =
        UiElements::Box("LevelPill", canvas, {{0.5f, 1}, {0.5f, 1}, {-160, -110}, {420, 110}}, kInk);
    ui.levelText = &Amount("LevelText", levelPill.transform(), {{0, 0}, {1, 1}, {0, 0}, {-30, -10}}, 64.0f,
                           Color::White());
    Ref<GameObject> pillRef(&pill.gameObject());
    TweenManager::Instance().Register(UIManager::COIN_INCREASE, ui, [pillRef]() -> TweenPtr {
        if (!pillRef) return nullptr;
        return Tweens::DOPunchScale(pillRef->transform(), Vector3(0.15f), 0.3f);
    });
}

void BuildMainMenu(UIManager& ui, Transform& canvas) {
    GameObject& root = PanelRoot("MainMenu", canvas);
    // An opaque plate under the title keeps it readable over the road and the gates behind it.
    Image& plate = UiElements::Box("TitleBacking", root.transform(),
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 520}, {860, 230}}, kCard);
    UiElements::Label("TitleShadow", plate.transform(), {{0, 0}, {1, 1}, {6, -6}, {-40, -30}}, "PELMORA",
                      150.0f, kShadow);
    UiElements::Label("Title", plate.transform(), {{0, 0}, {1, 1}, {0, 0}, {-40, -30}}, "PELMORA", 150.0f,
                      kPink);
    Image& tap =
        UiElements::Box("TapToPlay", root.transform(), {{0.5f, 0}, {0.5f, 0}, {0, 330}, {760, 150}}, kPink);
    UiElements::Label("TapToPlayText", tap.transform(), UiElements::Fill(), "TAP TO PLAY", 90.0f);
    Image& hint =
        UiElements::Box("Hint", root.transform(), {{0.5f, 0}, {0.5f, 0}, {0, 180}, {960, 90}}, kDim);
    UiElements::Label("HintText", hint.transform(), UiElements::Fill(),
                      "Drag to steer through the doors and gates", 44.0f);
    ui.UIPanelsDictionary[PanelNames::MainMenu] = {&root, {}};
}

void BuildInGame(UIManager& ui, Transform& canvas) {
    GameObject& root = PanelRoot("InGame", canvas);
    UiElements::Label("Steer", root.transform(), {{0.5f, 0}, {0.5f, 0}, {0, 200}, {1000, 80}},
                      "Drag to steer", 44.0f, kInk);
    ui.UIPanelsDictionary[PanelNames::InGame] = {&root, {}};
}

void BuildGameWin(UIManager& ui, Transform& canvas) {
    GameObject& root = PanelRoot("GameWin", canvas);
    UiElements::Box("Dim", root.transform(), UiElements::Fill(), kDim, true);
    Image& card = UiElements::Box("WinCard", root.transform(),
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {900, 1000}}, kCard);
    UiElements::Label("WinTitle", card.transform(), {{0.5f, 1}, {0.5f, 1}, {0, -120}, {860, 160}},
                      "LEVEL COMPLETE!", 96.0f, kPink);
    UiElements::Label("NormalWonLabel", card.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 215}, {800, 70}},
                      "COINS EARNED", 52.0f, kMuted);
    ui.normalWonCoins = &Amount("NormalWonCoins", card.transform(),
                                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {800, 140}}, 110.0f, kInk);
    UiElements::Label("RewardedLabel", card.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {800, 70}},
                      "BONUS WITH A VIDEO", 52.0f, kMuted);
    ui.rewardedCoins = &Amount("RewardedCoins", card.transform(),
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -160}, {800, 120}}, 84.0f, kAmber);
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
    retry.onClick.AddListener([] {
        if (GameManager::Instance) GameManager::Instance->RetryLevel();
    });
    RegisterPop(ui, card.transform(), UIManager::GAME_LOSE_OPEN, UIManager::GAME_LOSE_CLOSE);
    ui.UIPanelsDictionary[PanelNames::GameLose] = {&root, {}};
}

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

// The curtain sits under a holder stretched so that 540 of its units span the canvas width, so one move
// of 660 holder units carries it from just off the right edge to covering the screen, and the next one
// off the left edge, on any window.
void BuildCurtain(UIManager& ui, Transform& canvas) {
    RectTransform& holder = UiElements::Rect("Transition", canvas, UiElements::Fill());
    holder.gameObject().AddComponent<CanvasWidthScaler>().unitsPerWidth = 540.0f;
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
    engine.templates().Register(kDollarTemplate, []() -> GameObject& {
        GameObject& dollar = GameObject::Create("UiSpaceDollar");
        RectTransform& rect = dollar.AddComponent<RectTransform>();
        rect.SetSizeDelta({70, 70});
        Image& image = dollar.AddComponent<Image>();
        image.picture = kCoinPicture;
        image.raycastTarget = false;
        return dollar;
    });
}

UIManager& InterfaceContent::Build(Engine& /*engine*/) {
    GameObject& root = GameObject::Create("UI");
    Canvas& screen = root.AddComponent<Canvas>();
    screen.sortOrder = 10;
    screen.screenMatchMode = Canvas::ScreenMatchMode::Expand;  // the whole layout on any window shape
    UIManager& ui = root.AddComponent<UIManager>();
    ui.uiSpaceDollarTemplate = kDollarTemplate;
    Transform& canvas = root.transform();
    BuildMainMenu(ui, canvas);
    BuildInGame(ui, canvas);
    BuildGameWin(ui, canvas);
    BuildGameLose(ui, canvas);
    BuildHud(ui, canvas);  // over the panels, so the dollars are seen arriving
    WardrobeContent::Build(ui);
    BuildLoadingScreen(ui, canvas);
    BuildCurtain(ui, canvas);
    return ui;
}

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

void InterfaceContent::AddStateFields(StateReport& report) {
    report.Add("timeCanvasFill", [] {
        Engine* engine = Engine::TryCurrent();
        TimeCanvasManager* canvas = engine ? engine->FindObjectOfType<TimeCanvasManager>() : nullptr;
        Image* bar = canvas ? canvas->progressFill.Get() : nullptr;
        return bar ? bar->fillAmount : 0.0f;
    });
}

}  // namespace pelmora
