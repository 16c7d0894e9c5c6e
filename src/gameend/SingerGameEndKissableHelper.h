// Varies each man of the singer's crowd, so the crowd does not move as one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pelmora {

class Animator;

/// On each man of the singer's set. The draws are fixed by the object's identifier.
class SingerGameEndKissableHelper : public Component {
  public:
    /// The man's animation, found among the children at start.
    Ref<Animator> animator;

  protected:
    void Start() override;
};

}  // namespace pelmora
