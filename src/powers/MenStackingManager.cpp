// The column of men won by love that follows the girl.
#include "powers/MenStackingManager.h"

namespace pelmora {

void MenStackingManager::AddStackee(Transform& /*man*/) {}

}  // namespace pelmora
