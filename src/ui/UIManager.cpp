#include "ui/UIManager.h"

#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "flow/HapticManager.h"
#include "flow/SoundManager.h"
#include "flow/Utility.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progression/IncrementalManager.h"
#include "progression/PackAvailabilityController.h"
#include "progression/ProgressionManager.h"
#include "progression/Reward.h"
#include "services/AdManager.h"
#include "ui/ClaimPackRenderManager.h"
#include "ui/MultiplierBand.h"
#include "services/Orvane_Manager.h"
#include "services/RemoteConfigManager.h"
#include "services/TransactionSourceType.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

namespace pelmora {
namespace {

void Restart(const char* id) {
    TweenManager::Instance().Restart(id);
}

void SetText(const Ref<Text>& label, std::string_view text) {
    if (label) label->SetText(text);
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

void UIManager::Update() {
    if (canMoveUIMultiplyIndicator) MoveUIMultiplyIndicator();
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
    // The caller has already put the claim in place: the count ends on the balance the level banks.
    const int endCoin = game ? game->GetCurrentCoinAmount() : startCoin;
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
        HapticManager::ActivateHaptic(HapticPreset::LightImpact);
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
    ClosePanel(PanelNames::MainMenu);
}

void UIManager::OnLevelFail(int /*level*/) {
    OpenPanel(PanelNames::GameLose, true);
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

}  // namespace pelmora

// The won-level flow, the claims, the upgrade buttons and the settings buttons.
namespace pelmora {
namespace {

constexpr const char* kCoinIcon = " <sprite index= 0>";

Orvane_Manager* Analytics() {
    return Orvane_Manager::Instance;
}

void Report(const std::string& buttonName) {
    if (Orvane_Manager* analytics = Analytics()) analytics->UIActionEvent(buttonName);
}

void SetPicture(const Ref<Image>& image, const std::optional<TextureRef>& picture) {
    if (image) image->picture = picture.value_or(TextureRef{});
}

std::string Percent(float fraction) {
    return "%" + std::to_string(static_cast<int>(fraction * 100.0f));
}

// A large result times a multiplier leaves the int range: the largest amount stands in for it.
int Times(int amount, int multiplier) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{amount} * multiplier, INT_MIN, INT_MAX));
}

ProgessObjectsContainer* Packs() {
    return ProgressionManager::Instance ? &ProgressionManager::Instance->girlTypePackContainer : nullptr;
}

int MultipliedCoins() {
    return GameManager::Instance ? GameManager::Instance->multipliedCoins : 0;
}

}  // namespace

bool UIManager::RewardedAvailable() {
    return AdManager::Instance && AdManager::Instance->CanShowRewarded();
}

bool UIManager::PlayRewarded(const Reward& reward) {
    return AdManager::Instance && AdManager::Instance->ShowRewardedVideo(reward);
}

void UIManager::RequestInterstitial(InterstitialPlacement moment) const {
    if (AdManager::Instance) AdManager::Instance->ShowInterstitialAt(moment, interstitialPlacement);
}

void UIManager::OnLevelWon(int /*level*/) {
    OnProgression();
    const int period =
        RemoteConfigManager::Instance ? RemoteConfigManager::Instance->GetUnclaimedProgressionAskPeriod() : 3;
    ProgessObjectsContainer* packs = Packs();
    const int unclaimed = packs ? packs->GetUnclaimedObjectCount() : 0;
    if (currentProgressObject) {
        OpenProgression();
        if (currentProgressObject->GetProgression() != 1.0f) {
            OpenGameWon();
        } else {
            OpenClaimAfter(3.0f);
        }
        return;
    }
    const int level = GameManager::Instance ? GameManager::Instance->level : 0;
    // A period of 0 leaves the level itself as the remainder (no division by zero).
    const int remainder = period == 0 ? level : level % period;
    if (unclaimed < 1 || remainder != 0) {
        OpenGameWon();
        return;
    }
    currentProgressObject = packs->GetRandomUnclaimedObject();
    if (!currentProgressObject) {  // the claim flags and the availability store disagree
        OpenGameWon();
        return;
    }
    OpenClaimAfter(1.5f);
}

void UIManager::OpenClaimAfter(float delay) {
    StartCoroutine(Utility::Delay(delay, [this] { OpenProgressionClaimPanel(); }));
}

void UIManager::OnProgression() {
    ProgessObjectsContainer* packs = Packs();
    currentProgressObject = packs ? packs->GetLastProgressObject() : nullptr;
    if (!currentProgressObject) return;
    const float before = currentProgressObject->GetProgression();
    currentProgressObject->IncreaseProgression();
    const auto main = currentProgressObject->GetMainSprite();
    SetPicture(progressionDisabledImage, main);
    SetPicture(progressionImage, main);
    SetPicture(progressionOutlineImage, currentProgressObject->GetOutlineSprite());
    FillProgression(before);
    auto shown = std::make_shared<float>(before);
    Tweens::To<float>(
        this, [shown] { return *shown; },
        [this, shown](const float& value) {
            *shown = value;
            FillProgression(value);
        },
        currentProgressObject->GetProgression(), 1.0f)
        ->SetEase(Ease::Linear)
        ->SetDelay(1.0f);
}

void UIManager::FillProgression(float value) {
    if (progressionImage) progressionImage->fillAmount = value;
    SetText(progressionText, Percent(value));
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

void UIManager::OpenProgressionClaimPanel() {
    if (progressionClaimOpen) return;
    Restart(UNLOCKED_OPEN);
    progressionClaimOpen = true;
    if (!currentProgressObject) return;
    SetPicture(claimImage, currentProgressObject->GetMainSprite());
    SetPicture(claimOutlineImage, currentProgressObject->GetOutlineSprite());
    SetText(claimPackName, Utility::SpacedUpperCase(currentProgressObject->progressName));
    const auto type = GirlTypeFromName(currentProgressObject->progressName);
    if (claimPackRenderManager && type) claimPackRenderManager->OnClaimPanelOpened(*type);
}

void UIManager::CloseProgressionClaimPanel() {
    if (!progressionClaimOpen) return;
    progressionClaimOpen = false;
    Restart(UNLOCKED_CLOSE);
    if (claimPackRenderManager) claimPackRenderManager->OnClaimPanelClosed();
    // The offer is answered: the full bar of its pack would tell of an outfit on the won panel after it.
    CloseProgression();
}

void UIManager::OnProgressionUnlocked() {
    Restart(UNLOCKED_OPEN);
}

void UIManager::OnProgressionStillLocked() {
    Restart(LOCKED_OPEN);
}

void UIManager::OpenGameWon() {
    RequestInterstitial(InterstitialPlacement::OnLevelWon);
    OpenPanel(PanelNames::GameWin, true);
    if (!gameWonOpen) {
        Restart(GAME_WON_OPEN);
        gameWonOpen = true;
    }
}

void UIManager::SetupGameWon() {
    // Any multiple of a result of 0 is 0: no video is offered for it.
    const bool worthAVideo = MultipliedCoins() > 0;
    if (rewardedClaimButton) rewardedClaimButton->gameObject().SetActive(worthAVideo);
    if (!worthAVideo) {
        canMoveUIMultiplyIndicator = false;
        if (rewarded3XIndicator) rewarded3XIndicator->SetActive(false);
        if (UIMultiplier) UIMultiplier->SetActive(false);
    } else if (canShowUIMultiplier) {
        ShowUIMultiplier();
    } else {
        HideUIMultiplier();
    }
    SetRewardedCoins();
    SetText(normalWonCoins, Utility::FormatBigNumbers(MultipliedCoins()) + kCoinIcon);
}

void UIManager::SetRewardedCoins() {
    shownRewardedAmount_ = UIMultiplyAmount;
    // Composed in a kept buffer (the number itself fits a short string): the needle's band changes
    // rewrite the label without allocating.
    rewardedCoinsText_.clear();
    rewardedCoinsText_ += Utility::FormatBigNumbers(Times(MultipliedCoins(), UIMultiplyAmount));
    rewardedCoinsText_ += kCoinIcon;
    SetText(rewardedCoins, rewardedCoinsText_);
}

void UIManager::ShowUIMultiplier() {
    canMoveUIMultiplyIndicator = true;
    if (rewarded3XIndicator) rewarded3XIndicator->SetActive(false);
    if (UIMultiplier) UIMultiplier->SetActive(true);
}

void UIManager::HideUIMultiplier() {
    if (rewarded3XIndicator) rewarded3XIndicator->SetActive(true);
    if (UIMultiplier) UIMultiplier->SetActive(false);
}

int UIManager::MultiplierAt(float needleX) {
    return MultiplierOfBands(needleX);
}

void UIManager::MoveUIMultiplyIndicator() {
    const float x = std::sin(Time::time() * uiMultiplierMoveSpeed) * uiMultiplierIndicatorRighMostPosition;
    if (uiMultiplierIndicator)
        uiMultiplierIndicator->SetAnchoredPosition({x, uiMultiplierIndicator->anchoredPosition().y});
    UIMultiplyAmount = MultiplierAt(x);
    // The label depends on the band only: rewriting it every frame would allocate for nothing.
    if (UIMultiplyAmount != shownRewardedAmount_) SetRewardedCoins();
}

}  // namespace pelmora

namespace pelmora {

void UIManager::ShowRewarded(const Reward& reward) {
    if (PlayRewarded(reward)) return;
    if (toastAnimator) toastAnimator->SetTrigger("Toast");
    isNextButtonClicked = false;
    isProgressionButtonClicked = false;
    isIncrementalButtonClicked = false;
}

const std::function<void()>& UIManager::GetGameWonUIAction() {
    if (!gameWonUIAction_) {
        gameWonUIAction_ = [] {
            if (GameManager::Instance) GameManager::Instance->AdvanceLevel();
        };
    }
    return gameWonUIAction_;
}

void UIManager::UnlockedProgressNextButtonClicked() {
    if (isProgressionButtonClicked || !RewardedAvailable()) return;
    if (!currentProgressObject) {
        Debug::LogWarning("The pack claim button was pressed with no pack on offer; ignored");
        return;
    }
    isProgressionButtonClicked = true;
    const std::string name = currentProgressObject->progressName;
    Report("rw_getpack_" + name + "_button_clicked");
    const ProgressObject* last = Packs() ? Packs()->GetLastUnlocked() : nullptr;
    Ref<UIManager> self(this);
    ShowRewarded(Reward(
        RewardType::Unique, -1, "rw_getpack_" + (last ? last->progressName : name), {},
        [self, name] {
            if (!self) return;
            if (auto type = GirlTypeFromName(name); type && PackAvailabilityController::Instance)
                PackAvailabilityController::Instance->SetPackAvailability(*type, true);
            if (Orvane_Manager* analytics = Analytics()) analytics->GirlTypeEarned(name);
            self->OpenGameWon();
            self->CloseProgressionClaimPanel();
            self->isProgressionButtonClicked = false;
        },
        [self] {
            if (self) self->isProgressionButtonClicked = false;
        }));
}

void UIManager::UnlockedProgressSimpleNextButtonClicked() {
    isProgressionButtonClicked = true;
    if (currentProgressObject) {
        const std::string& name = currentProgressObject->progressName;
        Report("skip_pack_" + name + "button_clicked");
        if (Orvane_Manager* analytics = Analytics()) analytics->GirlTypeSkipped(name);
    }
    CloseProgressionClaimPanel();
    OpenGameWon();
}

void UIManager::NextLevelSimpleClicked() {
    if (isNextButtonClicked) return;
    isNextButtonClicked = true;
    Report("gamewon_claim1x_button_clicked");
    RequestInterstitial(InterstitialPlacement::AfterCoins);
    Claim(1, LastMoneyIncreaseReason::LevelComplete);
}

void UIManager::NextLevelRewardedClicked() {
    if (isNextButtonClicked || MultipliedCoins() <= 0) return;
    canMoveUIMultiplyIndicator = false;
    isNextButtonClicked = true;
    if (canShowUIMultiplier) {
        if (Orvane_Manager* analytics = Analytics())
            analytics->ClaimMiniGameEvent("rw_claim_minigame_button_clicked", UIMultiplyAmount);
    } else {
        Report("rw_claim3x_button_clicked");
    }
    const bool miniGame = canShowUIMultiplier;
    Ref<UIManager> self(this);
    ShowRewarded(Reward(
        RewardType::Unique, Times(MultipliedCoins(), 3), miniGame ? "rw_claim_minigame" : "rw_claim3x", {},
        [self, miniGame] {
            if (self)
                self->Claim(self->UIMultiplyAmount, miniGame ? LastMoneyIncreaseReason::ClaimMinigame
                                                             : LastMoneyIncreaseReason::Claim3x);
        },
        [self] {
            if (self) self->isNextButtonClicked = false;
        }));
}

void UIManager::Claim(int multiplier, LastMoneyIncreaseReason reason) {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    const int previous = game->accumulatedCoin;
    game->accumulatedCoin = Times(game->multipliedCoins, multiplier);
    game->lastMoneyIncreaseReason = reason;
    GiveMoney(std::min(15, game->accumulatedCoin), GetGameWonUIAction(), previous);
}

void UIManager::ToggleVibration() {
    GameManager* game = GameManager::Instance;
    if (game)
        Toggle(game->VibrationOn(), "vibration_disabled", "vibration_enabled", &GameManager::SetVibrationOn);
}

void UIManager::ToggleSound() {
    GameManager* game = GameManager::Instance;
    if (game) Toggle(game->SoundOn(), "sfx_disabled", "sfx_enabled", &GameManager::SetSoundOn);
}

void UIManager::Toggle(bool wasOn, const char* offEvent, const char* onEvent,
                       void (GameManager::*set)(bool)) {
    Report(wasOn ? offEvent : onEvent);
    (GameManager::Instance->*set)(!wasOn);
    HapticManager::ActivateHaptic(
        HapticPreset::SoftImpact);  // silent when vibration has just been switched off
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundTrigger::Switch, false, false);
    UpdateVibrationAndSoundIcons();
}

void UIManager::UpdateVibrationAndSoundIcons() {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    if (Sound) Sound->picture = game->SoundOn() ? SoundOn : SoundOff;
    if (Vibration) Vibration->picture = game->VibrationOn() ? VibrationOn : VibrationOff;
}

}  // namespace pelmora

namespace pelmora {

/// One upgrade button and what its mode depends on.
struct UIManager::UpgradeButton {
    IncrementalType type;
    int price = 0;
    int otherPrice = 0;
    int level = 0;
    bool lastRewarded = false;
    Ref<Button> button;
    Ref<Image> images[3];  ///< main image, coin icon, video icon
    Ref<Text> texts[3];    ///< name, price, level
    void (UIManager::*purchase)() = nullptr;
    void (UIManager::*rewarded)() = nullptr;
};

UIManager::UpgradeButton UIManager::YearButton() {
    const IncrementalManager& upgrades = *IncrementalManager::Instance;
    return {IncrementalType::Year,
            upgrades.GetYearStartPrice(),
            upgrades.GetIncomePrice(),
            upgrades.GetYearLevel(),
            upgrades.isLastYearUpgradeRewared,
            incrementalYearButton,
            {incrementalYearImage, incremental_Year_DollarImage, incremental_Year_PlayImage},
            {incrementalYearName, incrementalYearPriceText, incrementalYearLevelText},
            &UIManager::IncrementalYearButtonPurchaseClicked,
            &UIManager::IncrementalYearButtonRewardedClicked};
}

UIManager::UpgradeButton UIManager::IncomeButton() {
    const IncrementalManager& upgrades = *IncrementalManager::Instance;
    return {IncrementalType::Income,
            upgrades.GetIncomePrice(),
            upgrades.GetYearStartPrice(),
            upgrades.GetIncomeLevel(),
            upgrades.isLastDudeIncomeUpgradeRewarded,
            incrementalDudeIncomeButton,
            {incrementalIncomeImage, incremental_Income_DollarImage, incremental_Income_PlayImage},
            {incrementalIncomeText, incrementalDudeIncomePriceText, incrementalDudeIncomeLevelText},
            &UIManager::IncrementalIncomeButtonPurchaseClicked,
            &UIManager::IncrementalIncomeButtonRewardedClicked};
}

void UIManager::UpdateIncrementalButtons() {
    if (!IncrementalManager::Instance || !GameManager::Instance) return;
    UpdateIncrementalButtonTexts();
    UpdateIncrementalIncomeFunctionality();
    UpdateIncrementalYearFunctionality();
}

void UIManager::UpdateIncrementalButtonTexts() {
    const IncrementalManager& upgrades = *IncrementalManager::Instance;
    SetText(incrementalYearPriceText, Utility::FormatBigNumbers(upgrades.GetYearStartPrice()));
    SetText(incrementalDudeIncomePriceText, Utility::FormatBigNumbers(upgrades.GetIncomePrice()));
    SetText(incrementalYearLevelText, "level " + std::to_string(upgrades.GetYearLevel() + 1));
    SetText(incrementalDudeIncomeLevelText, "level " + std::to_string(upgrades.GetIncomeLevel() + 1));
}

void UIManager::UpdateIncrementalIncomeFunctionality() {
    UpdateIncrementalFunctionality(IncomeButton());
}

void UIManager::UpdateIncrementalYearFunctionality() {
    UpdateIncrementalFunctionality(YearButton());
}

void UIManager::UpdateIncrementalFunctionality(const UpgradeButton& upgrade) {
    const int coins = GameManager::Instance->GetCurrentCoinAmount();
    const bool purchase = coins >= upgrade.price;
    const bool free = !purchase && coins < upgrade.otherPrice &&
                      IncrementalManager::Instance->lastIncrementalUpgrade == upgrade.type &&
                      RewardedAvailable() && !upgrade.lastRewarded && upgrade.level != 1;
    if (upgrade.images[1]) upgrade.images[1]->SetEnabled(!free);
    if (upgrade.images[2]) upgrade.images[2]->SetEnabled(free);
    const Color tint = purchase || free ? defaultColor : grayScaleColor;
    for (const Ref<Image>& image : upgrade.images)
        if (image) image->color = tint;
    for (const Ref<Text>& text : upgrade.texts)
        if (text) text->color = tint;
    SetText(upgrade.texts[1], free ? "Free" : Utility::FormatBigNumbers(upgrade.price));
    if (!upgrade.button) return;
    upgrade.button->interactable = purchase || free;
    if (!purchase && !free) return;
    upgrade.button->onClick.RemoveAllListeners();
    Ref<UIManager> self(this);
    auto action = purchase ? upgrade.purchase : upgrade.rewarded;
    upgrade.button->onClick.AddListener([self, action] {
        if (self) (self.Get()->*action)();
    });
}

void UIManager::IncrementalYearButtonPurchaseClicked() {
    PurchaseIncremental(IncrementalType::Year);
}

void UIManager::IncrementalIncomeButtonPurchaseClicked() {
    PurchaseIncremental(IncrementalType::Income);
}

void UIManager::PurchaseIncremental(IncrementalType type) {
    GameManager* game = GameManager::Instance;
    IncrementalManager* upgrades = IncrementalManager::Instance;
    if (!game || !upgrades) return;
    const bool year = type == IncrementalType::Year;
    const int level = year ? upgrades->GetYearLevel() : upgrades->GetIncomeLevel();
    const int price = year ? upgrades->GetYearStartPrice() : upgrades->GetIncomePrice();
    const char* name = year ? "incremental_year" : "incremental_income";
    if (game->GetCurrentCoinAmount() < price) {
        Debug::LogWarning(std::string(name) + " upgrade costs " + std::to_string(price) +
                          " coins, the player has " + std::to_string(game->GetCurrentCoinAmount()) +
                          "; nothing bought");
        return;
    }
    game->coins -= price;
    if (Orvane_Manager* analytics = Analytics()) {
        analytics->CompleteTransaction(
            -price, year ? TransactionSourceType::IncrementalYear : TransactionSourceType::IncrementalIncome);
        analytics->CustomTransactionEvent(name, static_cast<float>(-price), game->coins, level - 1);
    }
    Report(std::string(name) + "_purchase_button_clicked");
    const Ref<Button>& button = year ? incrementalYearButton : incrementalDudeIncomeButton;
    if (button) button->onClick.RemoveAllListeners();
    if (year) {
        upgrades->IncreaseStartYear(false);
    } else {
        upgrades->IncreaseDudeIncome(false);
    }
}

void UIManager::IncrementalYearButtonRewardedClicked() {
    RewardIncremental(IncrementalType::Year);
}

void UIManager::IncrementalIncomeButtonRewardedClicked() {
    RewardIncremental(IncrementalType::Income);
}

void UIManager::RewardIncremental(IncrementalType type) {
    IncrementalManager* upgrades = IncrementalManager::Instance;
    if (isIncrementalButtonClicked || !upgrades) return;
    isIncrementalButtonClicked = true;
    const bool year = type == IncrementalType::Year;
    Report(year ? "rw_incremental_year_button_clicked" : "rw_incremental_income_button_clicked");
    const int quantity = year ? upgrades->GetYearLevel() : upgrades->GetIncomeLevel();
    Ref<UIManager> self(this);
    ShowRewarded(Reward(
        RewardType::Unique, quantity, year ? "rw_incremental_year" : "rw_incremental_income", {},
        [self, year] {
            if (!self) return;
            self->isIncrementalButtonClicked = false;
            if (IncrementalManager* manager = IncrementalManager::Instance) {
                if (year) {
                    manager->IncreaseStartYear(true);
                } else {
                    manager->IncreaseDudeIncome(true);
                }
            }
        },
        [self] {
            if (self) self->isIncrementalButtonClicked = false;
        }));
}

}  // namespace pelmora
