// Hands its pooled object back to the pooler after a fixed time of being active.
#pragma once

#include "levels/PooleableObject.h"
#include "platform/core/Component.h"

namespace pelmora {

/// Set on pooled templates. The timer runs only while the object is active and is reset only by the
/// self-despawn, so a copy returned early by its owner keeps the elapsed part into its next use.
class SelfDespawner : public Component {
  public:
    float selfDespwnTime = 1.0f;                                   ///< Seconds of each use.
    PooleableObject pooleableObjectType = PooleableObject::Heart;  ///< Pool to hand the object back to.
    float timer = 0.0f;  ///< Scaled seconds active since the last self-despawn.

  protected:
    void Update() override;
};

}  // namespace pelmora
