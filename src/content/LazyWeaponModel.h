// Loads a weapon's model the first time its weapon is shown, not when the girl is built.
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace pelmora {

/// On a weapon object that starts hidden: most steps of most girl types are never reached in a level,
/// so their model files are read only when a step shows them.
class LazyWeaponModel : public Component {
  public:
    /// The model resource ("Models/Weapons/Sword"), placed as a child of this object.
    std::string modelPath;

  protected:
    void OnEnable() override;

  private:
    bool loaded_ = false;  // tried once; a missing file is logged by the loader and not retried
};

}  // namespace pelmora
