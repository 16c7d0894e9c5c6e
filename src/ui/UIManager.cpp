#include "ui/UIManager.h"

#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "flow/Utility.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/haptics/Haptics.h"
#include "platform/math/Random.h"
#include "platform/core/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "services/RemoteConfigManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

namespace pelmora {
namespace {

void Restart(const char* id) {
    TweenManager::Instance().Restart(id);
}

void SetText(const Ref<Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

void UIManager::Awake() {
    if (isSingleton) ClaimInstance();
}

void UIManager::Start() {
    if (isSingleton && Instance != this) return;  // a duplicate on its way out
    EventManager& hub = *EventManager::Instance;
    hub.OnLevelWon.Subscribe(this, &UIManager::OnLevelWon);
    hub.OnLevelLose.Subscribe(this, &UIManager::OnLevelFail);
    hub.OnLevelAdvance.Subscribe(this, &UIManager::OnLevelAdvanceRetry);
    hub.OnLevelRestart.Subscribe(this, &UIManager::OnLevelAdvanceRetry);
    hub.OnLevelLoad.Subscribe(this, &UIManager::OnLevelLoad);
    hub.OnIncrementalPurchase.Subscribe(this, &UIManager::IncrementalPurchaseCallback);
    subscribed_ = true;
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance) {
        canShowUIMultiplier = remote->GetShowMultiplierMiniGame();
        interstitialPlacement = static_cast<InterstitialPlacement>(remote->GetInterstitialPosition());
    }
    UpdateVibrationAndSoundIcons();
}

void UIManager::OnDestroy() {
    if (subscribed_ && EventManager::Instance) {
        EventManager& hub = *EventManager::Instance;
        hub.OnLevelWon.Unsubscribe(this, &UIManager::OnLevelWon);
        hub.OnLevelLose.Unsubscribe(this, &UIManager::OnLevelFail);
        hub.OnLevelAdvance.Unsubscribe(this, &UIManager::OnLevelAdvanceRetry);
        hub.OnLevelRestart.Unsubscribe(this, &UIManager::OnLevelAdvanceRetry);
        hub.OnLevelLoad.Unsubscribe(this, &UIManager::OnLevelLoad);
        hub.OnIncrementalPurchase.Unsubscribe(this, &UIManager::IncrementalPurchaseCallback);
    }
    Singleton::OnDestroy();
}

UIPanelAndSetup* UIManager::Find(PanelNames name) {
    const auto it = UIPanelsDictionary.find(name);
    if (it != UIPanelsDictionary.end()) return &it->second;
    Debug::LogWarning("No value for key: " + std::string(PanelNameText(name)) + " exists");
    return nullptr;
}

void UIManager::Activate(PanelNames name, UIPanelAndSetup& panel) {
    if (panel.UIPanel) panel.UIPanel->SetActive(true);
    // A copy: a setup callback may reconfigure the panel.
    const auto setup = panel.UIPanelSetup;
    for (const auto& callback : setup) {
        if (callback) callback();
    }
    if (debug) Debug::Log(std::string(PanelNameText(name)) + " opened");
}

void UIManager::OpenPanel(PanelNames panelName, bool closeOtherPanels) {
    UIPanelAndSetup* panel = Find(panelName);
    if (!panel) return;
    if (closeOtherPanels) CloseAllPanels();
    Activate(panelName, *panel);
}

void UIManager::OpenPanel(const std::vector<PanelNames>& names, bool closeOtherPanels) {
    if (closeOtherPanels) CloseAllPanels();
    for (PanelNames name : names) OpenPanel(name, false);
}

void UIManager::OpenPanel(PanelNames name, bool closeOtherPanels, float delay) {
    if (closeOtherPanels) CloseAllPanels();
    StartCoroutine(
        Utility::Delay(delay, [this, name, closeOtherPanels] { OpenPanel(name, closeOtherPanels); }));
}

void UIManager::OpenPanel(PanelNames panelName) {
    UIPanelAndSetup* panel = Find(panelName);
    if (!panel) return;
    if (panel->UIPanel && panel->UIPanel->activeInHierarchy()) return;
    Activate(panelName, *panel);
}

void UIManager::ClosePanel(PanelNames panelName) {
    const auto it = UIPanelsDictionary.find(panelName);
    if (it != UIPanelsDictionary.end() && it->second.UIPanel) it->second.UIPanel->SetActive(false);
}

void UIManager::CloseAllPanels() {
    for (const auto& [name, panel] : UIPanelsDictionary) ClosePanel(name);
}

std::vector<PanelNames> UIManager::OpenPanels() const {
    std::vector<PanelNames> open;
    for (const auto& [name, panel] : UIPanelsDictionary) {
        if (panel.UIPanel && panel.UIPanel->activeInHierarchy()) open.push_back(name);
    }
    return open;
}

void UIManager::UpdateCoinsAmount() {
    if (GameManager::Instance)
        SetText(coinText, Utility::FormatBigNumbers(GameManager::Instance->GetCurrentCoinAmount()));
}

void UIManager::UpdateLevelText() {
    if (GameManager::Instance) SetText(levelText, "Level " + std::to_string(GameManager::Instance->level));
}

void UIManager::SetupLoading() {
    UpdateLevelText();
}

void UIManager::CoinIncreaseAnimation() {
    Restart(COIN_INCREASE);
}

void UIManager::CloseScene() {
    if (!sceneTransitionRect) return;
    Tweens::DOLocalMoveX(sceneTransitionRect->transform(), -kCurtainRestX, 1.0f)
        ->SetRelative()
        ->OnComplete([] {
            if (GameManager::Instance) GameManager::Instance->AsyncLoad(SceneNames::Dev);
        });
}

void UIManager::OpenScene() {
    if (!sceneTransitionRect) return;
    Ref<RectTransform> curtain = sceneTransitionRect;
    Tweens::DOLocalMoveX(curtain->transform(), -kCurtainRestX, 1.0f)->SetRelative()->OnComplete([curtain] {
        if (curtain) curtain->SetAnchoredPosition({kCurtainRestX, curtain->anchoredPosition().y});
    });
}

}  // namespace pelmora

namespace pelmora {

void UIManager::GiveMoney(int amount, std::function<void()> dollarsGivenCallback, int defaultAccumulated) {
    const int n = std::max(2, amount);
    const float duration = static_cast<float>(n - 1) * 0.05f + 0.05f + 0.5f;
    GameManager* game = GameManager::Instance;
    const int startCoin = defaultAccumulated + (game ? game->coins : 0);
    const int endCoin = startCoin + (game ? game->multipliedCoins : 0);
    if (coinText) {
        Ref<Text> label = coinText;
        auto shown = std::make_shared<int>(startCoin);
        Tweens::To<int>(
            label.Get(), [shown] { return *shown; },
            [shown, label](const int& value) {
                *shown = value;
                if (label) label->SetText(Utility::FormatBigNumbers(value));
            },
            endCoin, duration)
            ->SetEase(Ease::Linear)
            ->SetDelay(duration);
    }
    CreateUISpaceDollars(n, std::move(dollarsGivenCallback));
}

void UIManager::CreateUISpaceDollars(int count, std::function<void()> dollarsGivenCallback) {
    if (count <= 0) return;
    engine().GetModule<UiSystem>().LayoutAll();  // the counter where it is drawn now, at this window size
    auto callback = std::make_shared<std::function<void()>>(std::move(dollarsGivenCallback));
    for (int i = 0; i < count; ++i) {
        GameObject* dollar = CreateSingleSpaceDollar(Screen::width(), Screen::height());
        if (!dollar) return;
        BuildDollarFlight(*dollar, i, count, i == count - 1 ? [callback] {
            if (*callback) (*callback)();
        } : std::function<void()>());
    }
}

void UIManager::BuildDollarFlight(GameObject& dollar, int index, int count, std::function<void()> callback) {
    const float step = 0.05f;
    Image* image = dollar.GetComponent<Image>();
    Ref<Image> picture(image);
    auto sequence = Tweens::Sequence(&dollar);
    if (image) {
        sequence->Append(Tweens::To<Color>(
                             image, [picture] { return picture ? picture->color : Color::White(); },
                             [picture](const Color& c) {
                                 if (picture) picture->color = c;
                             },
                             Color::White(), step)
                             ->SetDelay(static_cast<float>(index) * step));
    } else {
        sequence->AppendInterval(static_cast<float>(index) * step + step);
    }
    sequence->AppendInterval(static_cast<float>(count - 1) * step - static_cast<float>(index) * step);
    const Vector3 target = DollarTargetFor(dollar.transform());
    sequence->Append(Tweens::DOLocalMove(dollar.transform(), target, 0.5f)
                         ->SetEase(Ease::Linear)
                         ->SetDelay(static_cast<float>(index) * step));
    Ref<GameObject> dollarRef(&dollar);
    sequence->OnComplete([dollarRef, callback] {
        Haptics::Play(HapticPreset::LightImpact);
        if (callback) callback();
        if (dollarRef) dollarRef->engine().Destroy(*dollarRef.Get());
    });
}

Vector3 UIManager::DollarTargetFor(const Transform& dollar) const {
    if (!dollarTarget) return dollar.localPosition();
    // The counter sits under its own pill, the dollar under the won panel: meet in world space.
    const Vector3 world = dollarTarget->transform().position();
    const Transform* parent = dollar.parent();
    return parent ? parent->InverseTransformPoint(world) : world;
}

GameObject* UIManager::CreateSingleSpaceDollar(int screenWidth, int screenHeight) {
    const int x = Random::Range(screenWidth / 2 - 50, screenWidth / 2 + 50);
    const int y = Random::Range(screenHeight / 2 - 50, screenHeight / 2 + 50);
    const int z = Random::Range(-14, 0);
    GameObject* dollar = engine().templates().Instantiate(
        uiSpaceDollarTemplate, Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)),
        Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    if (!dollar) return nullptr;
    if (gameWonCanvasRect) dollar->transform().SetParent(&gameWonCanvasRect->transform(), true);
    if (Image* image = dollar->GetComponent<Image>()) image->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    return dollar;
}

void UIManager::OnLevelStart(int /*level*/) {
    Instance->ClosePanel(PanelNames::MainMenu);
}

void UIManager::OnLevelWon(int /*level*/) {
    OpenGameWon();
}

void UIManager::OnLevelFail(int /*level*/) {
    Instance->OpenPanel(PanelNames::GameLose, true);
    if (!gameLoseOpen) {
        Restart(GAME_LOSE_OPEN);
        gameLoseOpen = true;
    }
}

void UIManager::OnLevelAdvanceRetry() {
    if (gameWonOpen) {
        Restart(GAME_WON_CLOSE);
        gameWonOpen = false;
    }
    if (gameLoseOpen) {
        Restart(GAME_LOSE_CLOSE);
        gameLoseOpen = false;
    }
    CloseProgression();
    UpdateLevelText();
}

void UIManager::OnLevelLoad() {
    isNextButtonClicked = false;
    isProgressionButtonClicked = false;
    UpdateCoinsAmount();
    UpdateIncrementalButtons();
}

void UIManager::IncrementalPurchaseCallback(IncrementalType /*type*/) {
    UpdateIncrementalButtons();
    UpdateCoinsAmount();
}

void UIManager::CloseLevelWonAnimation() {
    if (!gameWonOpen) return;
    Restart(GAME_WON_CLOSE);
    gameWonOpen = false;
}

void UIManager::OpenGameWon() {
    Instance->OpenPanel(PanelNames::GameWin, true);
    if (!gameWonOpen) {
        Restart(GAME_WON_OPEN);
        gameWonOpen = true;
    }
}

void UIManager::SetupGameWon() {
    const int won = GameManager::Instance ? GameManager::Instance->multipliedCoins : 0;
    // A large result times the multiplier leaves the int range: show the largest amount instead.
    const auto rewarded = std::clamp<int64_t>(int64_t{won} * UIMultiplyAmount, INT_MIN, INT_MAX);
    SetText(rewardedCoins, Utility::FormatBigNumbers(static_cast<int>(rewarded)) + " <sprite index= 0>");
    SetText(normalWonCoins, Utility::FormatBigNumbers(won) + " <sprite index= 0>");
}

void UIManager::OpenProgression() {
    if (progressionOpen) return;
    progressionOpen = true;
    Restart(PROGRESSION_OPEN);
}

void UIManager::CloseProgression() {
    if (!progressionOpen) return;
    progressionOpen = false;
    Restart(PROGRESSION_CLOSE);
}

void UIManager::UpdateIncrementalButtons() {
    // The upgrade buttons and their texts come with the upgrades; until then there is nothing to refresh.
}

void UIManager::UpdateVibrationAndSoundIcons() {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    if (Sound) Sound->picture = game->SoundOn() ? SoundOn : SoundOff;
    if (Vibration) Vibration->picture = game->VibrationOn() ? VibrationOn : VibrationOff;
}

}  // namespace pelmora
