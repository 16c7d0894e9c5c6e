// Hands its pooled object back to the pooler after a fixed time of being active.
#include "levels/SelfDespawner.h"

#include "levels/ObjectPooler.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace pelmora {

void SelfDespawner::Update() {
    timer += Time::deltaTime();
    if (timer < selfDespwnTime) return;
    timer = 0.0f;
    if (ObjectPooler::Instance) {
        ObjectPooler::Instance->DeSpawnObject(pooleableObjectType, gameObject());
    } else {
        Debug::LogError("SelfDespawner: no ObjectPooler to hand \"" + gameObject().name() + "\" back to");
    }
}

}  // namespace pelmora
