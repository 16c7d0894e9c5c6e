// The ads stand-in's face: a full-screen advert card with a close button while an interstitial or a
// rewarded video runs, and a banner strip along the bottom once the banner is shown.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pelmora {

class GameObject;
class Text;

/// Persistent, on its own canvas above every panel. Advances the stand-in's clock by the real frame
/// time, so adverts end while the game's time stands still.
class AdvertCard : public Component {
  public:
    Ref<GameObject> card;
    Ref<GameObject> banner;
    Ref<Text> title;
    Ref<Text> countdown;

    /// The card's close button: ends the advert early.
    void Close();
    /// A tap on the card or the banner.
    void Click();

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Refresh();
    int shownSeconds_ = -1;
    int shownKind_ = -1;
};

}  // namespace pelmora
