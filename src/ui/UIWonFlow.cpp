#include "ui/UIWonFlow.h"

#include "flow/GameManager.h"
#include "flow/Utility.h"
#include "platform/core/Debug.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "progression/PackAvailabilityController.h"
#include "progression/ProgressionManager.h"
#include "flow/Reward.h"
#include "services/InterstitialPlacement.h"
#include "services/Orvane_Manager.h"
#include "services/RemoteConfigManager.h"
#include "ui/ClaimPackRenderManager.h"
#include "ui/UIHelpers.h"
#include "ui/UIManager.h"
#include "ui/UINeedleAndAdverts.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace pelmora {
namespace {

using UIHelpers::MultipliedCoins;
using UIHelpers::Report;
using UIHelpers::SetText;
using UIHelpers::Times;

void Restart(const char* id) {
    TweenManager::Instance().Restart(id);
}

void SetPicture(const Ref<Image>& image, const std::optional<TextureRef>& picture) {
    if (image) image->picture = picture.value_or(TextureRef{});
}

std::string Percent(float fraction) {
    return "%" + std::to_string(static_cast<int>(fraction * 100.0f));
}

ProgessObjectsContainer* Packs() {
    return ProgressionManager::Instance ? &ProgressionManager::Instance->girlTypePackContainer : nullptr;
}

}  // namespace

void UIWonFlow::OnLevelWon() {
    OnProgression();
    const int period =
        RemoteConfigManager::Instance ? RemoteConfigManager::Instance->GetUnclaimedProgressionAskPeriod() : 3;
    ProgessObjectsContainer* packs = Packs();
    const int unclaimed = packs ? packs->GetUnclaimedObjectCount() : 0;
    if (ui_.currentProgressObject) {
        OpenProgression();
        if (ui_.currentProgressObject->GetProgression() != 1.0f) {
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
    ui_.currentProgressObject = packs->GetRandomUnclaimedObject();
    if (!ui_.currentProgressObject) {  // the claim flags and the availability store disagree
        OpenGameWon();
        return;
    }
    OpenClaimAfter(1.5f);
}

void UIWonFlow::OpenClaimAfter(float delay) {
    ui_.StartCoroutine(Utility::Delay(delay, [this] { OpenProgressionClaimPanel(); }));
}

void UIWonFlow::OnProgression() {
    ProgessObjectsContainer* packs = Packs();
    ProgressObject* pack = packs ? packs->GetLastProgressObject() : nullptr;
    ui_.currentProgressObject = pack;
    if (!pack) return;
    const float before = pack->GetProgression();
    pack->IncreaseProgression();
    const auto main = pack->GetMainSprite();
    SetPicture(ui_.progressionDisabledImage, main);
    SetPicture(ui_.progressionImage, main);
    SetPicture(ui_.progressionOutlineImage, pack->GetOutlineSprite());
    FillProgression(before);
    auto shown = std::make_shared<float>(before);
    Tweens::To<float>(
        &ui_, [shown] { return *shown; },
        [this, shown](const float& value) {
            *shown = value;
            FillProgression(value);
        },
        pack->GetProgression(), 1.0f)
        ->SetEase(Ease::Linear)
        ->SetDelay(1.0f);
}

void UIWonFlow::FillProgression(float value) {
    if (ui_.progressionImage) ui_.progressionImage->fillAmount = value;
    SetText(ui_.progressionText, Percent(value));
}

void UIWonFlow::OpenProgression() {
    if (ui_.progressionOpen) return;
    ui_.progressionOpen = true;
    Restart(UIManager::PROGRESSION_OPEN);
}

void UIWonFlow::CloseProgression() {
    if (!ui_.progressionOpen) return;
    ui_.progressionOpen = false;
    Restart(UIManager::PROGRESSION_CLOSE);
}

void UIWonFlow::OpenProgressionClaimPanel() {
    if (ui_.progressionClaimOpen) return;
    Restart(UIManager::UNLOCKED_OPEN);
    ui_.progressionClaimOpen = true;
    const ProgressObject* pack = ui_.currentProgressObject;
    if (!pack) return;
    SetPicture(ui_.claimImage, pack->GetMainSprite());
    SetPicture(ui_.claimOutlineImage, pack->GetOutlineSprite());
    SetText(ui_.claimPackName, Utility::SpacedUpperCase(pack->progressName));
    const auto type = GirlTypeFromName(pack->progressName);
    if (ui_.claimPackRenderManager && type) ui_.claimPackRenderManager->OnClaimPanelOpened(*type);
}

void UIWonFlow::CloseProgressionClaimPanel() {
    if (!ui_.progressionClaimOpen) return;
    ui_.progressionClaimOpen = false;
    Restart(UIManager::UNLOCKED_CLOSE);
    if (ui_.claimPackRenderManager) ui_.claimPackRenderManager->OnClaimPanelClosed();
    // The offer is answered: the full bar of its pack would tell of an outfit on the won panel after it.
    CloseProgression();
}

void UIWonFlow::OpenGameWon() {
    UINeedleAndAdverts::RequestInterstitial(InterstitialPlacement::OnLevelWon, ui_.interstitialPlacement);
    ui_.OpenPanel(PanelNames::GameWin, true);
    if (!ui_.gameWonOpen) {
        Restart(UIManager::GAME_WON_OPEN);
        ui_.gameWonOpen = true;
    }
}

const std::function<void()>& UIWonFlow::GetGameWonUIAction() {
    if (!gameWonUIAction_) {
        gameWonUIAction_ = [] {
            if (GameManager::Instance) GameManager::Instance->AdvanceLevel();
        };
    }
    return gameWonUIAction_;
}

void UIWonFlow::UnlockedProgressNextButtonClicked() {
    if (ui_.isProgressionButtonClicked || !UINeedleAndAdverts::RewardedAvailable()) return;
    if (!ui_.currentProgressObject) {
        Debug::LogWarning("The pack claim button was pressed with no pack on offer; ignored");
        return;
    }
    ui_.isProgressionButtonClicked = true;
    const std::string name = ui_.currentProgressObject->progressName;
    Report("rw_getpack_" + name + "_button_clicked");
    const ProgressObject* last = Packs() ? Packs()->GetLastUnlocked() : nullptr;
    Ref<UIManager> self(&ui_);
    ui_.ShowRewarded(Reward(
        RewardType::Unique, -1, "rw_getpack_" + (last ? last->progressName : name), {},
        [self, name] {
            if (!self) return;
            if (auto type = GirlTypeFromName(name); type && PackAvailabilityController::Instance)
                PackAvailabilityController::Instance->SetPackAvailability(*type, true);
            if (Orvane_Manager* analytics = Orvane_Manager::Instance) analytics->GirlTypeEarned(name);
            self->OpenGameWon();
            self->CloseProgressionClaimPanel();
            self->isProgressionButtonClicked = false;
        },
        [self] {
            if (self) self->isProgressionButtonClicked = false;
        }));
}

void UIWonFlow::UnlockedProgressSimpleNextButtonClicked() {
    ui_.isProgressionButtonClicked = true;
    if (ui_.currentProgressObject) {
        const std::string& name = ui_.currentProgressObject->progressName;
        Report("skip_pack_" + name + "button_clicked");
        if (Orvane_Manager* analytics = Orvane_Manager::Instance) analytics->GirlTypeSkipped(name);
    }
    CloseProgressionClaimPanel();
    OpenGameWon();
}

void UIWonFlow::NextLevelSimpleClicked() {
    if (ui_.isNextButtonClicked) return;
    ui_.isNextButtonClicked = true;
    Report("gamewon_claim1x_button_clicked");
    UINeedleAndAdverts::RequestInterstitial(InterstitialPlacement::AfterCoins, ui_.interstitialPlacement);
    Claim(1, LastMoneyIncreaseReason::LevelComplete);
}

void UIWonFlow::NextLevelRewardedClicked() {
    if (ui_.isNextButtonClicked || MultipliedCoins() <= 0) return;
    ui_.canMoveUIMultiplyIndicator = false;
    ui_.isNextButtonClicked = true;
    if (ui_.canShowUIMultiplier) {
        if (Orvane_Manager* analytics = Orvane_Manager::Instance)
            analytics->ClaimMiniGameEvent("rw_claim_minigame_button_clicked", ui_.UIMultiplyAmount);
    } else {
        Report("rw_claim3x_button_clicked");
    }
    const bool miniGame = ui_.canShowUIMultiplier;
    Ref<UIManager> self(&ui_);
    ui_.ShowRewarded(Reward(
        RewardType::Unique, Times(MultipliedCoins(), 3), miniGame ? "rw_claim_minigame" : "rw_claim3x", {},
        [self, this, miniGame] {
            // This flow lives and dies with its interface object.
            if (self)
                Claim(self->UIMultiplyAmount,
                      miniGame ? LastMoneyIncreaseReason::ClaimMinigame : LastMoneyIncreaseReason::Claim3x);
        },
        [self] {
            if (self) self->isNextButtonClicked = false;
        }));
}

void UIWonFlow::Claim(int multiplier, LastMoneyIncreaseReason reason) {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    const int previous = game->accumulatedCoin;
    game->accumulatedCoin = Times(game->multipliedCoins, multiplier);
    game->lastMoneyIncreaseReason = reason;
    ui_.GiveMoney(std::min(15, game->accumulatedCoin), GetGameWonUIAction(), previous);
}

}  // namespace pelmora
