// The column of men won by love that follows the girl.
#pragma once

#include "platform/core/Component.h"

namespace pelmora {

class Transform;

/// On the player rig (the object tagged "Player" or an ancestor); the men who fall in love join it.
class MenStackingManager : public Component {
  public:
    /// Appends the man at the end of the columns.
    void AddStackee(Transform& man);
};

}  // namespace pelmora
