// Loads a weapon's model the first time its weapon is shown, not when the girl is built.
#include "content/LazyWeaponModel.h"

#include "platform/core/GameObject.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"

namespace pelmora {

void LazyWeaponModel::OnEnable() {
    if (loaded_) return;
    loaded_ = true;
    if (auto model = Models::Load(modelPath)) ModelInstance::Instantiate(model, &transform());
}

}  // namespace pelmora
