// Builds the ads stand-in's advert card and banner strip on a canvas of their own.
#pragma once

namespace pelmora {

class AdvertCard;

class AdvertCardContent {
  public:
    /// Height of the banner strip in canvas units (of 1920).
    static constexpr float kBannerHeight = 120.0f;
    /// The card's close button (X).
    static constexpr const char* kCloseButton = "AdvertClose";
    /// The persistent canvas with the card (hidden) and the banner strip (hidden); call in the first scene.
    static AdvertCard& Build();
};

}  // namespace pelmora
