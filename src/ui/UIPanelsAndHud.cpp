#include "ui/UIPanelsAndHud.h"

#include "flow/GameManager.h"
#include "flow/Utility.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIHelpers.h"
#include "ui/UIManager.h"

#include <string>

namespace pelmora {

using UIHelpers::SetText;

UIPanelAndSetup* UIPanelsAndHud::Find(PanelNames name) {
    const auto it = ui_.UIPanelsDictionary.find(name);
    if (it != ui_.UIPanelsDictionary.end()) return &it->second;
    Debug::LogWarning("No value for key: " + std::string(PanelNameText(name)) + " exists");
    return nullptr;
}

void UIPanelsAndHud::Activate(PanelNames name, UIPanelAndSetup& panel) {
    if (panel.UIPanel) panel.UIPanel->SetActive(true);
    // A copy: a setup callback may reconfigure the panel.
    const auto setup = panel.UIPanelSetup;
    for (const auto& callback : setup) {
        if (callback) callback();
    }
    if (ui_.debug) Debug::Log(std::string(PanelNameText(name)) + " opened");
}

void UIPanelsAndHud::OpenPanel(PanelNames panelName, bool closeOtherPanels) {
    UIPanelAndSetup* panel = Find(panelName);
    if (!panel) return;
    if (closeOtherPanels) CloseAllPanels();
    Activate(panelName, *panel);
}

void UIPanelsAndHud::OpenPanel(const std::vector<PanelNames>& names, bool closeOtherPanels) {
    if (closeOtherPanels) CloseAllPanels();
    for (PanelNames name : names) OpenPanel(name, false);
}

void UIPanelsAndHud::OpenPanel(PanelNames name, bool closeOtherPanels, float delay) {
    if (closeOtherPanels) CloseAllPanels();
    ui_.StartCoroutine(
        Utility::Delay(delay, [this, name, closeOtherPanels] { OpenPanel(name, closeOtherPanels); }));
}

void UIPanelsAndHud::OpenPanel(PanelNames panelName) {
    UIPanelAndSetup* panel = Find(panelName);
    if (!panel) return;
    if (panel->UIPanel && panel->UIPanel->activeInHierarchy()) return;
    Activate(panelName, *panel);
}

void UIPanelsAndHud::ClosePanel(PanelNames panelName) {
    const auto it = ui_.UIPanelsDictionary.find(panelName);
    if (it != ui_.UIPanelsDictionary.end() && it->second.UIPanel) it->second.UIPanel->SetActive(false);
}

void UIPanelsAndHud::CloseAllPanels() {
    for (const auto& [name, panel] : ui_.UIPanelsDictionary) ClosePanel(name);
}

std::vector<PanelNames> UIPanelsAndHud::OpenPanels() const {
    std::vector<PanelNames> open;
    for (const auto& [name, panel] : ui_.UIPanelsDictionary) {
        if (panel.UIPanel && panel.UIPanel->activeInHierarchy()) open.push_back(name);
    }
    return open;
}

void UIPanelsAndHud::UpdateCoinsAmount() {
    if (GameManager::Instance)
        SetText(ui_.coinText, Utility::FormatBigNumbers(GameManager::Instance->GetCurrentCoinAmount()));
}

void UIPanelsAndHud::UpdateLevelText() {
    if (GameManager::Instance)
        SetText(ui_.levelText, "Level " + std::to_string(GameManager::Instance->level));
}

void UIPanelsAndHud::CoinIncreaseAnimation() {
    TweenManager::Instance().Restart(UIManager::COIN_INCREASE);
}

void UIPanelsAndHud::CloseScene() {
    if (!ui_.sceneTransitionRect) return;
    Tweens::DOLocalMoveX(ui_.sceneTransitionRect->transform(), -UIManager::kCurtainRestX, 1.0f)
        ->SetRelative()
        ->OnComplete([] {
            if (GameManager::Instance) GameManager::Instance->AsyncLoad(SceneNames::Dev);
        });
}

void UIPanelsAndHud::OpenScene() {
    if (!ui_.sceneTransitionRect) return;
    Ref<RectTransform> curtain = ui_.sceneTransitionRect;
    Tweens::DOLocalMoveX(curtain->transform(), -UIManager::kCurtainRestX, 1.0f)
        ->SetRelative()
        ->OnComplete([curtain] {
            if (curtain)
                curtain->SetAnchoredPosition({UIManager::kCurtainRestX, curtain->anchoredPosition().y});
        });
}

void UIPanelsAndHud::OnLevelStart() {
    ClosePanel(PanelNames::MainMenu);
}

void UIPanelsAndHud::OnLevelFail() {
    OpenPanel(PanelNames::GameLose, true);
    if (!ui_.gameLoseOpen) {
        TweenManager::Instance().Restart(UIManager::GAME_LOSE_OPEN);
        ui_.gameLoseOpen = true;
    }
}

void UIPanelsAndHud::OnLevelAdvanceRetry() {
    CloseLevelWonAnimation();
    if (ui_.gameLoseOpen) {
        TweenManager::Instance().Restart(UIManager::GAME_LOSE_CLOSE);
        ui_.gameLoseOpen = false;
    }
    ui_.CloseProgression();
    UpdateLevelText();
}

void UIPanelsAndHud::OnLevelLoad() {
    ui_.isNextButtonClicked = false;
    ui_.isProgressionButtonClicked = false;
    UpdateCoinsAmount();
    ui_.UpdateIncrementalButtons();
}

void UIPanelsAndHud::IncrementalPurchaseCallback() {
    ui_.UpdateIncrementalButtons();
    UpdateCoinsAmount();
}

void UIPanelsAndHud::CloseLevelWonAnimation() {
    if (!ui_.gameWonOpen) return;
    TweenManager::Instance().Restart(UIManager::GAME_WON_CLOSE);
    ui_.gameWonOpen = false;
}

}  // namespace pelmora
