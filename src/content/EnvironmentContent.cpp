// Eight palettes chosen to tell the girl types apart at a glance: the sky's hue and the kerb colour
// differ most, the road surface follows the sky's brightness so the gates stay readable on it.
#include "content/EnvironmentContent.h"

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "powers/EnvironmentManager.h"
#include "powers/NivoShaderHelper.h"
#include "powers/TextureOffsetHelper.h"

#include <memory>
#include <string>

namespace pelmora {
namespace {

// One girl type's look: the two ends of the sky gradient, then the road surface and its kerbs.
// Each constant below is passed once through AssignLooks to Assign, which turns the sky pair into
// a material and copies the road pair into the manager's fields for that type.
struct TypeLook {
    Color skyTop;
    Color skyBottom;
    Color mainRoad;
    Color sideRoad;
};

// The values follow the field order: sky top, sky bottom, main road, side road. All four are plain
// colours, so a swapped pair still compiles and shows up just as a wrong look.
constexpr TypeLook kPrincess{Color::FromBytes(240, 120, 190), Color::FromBytes(255, 222, 240),
                             Color::FromBytes(196, 150, 186), Color::FromBytes(252, 244, 252)};
constexpr TypeLook kWarrior{Color::FromBytes(150, 44, 30), Color::FromBytes(250, 160, 90),
                            Color::FromBytes(104, 90, 80), Color::FromBytes(150, 166, 184)};
constexpr TypeLook kWitch{Color::FromBytes(34, 16, 72), Color::FromBytes(118, 72, 168),
                          Color::FromBytes(76, 56, 100), Color::FromBytes(96, 214, 72)};
constexpr TypeLook kBride{Color::FromBytes(214, 206, 186), Color::FromBytes(255, 252, 244),
                          Color::FromBytes(226, 220, 208), Color::FromBytes(150, 192, 232)};
constexpr TypeLook kSinger{Color::FromBytes(24, 16, 64), Color::FromBytes(232, 60, 186),
                           Color::FromBytes(46, 44, 58), Color::FromBytes(40, 228, 240)};
constexpr TypeLook kSuperHero{Color::FromBytes(24, 96, 230), Color::FromBytes(168, 214, 255),
                              Color::FromBytes(74, 94, 136), Color::FromBytes(255, 206, 30)};
constexpr TypeLook kBaddie{Color::FromBytes(16, 8, 12), Color::FromBytes(128, 20, 44),
                           Color::FromBytes(50, 44, 50), Color::FromBytes(236, 30, 76)};
constexpr TypeLook kHighFashion{Color::FromBytes(40, 176, 168), Color::FromBytes(222, 250, 240),
                                Color::FromBytes(200, 204, 210), Color::FromBytes(28, 28, 30)};

// A faint pearly rim on the kerbs that drifts from grey through pink to cyan.
const Gradient kKerbShimmer({{Color::FromBytes(60, 60, 60), 0.0f},
                             {Color::FromBytes(80, 40, 70), 0.5f},
                             {Color::FromBytes(40, 80, 90), 1.0f}});
// Used with the gradient above on the side road material, while the sway speed below goes to the
// main road material.
constexpr float kShimmerSpeed = 0.8f;
constexpr float kSwaySpeed = 0.5f;

// Fills one type's three fields in the manager through references. The sky gets a new material of
// its own, so blending or editing one type's sky has no effect on another's. The roads receive
// plain colours, because all types share the same two road materials and differ just in the tint.
void Assign(std::shared_ptr<Material>& sky, Color& mainRoad, Color& sideRoad, const char* name,
            const TypeLook& look) {
    sky = Material::Create(name);
    // A sky is drawn from two named colours rather than one base colour. For kWitch the top
    // becomes 34, 16, 72 and the bottom 118, 72, 168.
    sky->SetColor(Material::kTopColor, look.skyTop);
    sky->SetColor(Material::kBottomColor, look.skyBottom);
    mainRoad = look.mainRoad;
    sideRoad = look.sideRoad;
}

// The manager has separate fields for each type, so the pairing is written out by hand. A new type
// needs its own palette and its own call here. The main road field comes before the side road
// field, and the compiler can't catch a swap since both are colours.
void AssignLooks(EnvironmentManager& m) {
    Assign(m.warriorSkyboxMaterial, m.mainRoadWarriorColor, m.sideRoadWarriorColor, "WarriorSky", kWarrior);
    Assign(m.princessSkyboxMaterial, m.mainRoadPrincessColor, m.sideRoadPrincessColor, "PrincessSky",
           kPrincess);
    Assign(m.witchSkyBoxMaterial, m.mainRoadWitchColor, m.sideRoadWitchColor, "WitchSky", kWitch);
    Assign(m.brideSkyboxMaterial, m.mainRoadBrideColor, m.sideRoadBrideColor, "BrideSky", kBride);
    Assign(m.singerSkyboxMaterial, m.mainRoadSingerColor, m.sideRoadSingerColor, "SingerSky", kSinger);
    Assign(m.superHeroSkyboxMaterial, m.mainRoadSuperHeroColor, m.sideRoadSuperHeroColor, "SuperHeroSky",
           kSuperHero);
    Assign(m.baddieSkyboxMaterial, m.mainRoadBaddieColor, m.sideRoadBaddieColor, "BaddieSky", kBaddie);
    Assign(m.highFashionSkyboxMaterial, m.mainRoadHighFashionColor, m.sideRoadHighFashionColor,
           "HighFashionSky", kHighFashion);
}

}  // namespace

// Puts the manager and both road effects on one object, so they live and go together. The looks
// are assigned before the function returns, so a caller gets a manager that already holds its
// skies and colours.
EnvironmentManager& EnvironmentContent::AddToDevScene(Engine& engine, const RoadMaterials& roads) {
    GameObject& environment = engine.CreateGameObject("EnvironmentManager");
    auto& manager = environment.AddComponent<EnvironmentManager>();
    AssignLooks(manager);
    // These are the shared materials themselves, not copies made here, so a colour set on them
    // shows on all road pieces that use them.
    manager.sideRoadMaterial = roads.sideRoad;
    manager.mainRoadMaterial = roads.mainRoad;
    manager.lerpTime = kLerpTime;
    auto& shimmer = environment.AddComponent<NivoShaderHelper>();
    // The same material the manager recolours as the side road, so the kerb tint and the shimmer
    // both act on it and have to work together.
    shimmer.material = roads.sideRoad;
    shimmer.gradient = kKerbShimmer;
    shimmer.speed = kShimmerSpeed;
    auto& sway = environment.AddComponent<TextureOffsetHelper>();
    // The sway acts on the main road material, so the shimmer and the sway never write to the same
    // one as long as the two materials in roads are distinct.
    sway.material = roads.mainRoad;
    sway.offsetSpeed = kSwaySpeed;
    return manager;
}

}  // namespace pelmora
