// The turning girl of the claim panel and the wardrobe: one rig, one variant at a time, the final outfit
// shown locked until its game-end clothes are won, and the claim panel's tour through the eras.
#include "RenderTestScene.h"

#include "age/CharacterYearManager.h"
#include "age/TransformationTable.h"
#include "content/CharacterRenderContent.h"
#include "content/ContentLayers.h"
#include "gameend/GameEndClothesManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/LogCapture.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "powers/AnimationController.h"
#include "ui/ClaimPackRenderManager.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <utility>

namespace pelmora {
namespace {

using Shown = std::vector<std::pair<GirlType, int>>;

// Checks the rotating character by sending requests through ClaimRenderHelper and reading back
// which variants are active, along with the rig's year, material, camera and animator. The scene
// member starts the game to its menu, and only then does the helper instance exist, so scene must
// stay declared before helper. The rig is created by the first request, shared by later ones and
// gone one step after OnClose. ClaimTour builds on the same scene and adds the timed walk through
// the eras.
class CharacterRender : public ::testing::Test {
  protected:
    RenderTestScene scene;
    ClaimRenderHelper& helper = *ClaimRenderHelper::Instance;
};

// One request and the state expected after it. The entry is the index of the shown variant, which
// differs from the era when the last era is still locked: era 11 then shows entry 12, her own
// body.
struct FinalOutfitCase {
    int era;
    bool clothesUnlocked;
    bool maxEra;
    bool bodyLocked;
    int entry;
    float size;  ///< her size at that era
};

TEST_F(CharacterRender, TheLastEraShowsTheFinalOutfitOnlyOnceItsClothesAreUnlocked) {
    const FinalOutfitCase cases[] = {
        {11, false, true, true, 12, 1.0f},  // locked: her own body in the locked look, last step's year
        {11, true, true, false, 11, 1.0f},
        {5, false, false, false, 5, 1.0f},
        {0, true, false, false, 0, 0.4f},  // a newborn
    };
    for (const FinalOutfitCase& c : cases) {
        SCOPED_TRACE(c.era);
        // The flag is set on every pass, since all cases share one scene and would otherwise
        // inherit the previous one. It has to come before the request, which is what picks the
        // variant.
        GameEndClothesManager::SetGameEndClothesUnlocked(GirlType::Witch, c.clothesUnlocked);
        helper.OnClaimPack(GirlType::Witch, c.era);
        scene.StepSeconds(0.6);  // the year label counts
        CharacterRenderManager& rig = *scene.Rig();
        EXPECT_EQ(scene.Shown(), (Shown{{GirlType::Witch, c.entry}}));
        EXPECT_EQ(rig.lastActiveEra, c.entry);
        EXPECT_NEAR(rig.girls->transform().localScale().x, c.size, 1e-5f);
        EXPECT_EQ(rig.animationController->animator->GetBool("IsMaxEra"), c.maxEra);
        EXPECT_EQ(rig.bodyRenderer->material,
                  c.bodyLocked ? rig.bodylockedMaterial : rig.bodyUnlockedMaterial);
        // Entry 12 is the body and not a step of its own, so its year comes from the last
        // transformation; entry 5 reads transformations[5].
        const TransformationTable& table = *rig.characterYearManager->transformationTable;
        const int year = c.entry == 12 ? table.GetLastTransformationData().year
                                       : table.transformations[static_cast<size_t>(c.entry)].year;
        EXPECT_EQ(rig.characterYearManager->currentYear, year);
    }
}

// The wardrobe and the claim panel show the years the girl really transforms at, remote ones included.
TEST(CharacterRenderYears, TheYearLabelShowsTheRemoteThresholds) {
    GameTestScene scene;
    scene.StartToMenu({{"TransformationValues", R"({"years": [0, 7, 30]})"}});
    for (const auto& [era, year] : {std::pair{1, 7}, std::pair{2, 30}, std::pair{3, 45}}) {
        ClaimRenderHelper::Instance->OnWardrobe(GirlType::Princess, era);
        scene.StepSeconds(0.6);  // the label counts
        EXPECT_EQ(ClaimRenderHelper::Instance->characterRenderManager->characterYearManager->currentYear,
                  year)
            << "era " << era;
    }
}

TEST_F(CharacterRender, RequestsShareOneRigAndShowOneVariantAtATime) {
    helper.OnWardrobe(GirlType::Princess, 3);
    GameObject* rig = helper.claimGo.Get();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->transform().position(), Vector3(-100, -100, -100));
    helper.OnWardrobe(GirlType::Singer, 7);
    EXPECT_EQ(helper.claimGo.Get(), rig);
    EXPECT_EQ(scene.Shown(), (Shown{{GirlType::Singer, 7}}));
    // The search includes inactive objects, so a second rig that was merely hidden would be
    // counted as well.
    EXPECT_EQ(scene.engine.FindObjectsOfType<CharacterRenderManager>(true).size(), 1u);
    helper.OnClose();
    // The rig is looked for only after a step, which lets the close take effect.
    scene.Step();
    EXPECT_EQ(helper.claimGo.Get(), nullptr);
    EXPECT_TRUE(scene.engine.FindObjectsOfType<CharacterRenderManager>(true).empty());
    helper.OnClaimPack(GirlType::Bride, 2);  // a new rig after the close
    EXPECT_NE(helper.claimGo.Get(), nullptr);
    EXPECT_EQ(scene.Shown(), (Shown{{GirlType::Bride, 2}}));
}

TEST_F(CharacterRender, TheRigDrawsAloneIntoTheSharedTextureAndTurns) {
    helper.OnClaimPack(GirlType::Warrior, 1);
    CharacterRenderManager& rig = *scene.Rig();
    Camera& camera = *rig.renderCamera;
    ASSERT_NE(camera.targetTexture, nullptr);
    EXPECT_EQ(camera.targetTexture->name(), "CharacterMesh");
    EXPECT_TRUE(camera.isActiveAndEnabled());
    EXPECT_EQ(camera.backgroundColor, rig.renderCameraBgColor);
    // The wardrobe reuses the camera with a transparent background, where the claim request filled
    // it with the rig's own colour.
    helper.OnWardrobe(GirlType::Warrior, 1);
    EXPECT_EQ(camera.backgroundColor.a, 0.0f);
    // Its camera sees only its own layer and the run's camera never sees it.
    const unsigned own = 1u << ContentLayers::CharacterRender;
    EXPECT_EQ(camera.cullingMask, own);
    EXPECT_EQ(Camera::main()->cullingMask & own, 0u);
    // Inactive nodes are included because a later request may show them. A node on another layer
    // would be missing from the picture, as the camera's mask admits this layer alone.
    for (Transform* node : helper.claimGo->GetComponentsInChildren<Transform>(true))
        EXPECT_EQ(node->gameObject().layer(), ContentLayers::CharacterRender) << node->gameObject().name();
    const Quaternion before = rig.girls->transform().rotation();
    scene.StepSeconds(1.0);
    // The dot product of two equal unit quaternions is 1, so the distance from 1 measures the
    // turn. It is the cosine of half the angle, which makes 1e-3 a turn of about 5 degrees.
    EXPECT_GT(std::abs(glm::dot(before, rig.girls->transform().rotation()) - 1.0f), 1e-3f);
    // Kept before the close, because the camera that refers to it goes away with the rig.
    const auto texture = camera.targetTexture;
    helper.OnClose();
    scene.Step();
    for (const Camera* left : scene.engine.GetModule<Renderer>().cameras())
        EXPECT_NE(left->targetTexture, texture);  // nothing draws into it once the rig is gone
}

// Her whole height (a crown reaches about 1.9 above her feet) fills the render, the year reads under
// her feet rather than over her hat, and the claim panel shows the square texture undistorted.
TEST_F(CharacterRender, TheRenderFramesHerWholeHeightWithTheYearUnderHerFeet) {
    helper.OnClaimPack(GirlType::Princess, 11);
    CharacterRenderManager& rig = *scene.Rig();
    const Camera& camera = *rig.renderCamera;
    const Transform& root = rig.transform();
    const float height = static_cast<float>(camera.pixelHeight());
    const float feet = camera.WorldToScreenPoint(root.TransformPoint({0, 0, 0})).y;
    const float crown = camera.WorldToScreenPoint(root.TransformPoint({0, 1.9f, 0})).y;
    const float year = camera.WorldToScreenPoint(rig.characterYearManager->transform().position()).y;
    EXPECT_GT(crown, 0.9f * height);  // little room to spare above her
    EXPECT_LT(crown, height);
    EXPECT_LT(year, feet);
    EXPECT_GT(year, 0.03f * height);
    EXPECT_GT(crown - feet, 0.75f * height);
    Transform* image = UIManager::Instance->claimPackRenderManager->transform().Find("CharacterRender");
    ASSERT_NE(image, nullptr);
    const Vector2 size = image->gameObject().GetComponent<RectTransform>()->rect().size();
    EXPECT_NEAR(size.x, size.y, 0.5f);
}

TEST_F(CharacterRender, AnEraOutOfRangeIsLoggedAndClamped) {
    // With the clothes locked, the last era shows entry 12, which is what the two high cases
    // expect.
    GameEndClothesManager::SetGameEndClothesUnlocked(GirlType::Princess, false);
    // Era 12 is already out of range even though entry 12 exists: eras end at 11, and the entry is
    // reached only through the locked last era.
    const std::pair<int, int> cases[] = {{-3, 0}, {12, 12}, {40, 12}};  // 12 and above: the last era, locked
    for (const auto& [era, entry] : cases) {
        SCOPED_TRACE(era);
        // A fresh capture for each case ties the warning to this request.
        LogCapture logs;
        helper.OnWardrobe(GirlType::Princess, era);
        EXPECT_TRUE(
            logs.Contains(LogLevel::Warning, "Render era " + std::to_string(era) + " is out of range"));
        EXPECT_EQ(scene.Shown(), (Shown{{GirlType::Princess, entry}}));
    }
}

// Adds the claim panel's render to the started menu. The base fixture is constructed first, so
// UIManager::Instance is there when the panel is built under it, and the step lets the new objects
// run once before a test touches them.
class ClaimTour : public CharacterRender {
  protected:
    ClaimTour()
        : tour(CharacterRenderContent::BuildClaimPackRender(UIManager::Instance->transform(),
                                                            {{0, 0}, {1, 1}, {0, 0}, {0, 0}})) {
        scene.Step();
    }
    ClaimPackRenderManager& tour;
};

TEST_F(ClaimTour, TheSliderHandleSitsOnItsBarStandingOnlyALittleProudOfIt) {
    Slider& slider = *tour.eraTimeImage;
    // Both boxes are measured on screen. With a bar 20 pixels high, the handle must be more than
    // 20 and at most 30 high, with its middle within half a pixel of the bar's.
    const ScreenRect bar = slider.gameObject().GetComponent<RectTransform>()->GetScreenRect();
    const ScreenRect knob = slider.handleRect->GetScreenRect();
    EXPECT_GT(knob.height, bar.height);
    EXPECT_LE(knob.height, bar.height * 1.5f);
    EXPECT_LT(knob.width, knob.height);
    EXPECT_NEAR(knob.y + knob.height * 0.5f, bar.y + bar.height * 0.5f, 0.5f);
}

TEST_F(ClaimTour, RunsUpToTheLastEraAndBackWithTheSliderGliding) {
    // An era lasts 1.5 seconds, and the waits add up from here. Era 1 is checked at 1.55 s and era
    // 11, due at 16.5 s, at 16.85 s. At 19.35 s it is still shown, though a normal step would have
    // ended at 18 s, and by 19.95 s the tour has turned back to era 10. The small surpluses keep
    // each check off the exact moment of a change.
    tour.OnClaimPanelOpened(GirlType::Baddie);
    EXPECT_EQ(scene.Shown(), (Shown{{GirlType::Baddie, 0}}));
    scene.StepSeconds(0.75);
    EXPECT_NEAR(tour.eraTimeImage->value(), 0.5f, 0.05f);  // half way to era 1
    scene.StepSeconds(0.8);
    EXPECT_EQ(tour.currentEra, 1);
    EXPECT_EQ(scene.Shown(), (Shown{{GirlType::Baddie, 1}}));
    scene.StepSeconds(10 * 1.5 + 0.3);  // eras 2 to 11
    EXPECT_EQ(tour.currentEra, 11);
    // The direction flips on arrival at the last era, before the first step down.
    EXPECT_FALSE(tour.isEraGoingUp);
    scene.StepSeconds(2.5);  // the last era stays longer
    EXPECT_EQ(tour.currentEra, 11);
    scene.StepSeconds(0.6);
    EXPECT_EQ(tour.currentEra, 10);
    tour.OnClaimPanelClosed();
    scene.Step();
    EXPECT_EQ(ClaimRenderHelper::Instance->claimGo.Get(), nullptr);
    // Two seconds is longer than one era, so a tour still running would have left era 0.
    scene.StepSeconds(2.0);
    EXPECT_EQ(tour.currentEra, 0);  // stopped
    tour.OnClaimPanelOpened(GirlType::Witch);
    // The tour was closed on its way down, so opening it again must reset the direction as well as
    // the era.
    EXPECT_TRUE(tour.isEraGoingUp);
    EXPECT_EQ(scene.Shown(), (Shown{{GirlType::Witch, 0}}));
}

}  // namespace
}  // namespace pelmora
