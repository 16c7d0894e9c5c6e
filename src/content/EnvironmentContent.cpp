// The level's environment: every type's sky and road colours, and the road materials' slow shimmer.
#include "content/EnvironmentContent.h"

#include "platform/core/Engine.h"
#include "flow/GirlType.h"
#include "platform/render/Material.h"
#include "powers/EnvironmentManager.h"
#include "powers/NivoShaderHelper.h"
#include "powers/TextureOffsetHelper.h"

#include <memory>
#include <string>
#include <utility>

namespace pelmora {
namespace {

// A faint pearly rim on the kerbs that drifts from grey through pink to cyan.
const Gradient kKerbShimmer({{Color::FromBytes(60, 60, 60), 0.0f},
                             {Color::FromBytes(80, 40, 70), 0.5f},
                             {Color::FromBytes(40, 80, 90), 1.0f}});
// Used with the gradient above on the side road material, while the sway speed below goes to the
// main road material.
constexpr float kShimmerSpeed = 0.8f;
constexpr float kSwaySpeed = 0.5f;

// Each type's palette from the cast table, its sky material named after the type ("WitchSky").
void AssignLooks(EnvironmentManager& m) {
    for (const GirlTypeFacts& facts : kGirlTypeTable) {
        std::shared_ptr<Material> sky = Material::Create(std::string(facts.name) + "Sky");
        sky->SetColor(Material::kTopColor, facts.look.skyTop);
        sky->SetColor(Material::kBottomColor, facts.look.skyBottom);
        m.SetLook(facts.type, std::move(sky), facts.look.mainRoad, facts.look.sideRoad);
    }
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
