// Scene data of the wardrobe: its screen (type buttons on a paged strip, the render, the name and the
// era slider), its open and close tweens, and the menu button that opens it.
#pragma once

namespace pelmora {

class UIManager;
class WardrobeUIManager;

class WardrobeContent {
  public:
    static constexpr int kButtonsPerPage = 4;
    /// The pages that hold `buttons` type buttons; a part-filled last page is a page.
    static constexpr int PageCount(int buttons) { return (buttons + kButtonsPerPage - 1) / kButtonsPerPage; }
    static constexpr const char* kOpenButton = "WardrobeButton";
    static constexpr const char* kCloseButton = "WardrobeCloseButton";

    /// Builds the wardrobe under the interface's canvas, closed, and its button in the main menu.
    static WardrobeUIManager& Build(UIManager& ui);
};

}  // namespace pelmora
