// The world look in the game scene: the level opens in the stored girl type's sky and road colours, and
// a switch of type blends every road piece of both branches to the new type's.
#include "age/TransformationManager.h"
#include "content/GameTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "powers/EnvironmentManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace pelmora {
namespace {

// Within float rounding of the blend's last step.
void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << what;
}

class EnvironmentContent : public ::testing::Test {
  protected:
    EnvironmentManager& environment() { return *scene.engine.FindObjectOfType<EnvironmentManager>(); }

    // Every road piece's surface and kerbs, as drawn.
    void ExpectRoads(GirlType type) {
        int pieces = 0;
        for (MeshRenderer* renderer : scene.engine.FindObjectsOfType<MeshRenderer>()) {
            const std::string& name = renderer->gameObject().name();
            const bool surface = name == "Surface";
            if (!surface && name != "KerbLeft" && name != "KerbRight") continue;
            const Color expected =
                surface ? environment().GetMainRoadColor(type) : environment().GetSideRoadColor(type);
            ExpectColor(renderer->sharedMaterial()->color(), expected, name);
            ++pieces;
        }
        EXPECT_GT(pieces, 6);
    }
    void ExpectSky(GirlType type) {
        const auto& own = environment().GetSkyBoxMaterial(type);
        EXPECT_EQ(RenderSettings::skybox()->GetColor(Material::kTopColor),
                  own->GetColor(Material::kTopColor));
        EXPECT_EQ(RenderSettings::skybox()->GetColor(Material::kBottomColor),
                  own->GetColor(Material::kBottomColor));
    }

    GameTestScene scene;
};

TEST_F(EnvironmentContent, ALevelOpensInTheStoredTypesLookWithoutABlend) {
    KeyValueStore::SetInt("GirlType", static_cast<int>(GirlType::Witch));
    scene.StartToMenu();
    ExpectSky(GirlType::Witch);
    ExpectRoads(GirlType::Witch);
}

TEST_F(EnvironmentContent, ASwitchOfTypeBlendsSkyAndEveryRoadPieceToTheNewLook) {
    scene.StartToMenu();
    ExpectRoads(GirlType::Princess);
    TransformationManager* girl = scene.engine.FindObjectOfType<TransformationManager>();
    ASSERT_TRUE(girl);
    girl->OnGirlTypeChange(GirlType::Singer);
    scene.Step(2);
    EXPECT_NE(environment().mainRoadMaterial->color(), environment().GetMainRoadColor(GirlType::Singer));
    scene.StepSeconds(environment().lerpTime);
    ExpectSky(GirlType::Singer);
    ExpectRoads(GirlType::Singer);
}

// Each type wears the cast table's palette; a value outside the enumeration has no look to read.
TEST_F(EnvironmentContent, EveryTypeHasTheSkyAndRoadColoursOfItsRow) {
    scene.StartToMenu();
    for (const GirlTypeFacts& facts : kGirlTypeTable) {
        SCOPED_TRACE(std::string(facts.name));
        const std::shared_ptr<Material> sky = environment().GetSkyBoxMaterial(facts.type);
        ASSERT_TRUE(sky);
        EXPECT_EQ(sky->GetColor(Material::kTopColor), facts.look.skyTop);
        EXPECT_EQ(sky->GetColor(Material::kBottomColor), facts.look.skyBottom);
        EXPECT_EQ(environment().GetMainRoadColor(facts.type), facts.look.mainRoad);
        EXPECT_EQ(environment().GetSideRoadColor(facts.type), facts.look.sideRoad);
    }
    const auto outside = static_cast<GirlType>(kGirlTypeCount);
    EXPECT_EQ(environment().GetSkyBoxMaterial(outside), nullptr);
    EXPECT_EQ(environment().GetMainRoadColor(outside), Color::White());
}

// Every pair of types differs clearly in its kerbs or its sky, so a player tells them apart at a glance.
TEST_F(EnvironmentContent, NoTwoGirlTypesLookAlike) {
    scene.StartToMenu();
    const auto distance = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    for (GirlType a : kAllGirlTypes) {
        for (GirlType b : kAllGirlTypes) {
            if (a >= b) continue;
            SCOPED_TRACE(std::string(GirlTypeName(a)) + " / " + std::string(GirlTypeName(b)));
            const float kerbs =
                distance(environment().GetSideRoadColor(a), environment().GetSideRoadColor(b));
            const float sky = distance(environment().GetSkyBoxMaterial(a)->GetColor(Material::kBottomColor),
                                       environment().GetSkyBoxMaterial(b)->GetColor(Material::kBottomColor));
            EXPECT_GT(kerbs + sky, 0.6f);
        }
    }
}

}  // namespace
}  // namespace pelmora
