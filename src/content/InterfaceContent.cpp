// Greybox look: flat colours, large readable labels, one accent colour per panel.
#include "content/InterfaceContent.h"

#include "content/UiElements.h"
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
constexpr Color kGold = Color::FromBytes(250, 196, 60);
constexpr Color kDim = Color::FromBytes(20, 16, 40, 170);
constexpr Color kCard = Color::FromBytes(252, 246, 250);
constexpr Color kRed = Color::FromBytes(222, 72, 72);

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
    Image& pill = UiElements::Box("CoinPill", canvas, {{1, 1}, {1, 1}, {-200, -110}, {320, 110}}, kInk);
    Image& coin =
        UiElements::Box("CoinIcon", pill.transform(), {{0, 0.5f}, {0, 0.5f}, {55, 0}, {80, 80}}, kGold);
    coin.gameObject().SetTag(Tag::DOLLAR_UI);
    UiElements::Label("CoinSign", coin.transform(), UiElements::Fill(), "$", 60.0f, kInk);
    ui.coinText =
        &UiElements::Label("CoinText", pill.transform(), {{0, 0}, {1, 1}, {50, 0}, {-110, 0}}, "0", 64.0f);
    ui.dollarTarget = coin.gameObject().GetComponent<RectTransform>();
    Image& levelPill =
        UiElements::Box("LevelPill", canvas, {{0.5f, 1}, {0.5f, 1}, {-120, -110}, {360, 110}}, kInk);
    ui.levelText =
        &UiElements::Label("LevelText", levelPill.transform(), UiElements::Fill(), "Level 1", 64.0f);
    Ref<GameObject> pillRef(&pill.gameObject());
    TweenManager::Instance().Register(UIManager::COIN_INCREASE, ui, [pillRef]() -> TweenPtr {
        if (!pillRef) return nullptr;
        return Tweens::DOPunchScale(pillRef->transform(), Vector3(0.15f), 0.3f);
    });
}

void BuildMainMenu(UIManager& ui, Transform& canvas) {
    GameObject& root = PanelRoot("MainMenu", canvas);
    UiElements::Label("Title", root.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 520}, {1000, 200}},
                      "PELMORA", 150.0f, kPink);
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
    ui.normalWonCoins =
        &UiElements::Label("NormalWonCoins", card.transform(),
                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {860, 140}}, "0", 110.0f, kInk);
    ui.rewardedCoins =
        &UiElements::Label("RewardedCoins", card.transform(),
                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {860, 110}}, "0", 72.0f, kGold);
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

// The curtain sits under a holder stretched twice along x, so one move of 660 holder units carries it
// from just off the right edge to covering the screen, and the next one off the left edge.
void BuildCurtain(UIManager& ui, Transform& canvas) {
    RectTransform& holder = UiElements::Rect("Transition", canvas, UiElements::Fill());
    holder.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    Image& curtain =
        UiElements::Box("Curtain", holder.transform(),
                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {UIManager::kCurtainRestX, 0}, {545, 1920}}, kPink,
                        true);  // what it covers can't be tapped: no run starts behind it
    UiElements::Label("CurtainTitle", curtain.transform(), UiElements::Fill(), "PELMORA", 75.0f);
    ui.sceneTransitionRect = curtain.gameObject().GetComponent<RectTransform>();
}

}  // namespace

void InterfaceContent::RegisterTemplates(Engine& engine) {
    engine.templates().Register(kDollarTemplate, []() -> GameObject& {
        GameObject& dollar = GameObject::Create("UiSpaceDollar");
        RectTransform& rect = dollar.AddComponent<RectTransform>();
        rect.SetSizeDelta({70, 70});
        Image& image = dollar.AddComponent<Image>();
        image.color = kGold;
        image.raycastTarget = false;
        UiElements::Label("Sign", dollar.transform(), UiElements::Fill(), "$", 54.0f, kInk);
        return dollar;
    });
}

UIManager& InterfaceContent::Build(Engine& /*engine*/) {
    GameObject& root = GameObject::Create("UI");
    root.AddComponent<Canvas>().sortOrder = 10;
    UIManager& ui = root.AddComponent<UIManager>();
    ui.uiSpaceDollarTemplate = kDollarTemplate;
    Transform& canvas = root.transform();
    BuildMainMenu(ui, canvas);
    BuildInGame(ui, canvas);
    BuildGameWin(ui, canvas);
    BuildGameLose(ui, canvas);
    BuildHud(ui, canvas);  // over the panels, so the dollars are seen arriving
    BuildLoadingScreen(ui, canvas);
    BuildCurtain(ui, canvas);
    return ui;
}

}  // namespace pelmora
