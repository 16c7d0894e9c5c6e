// Replays the object's particle effect every time a pooled copy is handed out again.
#include "content/PlayEffectOnEnable.h"

#include "platform/render/ParticleSystem.h"

namespace pelmora {

void PlayEffectOnEnable::OnEnable() {
    if (auto* particles = GetComponent<ParticleSystem>()) {
        particles->Clear();
        particles->Play();
    }
}

}  // namespace pelmora
