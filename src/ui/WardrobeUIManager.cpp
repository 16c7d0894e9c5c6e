#include "ui/WardrobeUIManager.h"

#include "flow/GameManager.h"
#include "flow/Utility.h"
#include "platform/core/Debug.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/PackAvailabilityController.h"
#include "services/Orvane_Manager.h"
#include "ui/ClaimRenderHelper.h"

namespace pelmora {
namespace {

void ReportAction(const std::string& name) {
    if (Orvane_Manager::Instance) Orvane_Manager::Instance->UIActionEvent(name);
}

}  // namespace

void WardrobeUIManager::OpenWardrobeUI() {
    // Without this guard a second call would add a second listener to each button.
    if (isWardrobeOpen) return;
    if (GameManager::Instance) GameManager::Instance->isWardrobeOpen = true;
    ReportAction("wardrobe_open_button");
    isWardrobeOpen = true;
    TweenManager::Instance().Restart(WARDROBE_OPEN);
    // Records of the last opening stay in the list until here; CloseWardrobeUI has already unbound
    // their buttons.
    wardrobeButtonList.clear();
    ActivateRender();
    if (!PackAvailabilityController::Instance) return;
    const std::vector<GirlType> unlocked = PackAvailabilityController::Instance->GetUnlockedGirls();
    const std::vector<GirlType> locked = PackAvailabilityController::Instance->GetLockedGirls();
    for (size_t i = 0; i < unlocked.size(); ++i) {
        if (!SetupAt(i, unlocked[i], true)) return;
    }
    // Locked types follow the unlocked ones: with 3 unlocked, locked[0] goes to button 3. Locked
    // types beyond the last button are left out silently, whereas an unlocked one without a button
    // makes SetupAt log an error and ends the setup.
    for (size_t j = 0; j < locked.size() && unlocked.size() + j < wardrobeButtons.size(); ++j) {
        if (!SetupAt(unlocked.size() + j, locked[j], false)) return;
    }
}

bool WardrobeUIManager::SetupAt(size_t index, GirlType girlType, bool available) {
    Button* button = index < wardrobeButtons.size() ? wardrobeButtons[index].Get() : nullptr;
    Image* icon = index < imageIcon.size() ? imageIcon[index].Get() : nullptr;
    Image* fill = index < imageFills.size() ? imageFills[index].Get() : nullptr;
    if (!button || !icon || !fill) {
        Debug::LogError("The wardrobe has no button, icon and overlay at " + std::to_string(index) +
                        "; it needs one of each per girl type");
        return false;
    }
    if (index < buttonNames.size() && buttonNames[index])
        buttonNames[index]->SetText(Utility::SpacedUpperCase(GirlTypeName(girlType)));
    WardrobeButton& record = wardrobeButtonList.emplace_back(girlType);
    std::function<void()> action;
    if (available) action = [this, girlType] { SelectType(girlType); };
    record.SetupButton(*button, *icon, *fill, available, std::move(action));
    return true;
}

void WardrobeUIManager::SelectType(GirlType girlType) {
    currentActiveGirltype = girlType;
    ReportAction("wardrobe_button_" + std::string(GirlTypeName(girlType)));
    ActivateRender();
}

void WardrobeUIManager::OnSliderValueChange() {
    const Slider* slider = eraSlider.Get();
    // Without a slider the era is 0.
    currentEra = slider ? static_cast<int>(slider->value()) : 0;
    ReportAction("wardrobe_slider_value_change_" + std::string(GirlTypeName(currentActiveGirltype)) + "_" +
                 std::to_string(currentEra));
    ActivateRender();
}

void WardrobeUIManager::ActivateRender() {
    if (Text* label = packName.Get())
        label->SetText(Utility::SpacedUpperCase(GirlTypeName(currentActiveGirltype)));
    if (ClaimRenderHelper::Instance)
        ClaimRenderHelper::Instance->OnWardrobe(currentActiveGirltype, currentEra);
}

void WardrobeUIManager::DeActivateRender() {
    if (ClaimRenderHelper::Instance) ClaimRenderHelper::Instance->OnClose();
}

void WardrobeUIManager::CloseWardrobeUI() {
    if (!isWardrobeOpen) return;
    ReportAction("wardrobe_close_button");
    isWardrobeOpen = false;
    if (GameManager::Instance) GameManager::Instance->isWardrobeOpen = false;
    TweenManager::Instance().Restart(WARDROBE_CLOSE);
    DeActivateRender();
    for (WardrobeButton& record : wardrobeButtonList) record.OnUIClose();
    if (ScrollRect* scroll = pagedScrollView.Get()) scroll->GoToFirstPage();
}

}  // namespace pelmora
