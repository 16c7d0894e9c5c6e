// The world look through the engine loop: the immediate look, the timed blend, and the decoration.
#include "powers/EnvironmentManager.h"

#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/TweenManager.h"
#include "powers/NivoShaderHelper.h"
#include "powers/TextureOffsetHelper.h"

#include "TestFrames.h"

#include <gtest/gtest.h>

#include <numbers>

namespace pelmora {
namespace {

// A colour of its own for every type and surface: channel r tells the type, g the surface.
Color Mark(GirlType type, float surface) {
    // The type's number over ten, so Warrior gives r = 0.1 and Singer 0.4. Types one apart differ
    // by 0.1, far more than the default tolerance of 1e-4, so a look taken from the wrong type
    // fails.
    return {static_cast<int>(type) / 10.0f, surface, 0.5f, 1.0f};
}

// Compares channel by channel with a tolerance, because blended colours carry rounding and could
// miss an exact comparison.
void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

class EnvironmentTest : public ::testing::Test {
  protected:
    EnvironmentTest() {
        env.sideRoadMaterial = side;
        env.mainRoadMaterial = main;
        for (GirlType type : kAllGirlTypes) SetLook(type);
        // One second is 60 of the frames stepped here, so Step(30) stops halfway through a blend
        // and Step(60) reaches its end.
        env.lerpTime = 1.0f;
        TweenManager::Instance().defaultEase = Ease::Linear;  // the blend's arithmetic, step by step
    }

    void SetLook(GirlType type) {
        auto sky = Material::Create("Sky");
        sky->SetColor(Material::kTopColor, Mark(type, 0.1f));
        sky->SetColor(Material::kBottomColor, Mark(type, 0.2f));
        sky->SetFloat("_Exposure", static_cast<float>(type));
        env.SetLook(type, sky, Mark(type, 0.4f), Mark(type, 0.3f));
    }

    // What the player sees: the scene's sky and the two shared road materials.
    void ExpectLook(GirlType type, float tolerance = 1e-4f) {
        // The sky is fetched anew on each call because the scene may hold a different material by
        // then. A failed ASSERT leaves only this helper, and the calling test goes on.
        const std::shared_ptr<Material> sky = RenderSettings::skybox();
        ASSERT_TRUE(sky);
        ExpectColor(sky->GetColor(Material::kTopColor), Mark(type, 0.1f), tolerance);
        ExpectColor(sky->GetColor(Material::kBottomColor), Mark(type, 0.2f), tolerance);
        EXPECT_NEAR(sky->GetFloat("_Exposure"), static_cast<float>(type), tolerance);
        ExpectColor(side->color(), Mark(type, 0.3f), tolerance);
        ExpectColor(main->color(), Mark(type, 0.4f), tolerance);
    }

    void Step(int frames = 1) { test::StepFrames(engine, frames); }

    Engine engine;
    std::shared_ptr<Material> side = Material::Create("RoadKerb");
    std::shared_ptr<Material> main = Material::Create("Road");
    EnvironmentManager& env = engine.CreateGameObject("Environment").AddComponent<EnvironmentManager>();
};

TEST_F(EnvironmentTest, EachTypesStartLookShowsAtOnceOnACopyOfItsSky) {
    for (GirlType type : kAllGirlTypes) {
        SCOPED_TRACE(GirlTypeName(type));
        env.SetStartColor(type);
        ExpectLook(type);
        EXPECT_NE(RenderSettings::skybox(), env.GetSkyBoxMaterial(type))
            << "the type's own sky must stay as authored";
        EXPECT_EQ(RenderSettings::skybox(), env.skyboxMaterial);
        // The look is checked again after a frame, to show that the running component does not
        // paint over it.
        Step();
        ExpectLook(type);
    }
}

TEST_F(EnvironmentTest, ABlendReachesTheNewTypesLookAfterTheBlendTime) {
    env.SetStartColor(GirlType::Warrior);
    env.LerpMaterials(GirlType::Singer);
    Step(30);
    // Halfway the roads are halfway, and the sky has closed on the target faster than linearly.
    ExpectColor(side->color(),
                Color::LerpUnclamped(Mark(GirlType::Warrior, 0.3f), Mark(GirlType::Singer, 0.3f), 0.5f),
                0.02f);
    // Warrior to Singer takes r from 0.1 to 0.4, so a linear blend would stand at 0.25 here. The
    // lower bound of 0.3 needs a clearly faster approach, and the upper one rules out overshooting
    // the target.
    const float skyR = RenderSettings::skybox()->GetColor(Material::kTopColor).r;
    EXPECT_GT(skyR, 0.3f);  // linear would be 0.25
    EXPECT_LE(skyR, 0.4f + 1e-4f);
    Step(30);
    ExpectLook(GirlType::Singer);
    // Changing the source colour after the end exposes a blend that is still running: it would
    // pull the kerb towards black.
    env.sideRoadSingerColor = Color::Black();
    Step(10);
    ExpectColor(side->color(), Mark(GirlType::Singer, 0.3f));  // finished: nothing moves any more
}

TEST_F(EnvironmentTest, ABlendStartsFromWhatIsShownMidBlendAndBothBlendsRunOut) {
    env.SetStartColor(GirlType::Princess);
    env.LerpMaterials(GirlType::Bride);
    Step(30);
    // Copied before the second blend begins, since that blend must start from this half-mixed
    // colour and not from Princess or Bride.
    const Color shown = side->color();
    env.LerpMaterials(GirlType::Witch);
    EXPECT_EQ(env.sideRoadStartColor, shown);
    EXPECT_EQ(env.sideRoadEndColor, Mark(GirlType::Witch, 0.3f));
    // The first blend has 30 frames left and the second needs 60, so both have ended by now, and
    // the look must be that of the later one.
    Step(60);
    ExpectLook(GirlType::Witch);
}

TEST_F(EnvironmentTest, AValueOutsideTheTypesKeepsTheSkyAndPaintsTheRoadsWhite) {
    // The number lies outside the eight types, so every lookup has to take its fallback: white for
    // the roads and null for the sky.
    const auto unknown = static_cast<GirlType>(42);
    EXPECT_EQ(env.GetSideRoadColor(unknown), Color::White());
    EXPECT_EQ(env.GetMainRoadColor(unknown), Color::White());
    EXPECT_EQ(env.GetSkyBoxMaterial(unknown), nullptr);
    env.SetStartColor(GirlType::Witch);
    LogCapture logs;
    env.SetStartColor(unknown);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "no sky material"));
    // The working sky is still the one in the scene, and it keeps the Witch colours it was given
    // before the unknown value came in.
    EXPECT_EQ(RenderSettings::skybox(), env.skyboxMaterial);
    ExpectColor(RenderSettings::skybox()->GetColor(Material::kTopColor), Mark(GirlType::Witch, 0.1f));
    EXPECT_EQ(side->color(), Color::White());
    env.LerpMaterials(unknown);
    // Ten frames more than a blend lasts, so the sky is checked after the blend to the unknown
    // type has run its course.
    Step(70);
    ExpectColor(RenderSettings::skybox()->GetColor(Material::kTopColor), Mark(GirlType::Witch, 0.1f));
}

TEST_F(EnvironmentTest, TheWorkingSkyLeavesTheSceneWithItsOwner) {
    env.SetStartColor(GirlType::Baddie);
    env.LerpMaterials(GirlType::Bride);
    // Only 10 of the 60 frames have passed when the owner is destroyed. The 70 that follow would
    // have completed the blend, so a kerb that never gets to the Bride colour shows that it
    // stopped.
    Step(10);
    engine.Destroy(env.gameObject());
    Step(70);  // the blend's tween goes with its target, quietly
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
    EXPECT_NE(side->color(), Mark(GirlType::Bride, 0.3f));
}

TEST(EnvironmentDecorationTest, TheRoadSwaysAndShimmersOnTheGameClock) {
    Engine engine;
    GameObject& go = engine.CreateGameObject("Decoration");
    auto& sway = go.AddComponent<TextureOffsetHelper>();
    sway.material = Material::Create("Road");
    // A quarter turn per second puts the sine at its peak after 1 second, sin(pi / 2) = 1, and at
    // its trough after 3, sin(3 pi / 2) = -1. Only y sways and x stays at 0.
    sway.offsetSpeed = std::numbers::pi_v<float> / 2.0f;
    auto& shimmer = go.AddComponent<NivoShaderHelper>();
    shimmer.material = Material::Create("Kerb");
    shimmer.gradient = Gradient({{Color::Black(), 0.0f}, {Color::White(), 1.0f}});
    // On a black to white gradient each channel equals the position sampled, so the colour reads
    // back the absolute sine directly: 0.5 after 1 second and 1 after 3.
    shimmer.speed = std::numbers::pi_v<float> / 6.0f;
    test::StepSeconds(engine, 1.0);
    EXPECT_NEAR(sway.material->mainTextureOffset().x, 0.0f, 1e-4f);
    EXPECT_NEAR(sway.material->mainTextureOffset().y, 1.0f, 1e-3f);
    EXPECT_NEAR(shimmer.material->iridescenceColor().r, 0.5f, 1e-3f);  // |sin(pi / 6)|
    // The clock runs on from the first second, so the values below belong to 3 seconds in total.
    test::StepSeconds(engine, 2.0);
    EXPECT_NEAR(sway.material->mainTextureOffset().y, -1.0f, 1e-3f);
    EXPECT_NEAR(shimmer.color.g, 1.0f, 1e-3f);  // |sin(pi / 2)|
}

}  // namespace
}  // namespace pelmora
