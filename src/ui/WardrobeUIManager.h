// The wardrobe screen: one button per girl type (available ones first), the selected type turning in
// the character render at the era chosen on a slider, and the name of the type.
#pragma once

#include "flow/GirlType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/WardrobeButton.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class Button;
class Image;
class ScrollRect;
class Slider;
class Text;

/// The three element lists hold one entry per girl type, in screen order. Selection and era survive
/// closing, so the screen reopens on the last choice.
class WardrobeUIManager : public Component {
  public:
    static constexpr const char* WARDROBE_OPEN = "WardrobeOpen";
    static constexpr const char* WARDROBE_CLOSE = "WardrobeClose";

    std::vector<Ref<Button>> wardrobeButtons;
    std::vector<Ref<Image>> imageIcon;
    std::vector<Ref<Image>> imageFills;
    /// Per button, the label under it that names its type, locked or not.
    std::vector<Ref<Text>> buttonNames;
    Ref<Slider> eraSlider;
    Ref<Text> packName;
    Ref<ScrollRect> pagedScrollView;
    std::vector<WardrobeButton> wardrobeButtonList;
    GirlType currentActiveGirltype = GirlType::Princess;
    int currentEra = 0;
    bool isWardrobeOpen = false;

    void OpenWardrobeUI();
    void CloseWardrobeUI();
    /// Bound to the slider's value-changed notification.
    void OnSliderValueChange();
    /// Shows the selected type at the selected era and names her.
    void ActivateRender();
    void DeActivateRender();

  private:
    void SelectType(GirlType girlType);
    /// Binds the button at `index` to the type; false (logged) when the lists have no such entry.
    bool SetupAt(size_t index, GirlType girlType, bool available);
};

}  // namespace pelmora
