// The transformations in the real game scene: on the girl at the level start and in the state file.
#include "age/TransformationManager.h"
#include "age/TransformationTable.h"
#include "age/YearData.h"
#include "age/YearManager.h"
#include "content/GameTestScene.h"
#include "flow/Tag.h"
#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TransformationManager& GirlsTransformations() {
    GameObject* movee = GameObject::FindWithTag(Tag::PLAYER);
    EXPECT_TRUE(movee);
    return *movee->GetComponent<TransformationManager>();
}

TEST(TransformationContent, TheLevelStartsAsTheStoredGirlTypeAndTheStateFileFollowsTheStep) {
    GameTestScene scene;
    LogCapture logs;  // the outfit files may be absent from this data folder; that is logged
    KeyValueStore::SetInt("GirlType", static_cast<int>(GirlType::Witch));
    scene.StartToMenu();
    TransformationManager& transformations = GirlsTransformations();
    EXPECT_EQ(transformations.girlType, GirlType::Witch);
    EXPECT_TRUE(transformations.firstTransformationDone);
    EXPECT_EQ(transformations.transformationTable->transformations.size(), 12u);
    EXPECT_EQ(transformations.gameEndUnlockedTable->transformations.size(), 12u);
    EXPECT_EQ(scene.report.Collect()["transformationIndex"], 0);
    YearManager& year = *transformations.GetComponent<YearManager>();
    year.SetYear(transformations.transformationTable->transformations[3].year);
    EXPECT_TRUE(transformations.OnYearChange());
    EXPECT_EQ(scene.report.Collect()["transformationIndex"], 3);
}

TEST(TransformationContent, ARemoteThresholdTableReachesTheGirlsTransformations) {
    GameTestScene scene;
    LogCapture logs;
    scene.StartToMenu({{"TransformationValues", R"({"years":[0,3]})"}});
    TransformationManager& transformations = GirlsTransformations();
    EXPECT_EQ(transformations.transformationTable->transformations[1].year, 3);
    EXPECT_EQ(transformations.gameEndUnlockedTable->transformations[1].year, 3);
    // The helper applied the remote years before the level start chose the step of the start year.
    EXPECT_GE(transformations.yearData->Year(), 3);
    EXPECT_EQ(transformations.currentTransformationIndex, 1);
}

TEST(TransformationContent, TheShippedOutfitSizesTheGirlByHerEraAndCoversHerOwnBody) {
    GameTestScene scene;
    KeyValueStore::SetInt("GirlType", static_cast<int>(GirlType::Bride));
    scene.StartToMenu();
    TransformationManager& transformations = GirlsTransformations();
    ASSERT_FALSE(transformations.currentTransformations.empty()) << "the shipped Bride outfit did not load";
    Transform& character = *transformations.charHip->transform().parent();
    const auto sizeAt = [&](int step) {
        transformations.GetComponent<YearManager>()->SetYear(
            transformations.transformationTable->transformations[static_cast<size_t>(step)].year);
        transformations.OnYearChange();
        return character.localScale().y;
    };
    EXPECT_LT(sizeAt(0), 0.6f);  // a newborn is a fraction of an adult's height
    EXPECT_LT(sizeAt(0), sizeAt(2));
    EXPECT_FLOAT_EQ(sizeAt(6), 1.0f);
    EXPECT_FALSE(transformations.baseBody->activeSelf());
}

}  // namespace
}  // namespace pelmora
