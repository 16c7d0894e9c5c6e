// The interface's panels, heads-up texts, scene curtain and level-event handlers, for UIManager.
#pragma once

#include "flow/IncrementalType.h"
#include "ui/UIPanels.h"

#include <vector>

namespace pelmora {

class UIManager;

/// Works on the fields of its UIManager, which forwards the operations of the same names to it.
class UIPanelsAndHud {
  public:
    explicit UIPanelsAndHud(UIManager& ui) : ui_(ui) {}

    void OpenPanel(PanelNames panelName, bool closeOtherPanels);
    void OpenPanel(const std::vector<PanelNames>& names, bool closeOtherPanels);
    void OpenPanel(PanelNames name, bool closeOtherPanels, float delay);
    void OpenPanel(PanelNames panelName);
    void ClosePanel(PanelNames panelName);
    void CloseAllPanels();
    std::vector<PanelNames> OpenPanels() const;

    void UpdateCoinsAmount();
    void UpdateLevelText();
    void CoinIncreaseAnimation();
    void CloseScene();
    void OpenScene();

    void OnLevelStart();
    void OnLevelFail();
    void OnLevelAdvanceRetry();
    void OnLevelLoad();
    void IncrementalPurchaseCallback();
    void CloseLevelWonAnimation();

  private:
    /// The entry of the name, or null after logging the missing-key warning.
    UIPanelAndSetup* Find(PanelNames name);
    void Activate(PanelNames name, UIPanelAndSetup& panel);

    UIManager& ui_;
};

}  // namespace pelmora
