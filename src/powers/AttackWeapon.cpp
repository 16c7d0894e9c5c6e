// What the girl's weapons share: their effects, the projectiles they fire and the flight of those.
#include "powers/AttackWeapon.h"

#include "levels/ObjectPooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/render/ParticleSystem.h"

namespace pelmora {
namespace {

// A few shots in flight at once at most; reserved so firing never allocates.
constexpr size_t kProjectileCapacity = 8;

// Does nothing once the object or the pooler is gone. `kind` must be the one the object was
// spawned with, so projectilePrefab must not change while shots are in flight.
void ReturnToPool(PooleableObject kind, const Ref<GameObject>& object) {
    if (object && ObjectPooler::Instance) ObjectPooler::Instance->DeSpawnObject(kind, *object);
}

}  // namespace

void AttackWeapon::Awake() {
    projectiles.clear();
    projectiles.reserve(kProjectileCapacity);
    listMade_ = true;
}

void AttackWeapon::Update() {
    MoveProjectiles();
}

void AttackWeapon::OnDisable() {
    ReturnProjectiles();
}

void AttackWeapon::MoveProjectiles() {
    // The index moves on only past a projectile still flying. Erasing slot 1 of three shifts the
    // third into slot 1, which the next pass then handles; stepping on would skip its move for
    // this frame.
    for (size_t i = 0; i < projectiles.size();) {
        Projectile& projectile = projectiles[i];
        projectile.MoveSelf();
        if (!projectile.IsNearTarget()) {
            ++i;
            continue;
        }
        // Copied out because the erase below invalidates `projectile`, while the object is still
        // needed for the impact and the return.
        const Ref<GameObject> landed = projectile.transform;
        projectiles.erase(projectiles.begin() + static_cast<std::ptrdiff_t>(i));
        if (landed && ObjectPooler::Instance) {
            // The landing position is read before the object goes back to the pool, where it
            // becomes free for reuse.
            ObjectPooler::Instance->SpawnObject(projectileHitPrefab, landed->transform().position(),
                                                Quat::Identity());
        }
        ReturnToPool(projectilePrefab, landed);
    }
}

void AttackWeapon::LaunchProjectile(GameObject& target) {
    if (!ObjectPooler::Instance) return;
    const Transform& from = projectileFirePosition ? projectileFirePosition->transform() : transform();
    GameObject* projectile =
        ObjectPooler::Instance->SpawnObject(projectilePrefab, from.position(), Quat::Identity());
    if (!projectile) return;  // the pooler has logged the missing kind; the attack goes on without a shot
    projectile->transform().LookAt(target.transform().position());
    // Awake clears the list, so a shot stored before it ran would be forgotten without going back
    // to its pool. It is handed back at once instead.
    if (!listMade_) {
        ReturnToPool(projectilePrefab, Ref<GameObject>(*projectile));
        return;
    }
    projectiles.emplace_back(*projectile, target, FlightTime());
}

void AttackWeapon::ReturnProjectiles() {
    for (const Projectile& projectile : projectiles) ReturnToPool(projectilePrefab, projectile.transform);
    projectiles.clear();
}

void AttackWeapon::SetTrailEmission(bool on) {
    for (const Ref<ParticleSystem>& trail : trailVfx) {
        if (trail) trail->emission.enabled = on;
    }
}

void AttackWeapon::Replay(const std::vector<Ref<ParticleSystem>>& effects) {
    for (const Ref<ParticleSystem>& effect : effects) {
        if (!effect) continue;
        // Rewinding first makes an effect still running from the previous attack start over.
        effect->Simulate(0.0f, true);
        effect->Play();
    }
}

}  // namespace pelmora
