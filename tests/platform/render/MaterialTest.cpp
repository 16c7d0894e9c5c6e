// Material properties, the in-place blend the sky fade uses, and shared versus own materials.
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Checks how materials store named values, how blending writes into a material, and when renderers
// share one. This helper compares channel by channel within 1e-5, because blended colours are
// rarely exact in floating point. The blend tests go through Lerp, which writes its result into
// the material it is called on, even when that material is also the start of the blend. The
// renderer test depends on order: the first call to material() separates a renderer from the
// shared material, so shared edits are checked before it.
void ExpectColor(const Color& c, float r, float g, float b, float a) {
    EXPECT_NEAR(c.r, r, 1e-5);
    EXPECT_NEAR(c.g, g, 1e-5);
    EXPECT_NEAR(c.b, b, 1e-5);
    EXPECT_NEAR(c.a, a, 1e-5);
}

TEST(MaterialProperties, ColoursAndFloatsAreKeptByNameWithFallbacks) {
    Material m("Road", {0.5f, 0.5f, 0.5f, 1});
    ExpectColor(m.color(), 0.5f, 0.5f, 0.5f, 1);
    ExpectColor(m.GetColor("_Missing", Color::Black()), 0, 0, 0, 1);
    EXPECT_EQ(m.GetFloat("_Missing", 7.0f), 7.0f);
    m.SetMainTextureOffset({0, 1});
    // The second offset must replace the first rather than add to it.
    m.SetMainTextureOffset({0, -1});
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0, -1));
    m.SetIridescenceColor({0.1f, 0.2f, 0.3f, 1});
    ExpectColor(m.GetColor(Material::kIridescenceColor), 0.1f, 0.2f, 0.3f, 1);
    // The count also shows that reading _Missing did not store its fallback as a new entry.
    EXPECT_EQ(m.floats().size(), 2u);
}

TEST(MaterialBlend, BlendingACopyTowardsATargetClosesFasterThanLinearAndEndsOnIt) {
    Material copy("Sky");
    copy.SetColor(Material::kTopColor, {0, 0, 0, 1});
    copy.SetFloat("_Exposure", 1.0f);
    Material target("Sky target");
    target.SetColor(Material::kTopColor, {1, 1, 1, 1});
    target.SetFloat("_Exposure", 3.0f);
    target.SetFloat("_OnlyOnTarget", 5.0f);
    // Two half steps from the working copy: 0.5 then 0.75 of the way, more than linear.
    copy.Lerp(copy, target, 0.5f);
    ExpectColor(copy.GetColor(Material::kTopColor), 0.5f, 0.5f, 0.5f, 1);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Exposure"), 2.0f);
    // Each call starts from the previous result, so the exposure goes 1, 2, 2.5. A property found
    // only on the target is taken whole: blending it up from zero would give 3.75 here, not 5.
    copy.Lerp(copy, target, 0.5f);
    ExpectColor(copy.GetColor(Material::kTopColor), 0.75f, 0.75f, 0.75f, 1);
    EXPECT_FLOAT_EQ(copy.GetFloat("_OnlyOnTarget"), 5.0f);
    copy.Lerp(copy, target, 1.0f);
    ExpectColor(copy.GetColor(Material::kTopColor), 1, 1, 1, 1);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Exposure"), 3.0f);
    ExpectColor(target.GetColor(Material::kTopColor), 1, 1, 1, 1);  // the target is untouched
}

TEST(MaterialBlend, BlendBetweenTwoOtherMaterialsLeavesTheirOwnPropertiesAlone) {
    Material a("A", {1, 0, 0, 1});
    Material b("B", {0, 0, 1, 0});
    Material out("Out", {0, 1, 0, 1});
    out.SetFloat("_Own", 4.0f);
    // At 0.25 red falls from 1 to 0.75, blue rises to 0.25 and alpha drops from 1 to 0.75. The
    // green that out began with is overwritten, but _Own survives since neither source has it.
    out.Lerp(a, b, 0.25f);
    ExpectColor(out.color(), 0.75f, 0, 0.25f, 0.75f);
    EXPECT_FLOAT_EQ(out.GetFloat("_Own"), 4.0f);
}

TEST(MeshRendererMaterials, SharedChangesShowEverywhereAndOwnCopiesStayApart) {
    Engine engine;
    auto road = Material::Create("Road", Color::White());
    auto& a = engine.CreateGameObject("A").AddComponent<MeshRenderer>(PrimitiveType::Box, road);
    auto& b = engine.CreateGameObject("B").AddComponent<MeshRenderer>(PrimitiveType::Plane, road);
    road->SetColorValue({1, 0, 0, 1});
    ExpectColor(b.sharedMaterial()->color(), 1, 0, 0, 1);
    a.material().SetColorValue({0, 1, 0, 1});  // a's own copy from now on
    ExpectColor(road->color(), 1, 0, 0, 1);
    ExpectColor(a.sharedMaterial()->color(), 0, 1, 0, 1);
    // After the split, sharedMaterial() returns the renderer's own copy, and calling material()
    // again must not make another.
    EXPECT_EQ(&a.material(), a.sharedMaterial().get());  // one copy, made once
    auto zone = Material::Create("Zone", Color::Black());
    // The list keeps its order, so index 1 is the second material given.
    b.SetSharedMaterials({road, zone});
    EXPECT_EQ(b.sharedMaterials()[1], zone);
    // Asking twice for the same primitive must give equal results.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Box), Mesh::Primitive(PrimitiveType::Box));
    const auto model = Mesh::Compose("Zone", {{PrimitiveType::Box, PartPlacement({0, 0, 0}), 0},
                                              {PrimitiveType::Plane, PartPlacement({0, 0.5f, 0}), 1}});
    EXPECT_EQ(model->subMeshCount(), 2);
}

}  // namespace
}  // namespace pelmora
