// Scene data of the attacking powers: the weapons in the girl's hands step by step, the projectiles they
// fire, and how far ahead each power looks.
#include "content/WeaponContent.h"

#include "age/TransformationManager.h"
#include "age/TransformationSteps.h"
#include "content/ContentLayers.h"
#include "content/LazyWeaponModel.h"
#include "content/PlayEffectOnEnable.h"
#include "levels/ObjectPooler.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "powers/AnimationController.h"
#include "powers/AnimationEventCaller.h"
#include "powers/BrideManager.h"
#include "powers/MicrophoneController.h"
#include "powers/SingerManager.h"
#include "powers/StaffController.h"
#include "powers/SuperHeroManager.h"
#include "powers/WarriorManager.h"
#include "powers/WeaponController.h"
#include "powers/WitchManager.h"
#include "run/PlayerManager.h"

#include <array>
#include <string>

namespace pelmora {
namespace {

constexpr int kStepCount = kTransformationStepCount;
// Starting size of each projectile pool that AddPools makes.
constexpr int kProjectilePoolCount = 2;
// Every weapon clip of the state machine has three variants.
constexpr int kAttackVariants = 3;

enum class Grip { Right, Left };
/// Which weapon component the object carries: a blow, a gun, or the witch's or singer's caster.
enum class Strike { Blade, Gun, Staff, Microphone };

// One weapon at one step, as plain data. BuildWeapon turns it into scene objects, AddEffects
// copies its projectile and impact kinds to the controller, and ReachOf derives the search length
// from its strike.
struct WeaponLook {
    const char* name;  // the model under Models/Weapons, or just the object's name when `modelled` is off
    bool modelled;
    Grip grip;
    Strike strike;
    PooleableObject projectile;
    PooleableObject impact;
    float length;  // from the grip to the blade's tip or the muzzle, along +z
    Color glow;
};

// Fills the projectile fields of weapons that fire nothing. It equals the pistol's real bullet
// kind, so comparing a field with kNone cannot tell a blade from a pistol; `strike` is what
// decides.
constexpr PooleableObject kNone = PooleableObject::PolyPowerBullet;
constexpr Color kSteel{0.85f, 0.9f, 1.0f, 1.0f};
constexpr Color kFlash{1.0f, 0.8f, 0.35f, 1.0f};

constexpr WeaponLook kSword{"Sword", true, Grip::Right, Strike::Blade, kNone, kNone, 0.9f, kSteel};
constexpr WeaponLook kSpear{"Spear", true, Grip::Right, Strike::Blade, kNone, kNone, 1.6f, kSteel};
constexpr WeaponLook kGreatSword{"GreatSword", true,  Grip::Right, Strike::Blade,
                                 kNone,        kNone, 1.3f,        Color{1.0f, 0.85f, 0.4f, 1.0f}};
// Held in the left hand but still a Gun strike, so it gets a muzzle burst, the ranged flag and the
// long reach like the pistols.
constexpr WeaponLook kBow{"Bow",
                          true,
                          Grip::Left,
                          Strike::Gun,
                          PooleableObject::Arrow,
                          PooleableObject::ArrowExplosion,
                          0.3f,
                          Color{0.9f, 0.85f, 0.6f, 1.0f}};
constexpr WeaponLook kPistol{"Pistol",
                             true,
                             Grip::Right,
                             Strike::Gun,
                             PooleableObject::PolyPowerBullet,
                             PooleableObject::BulletExplosionFire,
                             0.3f,
                             kFlash};
constexpr WeaponLook kHeavyGun{"HeavyGun",
                               true,
                               Grip::Right,
                               Strike::Gun,
                               PooleableObject::CannonBall,
                               PooleableObject::BulletExplosionFire,
                               0.8f,
                               kFlash};
// The superhero's fist and the bride's open hand strike with no model of their own.
constexpr WeaponLook kFist{"Fist", false, Grip::Right, Strike::Blade,
                           kNone,  kNone, 0.1f,        Color{0.4f, 0.7f, 1.0f, 1.0f}};
constexpr WeaponLook kSlapHand{"SlapHand", false, Grip::Right, Strike::Blade,
                               kNone,      kNone, 0.1f,        Color{1.0f, 0.6f, 0.75f, 1.0f}};

// Keeps the weapon shown at a step in the same row as the gun type and animation trigger the power
// uses there, so the picture and the attack cannot drift apart when rows move.
struct WarriorStep {
    WeaponLook look;
    GunType gun;
    AnimationParameters trigger;
};

// Her weapon grows with her: sword, spear, bow, one pistol then two, great sword, heavy gun.
constexpr std::array<WarriorStep, kStepCount> kWarriorSteps = {{
    {kSword, GunType::Sword, AnimationParameters::Sword},
    {kSword, GunType::Sword, AnimationParameters::Sword},
    {kSpear, GunType::Spear, AnimationParameters::Spear},
    {kSpear, GunType::Spear, AnimationParameters::Spear},
    {kBow, GunType::Arrow, AnimationParameters::Arrow},
    {kBow, GunType::Arrow, AnimationParameters::Arrow},
    {kPistol, GunType::SinglePistol, AnimationParameters::SinglePistol},
    {kPistol, GunType::DoublePistol, AnimationParameters::DoublePistol},
    {kGreatSword, GunType::GreatSword, AnimationParameters::GreatSword},
    {kGreatSword, GunType::GreatSword, AnimationParameters::GreatSword},
    {kHeavyGun, GunType::HeavyGun, AnimationParameters::HeavyGun},
    {kHeavyGun, GunType::HeavyGun, AnimationParameters::HeavyGun},
}};
// Index of the DoublePistol row in kWarriorSteps, counted from zero: the eighth row. AddWeapons
// hangs the second pistol on this step, so it must follow that row if the table is reordered.
constexpr int kDoublePistolStep = 7;

// What a caster fires at one step. The glow colours both the missile built by BuildMissile and the
// trail and hit flash on the caster's tip.
struct Shot {
    PooleableObject missile;
    PooleableObject impact;
    Color glow;
};

// The witch's spells, one element per step, darker and stranger as she ages.
constexpr std::array<Shot, kStepCount> kWitchShots = {{
    {PooleableObject::LifeMissile, PooleableObject::LifeExplosion, {0.4f, 1.0f, 0.5f, 1.0f}},
    {PooleableObject::LifeMissile, PooleableObject::LifeExplosion, {0.4f, 1.0f, 0.5f, 1.0f}},
    {PooleableObject::LightningMissile, PooleableObject::LightningExplosion, {0.7f, 0.8f, 1.0f, 1.0f}},
    {PooleableObject::EarthMissile, PooleableObject::EarthExplosion, {0.6f, 0.45f, 0.25f, 1.0f}},
    {PooleableObject::FireMissile, PooleableObject::FireExplosion, {1.0f, 0.35f, 0.1f, 1.0f}},
    {PooleableObject::ShadowMissile, PooleableObject::ShadowExplosion, {0.35f, 0.2f, 0.45f, 1.0f}},
    {PooleableObject::ArcaneMissile, PooleableObject::ArcaneExplosion, {0.8f, 0.4f, 1.0f, 1.0f}},
    {PooleableObject::FrostMissile, PooleableObject::FrostExplosion, {0.6f, 0.9f, 1.0f, 1.0f}},
    {PooleableObject::LightMissile, PooleableObject::LightExplosion, {1.0f, 1.0f, 0.75f, 1.0f}},
    {PooleableObject::StormMissile, PooleableObject::StormExplosion, {0.5f, 0.6f, 0.9f, 1.0f}},
    {PooleableObject::BlackHoleMissile, PooleableObject::BlackHoleExplosion, {0.15f, 0.1f, 0.25f, 1.0f}},
    {PooleableObject::BlackHoleMissile, PooleableObject::BlackHoleExplosion, {0.15f, 0.1f, 0.25f, 1.0f}},
}};

// The singer's songs, one level every three steps.
constexpr std::array<Shot, 4> kSongs = {{
    {PooleableObject::SingerLvl1_Missile, PooleableObject::SingerLvl1_Explosion, {1.0f, 0.5f, 0.8f, 1.0f}},
    {PooleableObject::SingerLvl2_Missile, PooleableObject::SingerLvl2_Explosion, {0.9f, 0.4f, 1.0f, 1.0f}},
    {PooleableObject::SingerLvl3_Missile, PooleableObject::SingerLvl3_Explosion, {0.5f, 0.7f, 1.0f, 1.0f}},
    {PooleableObject::SingerLvl4_Missile, PooleableObject::SingerLvl4_Explosion, {1.0f, 0.85f, 0.3f, 1.0f}},
}};

// The name serves as both object name and model file, so all steps of one caster share a model and
// differ in missile, impact and glow. The tip sits 1.2 units from the grip for staff and
// microphone alike.
WeaponLook Caster(const char* name, Strike strike, const Shot& shot) {
    return WeaponLook{name, true, Grip::Right, strike, shot.missile, shot.impact, 1.2f, shot.glow};
}

// Blades alone get the short reach of 7; guns, staffs and microphones search 14 units ahead.
float ReachOf(const WeaponLook& look) {
    return look.strike == Strike::Blade ? WeaponContent::kMeleeReach : WeaponContent::kRangedReach;
}

// Puts a particle system on its own child of `parent`, so it moves with that node. The end colour
// is the start colour with alpha 0, which makes particles fade out instead of vanishing. Callers
// set the emission and may override the rest.
ParticleSystem& AddEffect(Transform& parent, const char* name, const Color& color) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.startColor = color;
    particles.endColor = Color{color.r, color.g, color.b, 0.0f};
    particles.maxParticles = 48;
    return particles;
}

// A streak left behind the tip while the blow is under way; emission stays off between attacks. It rides
// with her body, so her run does not drag it back along the road and only the swing shows.
void AddTrail(AttackWeapon& weapon, Transform& tip, const Color& color, Transform& body) {
    ParticleSystem& trail = AddEffect(tip, "Trail", color);
    trail.simulationSpace = Ref<GameObject>(body.gameObject());
    trail.loop = true;
    trail.emission.enabled = false;
    // Emission counts distance, not time: at 24 per unit, a tip that travels half a unit leaves
    // about 12 particles, and a still tip leaves none.
    trail.emission.rateOverDistance = 24.0f;
    // With no speed of their own the particles stay where the tip dropped them, which is what
    // draws the streak.
    trail.startSpeed = 0.0f;
    trail.startLifetime = 0.25f;
    trail.startSize = 0.14f;
    weapon.trailVfx.emplace_back(trail);
}

// A short burst: the blow landing, or the flash at the muzzle.
Ref<ParticleSystem> AddBurst(Transform& tip, const char* name, const Color& color, int count) {
    ParticleSystem& burst = AddEffect(tip, name, color);
    // Keep the count within the 48 particles AddEffect allows; the callers here pass 10 and 18.
    burst.emission.burstCount = count;
    burst.duration = 0.2f;
    burst.startLifetime = 0.3f;
    burst.startSpeed = 2.5f;
    burst.startSize = 0.22f;
    return Ref<ParticleSystem>(burst);
}

// Adds the component that matches the strike and returns it as the common base, so AddEffects can
// fill it without knowing the kind. Guns and blades share WeaponController and differ in the
// isRanged flag; the Blade case leaves the switch and takes the last return.
AttackWeapon& AddController(GameObject& weapon, Strike strike) {
    switch (strike) {
        case Strike::Staff:
            return weapon.AddComponent<StaffController>();
        case Strike::Microphone:
            return weapon.AddComponent<MicrophoneController>();
        case Strike::Gun: {
            auto& gun = weapon.AddComponent<WeaponController>();
            gun.isRanged = true;
            return gun;
        }
        case Strike::Blade:
            break;
    }
    return weapon.AddComponent<WeaponController>();
}

// Where weapons attach, and the body their trails ride with. BuildWeapon and its callers
// dereference these without a check, so AddWeapons must fill all three first.
struct Grips {
    Transform* right = nullptr;
    Transform* left = nullptr;
    Transform* body = nullptr;
};

// Gives the controller its projectile kinds, the point they leave from and its particle effects.
// The kinds are copied for blades too, where they hold kNone.
void AddEffects(AttackWeapon& controller, const WeaponLook& look, Transform& tip, Transform& body) {
    controller.projectilePrefab = look.projectile;
    controller.projectileHitPrefab = look.impact;
    controller.projectileFirePosition = Ref<GameObject>(tip.gameObject());
    if (look.strike == Strike::Gun) {
        controller.projectileFireVfx.push_back(AddBurst(tip, "MuzzleFlash", kFlash, 10));
        // A gun stops here: it has a muzzle flash but neither a swing trail nor a hit flash.
        // Casters go on and get both, although they also fire.
        return;
    }
    AddTrail(controller, tip, look.glow, body);
    controller.hitVfx.push_back(AddBurst(tip, "HitFlash", look.glow, 18));
}

// Hidden before any component is added, so nothing of it wakes (and no model is read) until its step
// shows it.
GameObject& BuildWeapon(const WeaponLook& look, const Grips& grips, bool armed) {
    Transform& grip = look.grip == Grip::Left ? *grips.left : *grips.right;
    GameObject& weapon = GameObject::Create(look.name, &grip);
    weapon.SetActive(false);
    // An unmodelled look, such as the fist, stays an object without a mesh. For the others the
    // path comes from the name: "Sword" becomes "Models/Weapons/Sword".
    if (look.modelled) {
        weapon.AddComponent<LazyWeaponModel>().modelPath = std::string("Models/Weapons/") + look.name;
    }
    // An unarmed weapon is for show: it has no tip, controller or effects, so its projectile,
    // length and glow are unused.
    if (!armed) return weapon;
    GameObject& tip = GameObject::Create("Tip", &weapon.transform());
    // The tip lies along the weapon's own +z, so the sword's is 0.9 units from the grip and the
    // spear's 1.6. Shots, trail and flashes all start from it, so a new model must point the same
    // way.
    tip.transform().SetLocalPosition({0, 0, look.length});
    AddEffects(AddController(weapon, look.strike), look, tip.transform(), *grips.body);
    return weapon;
}

// Makes one group per step, each with one armed, hidden weapon. Steps that share a look still get
// separate objects: both sword steps have their own Sword, so step i can be shown or hidden
// without touching another.
std::vector<ObjectList> BuildSteps(const std::array<WeaponLook, kStepCount>& looks, const Grips& grips) {
    std::vector<ObjectList> groups(kStepCount);
    for (int i = 0; i < kStepCount; ++i) {
        groups[static_cast<size_t>(i)].gameObjects.emplace_back(
            BuildWeapon(looks[static_cast<size_t>(i)], grips, true));
    }
    return groups;
}

// The looks column of kWarriorSteps. AddWeapons builds from it and ConfigureWarrior takes the
// reaches from it, so the two agree at every step.
std::array<WeaponLook, kStepCount> WarriorLooks() {
    std::array<WeaponLook, kStepCount> looks{};
    for (int i = 0; i < kStepCount; ++i)
        looks[static_cast<size_t>(i)] = kWarriorSteps[static_cast<size_t>(i)].look;
    return looks;
}

std::array<WeaponLook, kStepCount> CasterLooks(const char* name, Strike strike, bool singer) {
    std::array<WeaponLook, kStepCount> looks{};
    for (int i = 0; i < kStepCount; ++i) {
        // Integer division spreads four songs over twelve steps: steps 0 to 2 use song 0, step 5
        // uses song 1 and step 11 uses song 3. The witch has a row for each step and needs no
        // division.
        const Shot& shot = singer ? kSongs[static_cast<size_t>(i / 3)] : kWitchShots[static_cast<size_t>(i)];
        looks[static_cast<size_t>(i)] = Caster(name, strike, shot);
    }
    return looks;
}

// For powers whose weapon never changes: the same look is repeated so that BuildSteps and Reaches
// can treat them like the rest.
std::array<WeaponLook, kStepCount> Same(const WeaponLook& look) {
    std::array<WeaponLook, kStepCount> looks{};
    looks.fill(look);
    return looks;
}

// Projectiles fly facing their target (+z): a glowing ball with a short tail of sparks.
GameObject& BuildMissile(PooleableObject kind, const Color& color, float size) {
    // The root has no parent and carries no mesh. The scale goes on the ball alone, so the sparks,
    // a child of the root, are not shrunk with it.
    GameObject& root = GameObject::Create(std::string(PooleableObjectName(kind)));
    GameObject& ball = GameObject::Create("Ball", &root.transform());
    ball.transform().SetLocalScale(Vector3(size));
    ball.AddComponent<MeshRenderer>(PrimitiveType::Sphere,
                                    Material::Create(std::string(PooleableObjectName(kind)), color));
    ParticleSystem& sparks = AddEffect(root.transform(), "Sparks", color);
    sparks.loop = true;
    sparks.emission.rateOverTime = 60.0f;
    sparks.startSpeed = 0.4f;
    sparks.startLifetime = 0.2f;
    // Sparks scale with the ball: a witch's missile of size 0.35 gets sparks of 0.21.
    sparks.startSize = size * 0.6f;
    sparks.gameObject().AddComponent<PlayEffectOnEnable>();
    return root;
}

// The one projectile with a shape of its own. The shaft is stretched along z and the head set at
// +0.42, so the arrow points along +z, the way projectiles fly. Having no ball size or colour, it
// is absent from ProjectileLooks, and RegisterTemplates and AddPools each add it by hand.
GameObject& BuildArrow() {
    GameObject& root = GameObject::Create(std::string(PooleableObjectName(PooleableObject::Arrow)));
    auto wood = Material::Create("ArrowShaft", Color{0.55f, 0.4f, 0.25f, 1.0f});
    GameObject& shaft = GameObject::Create("Shaft", &root.transform());
    shaft.transform().SetLocalScale({0.05f, 0.05f, 0.8f});
    shaft.AddComponent<MeshRenderer>(PrimitiveType::Box, wood);
    GameObject& head = GameObject::Create("Head", &root.transform());
    head.transform().SetLocalPosition({0, 0, 0.42f});
    head.transform().SetLocalScale(Vector3(0.12f));
    head.AddComponent<MeshRenderer>(PrimitiveType::Sphere, Material::Create("ArrowHead", kSteel));
    return root;
}

// What BuildMissile needs for one ball-shaped projectile.
struct ProjectileLook {
    PooleableObject kind;
    Color color;
    float size;
};

// The single list behind both the templates and the pools, so a kind added here gets both. It may
// repeat a kind: LifeMissile and BlackHoleMissile each fill two witch steps. Repeated rows have
// the same glow and size, so they describe the same missile.
std::vector<ProjectileLook> ProjectileLooks() {
    std::vector<ProjectileLook> looks = {
        {PooleableObject::PolyPowerBullet, Color{1.0f, 0.9f, 0.3f, 1.0f}, 0.16f},
        {PooleableObject::CannonBall, Color{0.2f, 0.2f, 0.22f, 1.0f}, 0.4f},
    };
    for (const Shot& shot : kWitchShots) looks.push_back({shot.missile, shot.glow, 0.35f});
    for (const Shot& shot : kSongs) looks.push_back({shot.missile, shot.glow, 0.3f});
    return looks;
}

// The key is the kind's name, the same string AddPools stores as ObjectTemplate. Both sides must
// go on using PooleableObjectName or a pool would name a template that was not registered.
void RegisterProjectile(Engine& engine, PooleableObject kind, Templates::Factory factory) {
    engine.templates().Register(std::string(PooleableObjectName(kind)), std::move(factory));
}

// Sets what all five powers have in common and returns the power, so the caller can go on with its
// own settings. The slot is dereferenced at once and must already hold its manager. The search
// starts one unit above the movee's origin and is masked to the Man layer.
template <class Power>
Power& Configure(Ref<Power>& slot, GameObject& movee, PlayerManager& hub) {
    Power& power = *slot;
    power.animationController = hub.animationController;
    power.playerManager = Ref<PlayerManager>(hub);
    power.horizontalMovee = Ref<GameObject>(movee);
    power.raycastOffset = Vector3(0, 1.0f, 0);
    power.raycastLayer = ContentLayers::Mask(ContentLayers::Man);
    return power;
}

// One search length per step, in step order. The warrior's come out as 7 for steps 0 to 3, 14 for
// the bow and pistols at 4 to 7, 7 for the great sword at 8 and 9, and 14 for the heavy gun.
std::vector<float> Reaches(const std::array<WeaponLook, kStepCount>& looks) {
    std::vector<float> reaches;
    for (const WeaponLook& look : looks) reaches.push_back(ReachOf(look));
    return reaches;
}

// Fills the warrior's lists in step order, so entry i of each belongs to step i. The last three
// lists are appended to, not replaced, and so must be empty beforehand; a second call would double
// them.
void ConfigureWarrior(WarriorManager& warrior) {
    warrior.raycastLengths = Reaches(WarriorLooks());
    for (const WarriorStep& step : kWarriorSteps) {
        warrior.gunTypes.push_back(step.gun);
        warrior.animationParameters.push_back(step.trigger);
        warrior.randomCounts.push_back(kAttackVariants);
    }
}

// All steps attack alike here; what changes with age is the missile, which sits on the staff that
// CasterLooks describes. Using assign replaces the old contents, so the lists are exactly
// kStepCount long.
void ConfigureWitch(WitchManager& witch) {
    witch.raycastLengths.assign(kStepCount, WeaponContent::kRangedReach);
    witch.attackTypes.assign(kStepCount, AttackType::Ranged);
    // The long two-handed swing reads as a spell cast with the staff.
    witch.animationParameters.assign(kStepCount, AnimationParameters::TwoHandedLong);
    witch.randomCounts.assign(kStepCount, kAttackVariants);
}

// Routes the clips' events to the powers: a fire event launches that power's projectile and a
// finish event ends its attack. The witch's and bride's handlers carry Warrior in their names but
// are methods of their own managers, bound to their own objects.
void WireEvents(AnimationEventCaller& caller, PlayerManager& hub) {
    caller.WarriorAnimationFinishEvent.Subscribe(hub.warriorManager.Get(),
                                                 &WarriorManager::WarriorAnimationComplete);
    caller.WarriorAnimationProjectileFireEvent.Subscribe(hub.warriorManager.Get(),
                                                         &WarriorManager::WarriorRangedProjectileFire);
    caller.WitchAnimationFinishEvent.Subscribe(hub.witchManager.Get(),
                                               &WitchManager::WarriorAnimationComplete);
    caller.WitchAnimationProjectileFireEvent.Subscribe(hub.witchManager.Get(),
                                                       &WitchManager::WarriorRangedProjectileFire);
    caller.BrideAnimationFinishEvent.Subscribe(hub.brideManager.Get(),
                                               &BrideManager::WarriorAnimationComplete);
    caller.BrideAnimationProjectileFireEvent.Subscribe(hub.brideManager.Get(),
                                                       &BrideManager::WarriorRangedProjectileFire);
    caller.SingerAnimationProjectileFireEvent.Subscribe(hub.singerManager.Get(),
                                                        &SingerManager::RangedProjectileFire);
    caller.SingerAnimationFinishEvent.Subscribe(hub.singerManager.Get(), &SingerManager::AnimationComplete);
    caller.SuperHeroAnimationProjectileFireEvent.Subscribe(hub.superHeroManager.Get(),
                                                           &SuperHeroManager::RangedProjectileFire);
    caller.SuperHeroAnimationFinishEvent.Subscribe(hub.superHeroManager.Get(),
                                                   &SuperHeroManager::AnimationComplete);
}

}  // namespace

void WeaponContent::RegisterTemplates(Engine& engine) {
    RegisterProjectile(engine, PooleableObject::Arrow, BuildArrow);
    for (const ProjectileLook& look : ProjectileLooks()) {
        // Captures `look` by value because the factory outlives this loop, while the list it came
        // from is destroyed when the loop ends.
        RegisterProjectile(engine, look.kind, [look]() -> GameObject& {
            return BuildMissile(look.kind, look.color, look.size);
        });
    }
}

// Pools refer to their templates by name, so this adds no scene objects itself.
void WeaponContent::AddPools(ObjectPooler& pooler) {
    std::vector<PooleableObject> kinds = {PooleableObject::Arrow};
    for (const ProjectileLook& look : ProjectileLooks()) kinds.push_back(look.kind);
    for (PooleableObject kind : kinds) {
        Pool pool;
        pool.ObjectTemplate = std::string(PooleableObjectName(kind));
        pool.initialPoolCount = kProjectilePoolCount;
        // A kind listed twice keeps its first pool, since emplace does not overwrite an existing
        // key. The pool dropped in that case is identical.
        pooler.m_PoolableObjectDictionary.emplace(kind, std::move(pool));
    }
}

// Looks up the hand grips under the girl, then builds a list of steps for each of the five types.
// Every weapon starts inactive.
void WeaponContent::AddWeapons(TransformationManager& manager, Transform& girl) {
    Grips grips{SkinnedMeshRenderer::FindDepthFirst(girl, "RightHandGrip"),
                SkinnedMeshRenderer::FindDepthFirst(girl, "LeftHandGrip"), &girl};
    // The stand-in girl has no hands: her weapons are held at her middle, still found by the powers.
    if (!grips.right || !grips.left) {
        Debug::LogWarning(
            "The girl has no RightHandGrip or LeftHandGrip; her weapons are held at her centre");
        grips.right = grips.left = &girl;
    }
    // Must come before the left pistol is added, because this assignment replaces the whole list.
    // Step 7 then holds two objects and the other steps one each.
    manager.warriorWeapons = BuildSteps(WarriorLooks(), grips);
    // Two pistols: the left one only shows, the right one fires.
    manager.warriorWeapons[kDoublePistolStep].gameObjects.emplace_back(BuildWeapon(
        WeaponLook{kPistol.name, true, Grip::Left, Strike::Gun, kNone, kNone, 0, kFlash}, grips, false));
    manager.witchWeapons = BuildSteps(CasterLooks("Staff", Strike::Staff, false), grips);
    manager.singerWeapons = BuildSteps(CasterLooks("Microphone", Strike::Microphone, true), grips);
    // The fist and the slapping hand have no mesh but are still armed, so they carry a controller,
    // a trail and a hit flash.
    manager.superHeroWeapons = BuildSteps(Same(kFist), grips);
    manager.brideWeapons = BuildSteps(Same(kSlapHand), grips);
}

// Expects the hub's five managers to be in place already. The settings come first and the event
// wiring last, so a girl without a caller still has configured powers.
void WeaponContent::ConfigureAttacks(GameObject& movee, PlayerManager& hub) {
    ConfigureWarrior(Configure(hub.warriorManager, movee, hub));
    ConfigureWitch(Configure(hub.witchManager, movee, hub));
    // A microphone is ranged at every step, so one length does for all. The fist and slap below
    // get theirs from their blade looks, which gives 7.
    Configure(hub.singerManager, movee, hub).raycastLengths.assign(kStepCount, kRangedReach);
    Configure(hub.superHeroManager, movee, hub).raycastLengths = Reaches(Same(kFist));
    Configure(hub.brideManager, movee, hub).raycastLengths = Reaches(Same(kSlapHand));
    // The caller is looked for on the object that holds the animation controller. A missing
    // controller and a missing caller both end in the warning below.
    AnimationController* animation = hub.animationController.Get();
    AnimationEventCaller* caller = animation ? animation->GetComponent<AnimationEventCaller>() : nullptr;
    if (!caller) {
        Debug::LogWarning(
            "The girl has no AnimationEventCaller; the attacking powers stop after their first man");
        return;
    }
    WireEvents(*caller, hub);
}

}  // namespace pelmora
