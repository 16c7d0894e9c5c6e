#include "ui/WardrobeButton.h"

#include "platform/storage/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <string>

namespace pelmora {

TextureRef WardrobeButton::GetMainSprite() const {
    std::string path = std::string(MAIN_SPRITES_PATH) + std::string(GirlTypeName(girlType_));
    if (!Resources::Exists(path, ResourceKind::Picture)) return {};
    return TextureRef{std::move(path)};
}

void WardrobeButton::SetupButton(Button& target, Image& iconMask, Image& imageFill, bool isInteractable,
                                 std::function<void()> buttonOnClickAction_) {
    buttonOnClickAction = std::move(buttonOnClickAction_);
    button = Ref<Button>(target);
    // The listener holds its own copy: the record may move while the button stays bound.
    target.onClick.AddListener([action = buttonOnClickAction] {
        if (action) action();
    });
    target.interactable = isInteractable;
    iconMask.picture = GetMainSprite();
    // The overlay takes the icon's own shape, so a locked type shows as its dark silhouette.
    imageFill.picture = iconMask.picture;
    imageFill.color = isInteractable ? Color::Clear() : Color::Black();
}

void WardrobeButton::OnUIClose() {
    if (Button* target = button.Get()) target->onClick.RemoveAllListeners();
}

}  // namespace pelmora
