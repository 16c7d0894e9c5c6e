// Scene data of the attacking powers: the weapons in the girl's hands step by step, the projectiles they
// fire, and how far ahead each power looks.
#pragma once

namespace pelmora {

class Engine;
class GameObject;
class ObjectPooler;
class PlayerManager;
class TransformationManager;
class Transform;

class WeaponContent {
  public:
    /// Search lengths, world units: a blow must land before she runs past the man, a shot reaches further.
    static constexpr float kMeleeReach = 7.0f;
    static constexpr float kRangedReach = 14.0f;

    /// Registers a template for every projectile kind the weapons fire.
    static void RegisterTemplates(Engine& engine);
    /// Gives the pooler a pool for every projectile kind.
    static void AddPools(ObjectPooler& pooler);
    /// Builds the weapon objects of each step at the girl's hand grips, hidden, into the per-type lists.
    static void AddWeapons(TransformationManager& manager, Transform& girl);
    /// Configures the five attacking powers on the movee and wires the attack clips' events to them.
    static void ConfigureAttacks(GameObject& movee, PlayerManager& hub);
};

}  // namespace pelmora
