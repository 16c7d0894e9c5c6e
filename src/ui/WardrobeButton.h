// Binds one girl type to one button of the wardrobe for the time the wardrobe is open.
#pragma once

#include "flow/GirlType.h"
#include "platform/core/Object.h"
#include "platform/ui/UiDrawList.h"

#include <functional>

namespace pelmora {

class Button;
class Image;

class WardrobeButton {
  public:
    /// A type's icon is this folder followed by the type's member name.
    static constexpr const char* MAIN_SPRITES_PATH = "ProgressMainSprites/";

    GirlType girlType_ = GirlType::Princess;
    Ref<Button> button;
    std::function<void()> buttonOnClickAction;

    explicit WardrobeButton(GirlType girlType) : girlType_(girlType) {}

    /// The type's icon picture; empty when the picture is missing.
    TextureRef GetMainSprite() const;
    /// Binds the button to the action, shows the icon, and darkens the overlay (drawn in the icon's
    /// shape) of a locked type.
    void SetupButton(Button& button, Image& iconMask, Image& imageFill, bool isInteractable,
                     std::function<void()> buttonOnClickAction_);
    /// Unbinds the button: every click listener goes.
    void OnUIClose();
};

}  // namespace pelmora
