// The transformation step from the year, outfit swaps at forks, weapons per step, and bad outfits.
#include "age/TransformationTable.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/render/Material.h"
#include "powers/BoneSetter.h"
#include "powers/EnvironmentManager.h"
#include "services/LocalRemoteSettings.h"
#include "services/RemoteConfigManager.h"
#include "gameend/GameEndClothesManager.h"
#include "platform/core/Debug.h"
#include "platform/model/Models.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"

#include "age/OutfitTestScene.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using test::OutfitTestScene;

// Tries both sides of every threshold in both tables: the year itself must give step i, and one
// year less must give step i - 1.
TEST(TransformationManager, EachThresholdStartsItsStepAndTheYearBelowItKeepsThePreviousOne) {
    for (const bool unlocked : {false, true}) {
        // A new scene for each table, so neither the stored flag nor the step index carries over.
        OutfitTestScene scene;
        GameEndClothesManager::SetGameEndClothesUnlocked(GirlType::Princess, unlocked);
        const TransformationTable& table =
            unlocked ? *scene.manager->gameEndUnlockedTable : *scene.manager->transformationTable;
        ASSERT_EQ(table.transformations.size(), 12u);
        for (int i = 0; i < 12; ++i) {
            const int threshold = table.transformations[static_cast<size_t>(i)].year;
            scene.year->SetYear(threshold);
            EXPECT_EQ(scene.manager->GetTransformationData().year, threshold);
            EXPECT_EQ(scene.manager->currentTransformationIndex, i)
                << "year " << threshold << " unlocked " << unlocked;
            // The first step has no step before it; RemoteThresholds covers the years below the
            // first threshold.
            if (i == 0) continue;
            scene.year->SetYear(threshold - 1);
            // Called for its side effect: it looks the year up again and updates
            // currentTransformationIndex.
            scene.manager->GetTransformationData();
            EXPECT_EQ(scene.manager->currentTransformationIndex, i - 1)
                << "year " << threshold - 1 << " unlocked " << unlocked;
        }
    }
}

TEST(TransformationManager, TheUnlockedTableReachesTheLastStepSooner) {
    OutfitTestScene scene;
    const int lastUnlocked = scene.manager->gameEndUnlockedTable->GetLastTransformationData().year;
    ASSERT_LT(lastUnlocked, scene.manager->transformationTable->GetLastTransformationData().year);
    scene.year->SetYear(lastUnlocked);
    scene.manager->GetTransformationData();
    EXPECT_EQ(scene.manager->currentTransformationIndex, 10);
    GameEndClothesManager::SetGameEndClothesUnlocked(GirlType::Princess, true);
    EXPECT_EQ(KeyValueStore::GetInt("PrincessGameEndClothes"), 1);
    scene.manager->GetTransformationData();
    EXPECT_EQ(scene.manager->currentTransformationIndex, 11);
}

// One remote answer, the table in use, the year to look up and the step it must give.
struct RemoteCase {
    const char* remote;
    bool unlocked;
    int year;
    int step;  // -1: below the first threshold, the previous step stays
};

class RemoteThresholds : public ::testing::TestWithParam<RemoteCase> {};

TEST_P(RemoteThresholds, ReplaceTheYearsOfTheirStepsInBothTables) {
    const RemoteCase& c = GetParam();
    OutfitTestScene scene;
    // The remote values have to be in place before the step below, in which they are read.
    OutsideServices::LocalRemote()->SetValues({{"TransformationValues", c.remote}});
    GameObject::Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    GameEndClothesManager::SetGameEndClothesUnlocked(GirlType::Princess, c.unlocked);
    scene.Step();  // the helper reads the remote years at its start
    // No case expects step 7, so finding it afterwards shows that the lookup left the index alone.
    scene.manager->currentTransformationIndex = 7;
    scene.year->SetYear(c.year);
    const TransformationData data = scene.manager->GetTransformationData();
    EXPECT_EQ(scene.manager->currentTransformationIndex, c.step < 0 ? 7 : c.step);
    if (c.step < 0) {
        // A year of -1 marks data that belongs to no step.
        EXPECT_EQ(data.year, -1);
    }
}

// Two remote values replace only the first two thresholds: year 14 is still step 0 and 15 is step
// 1. Step 2 keeps its shipped year, so 24 stays at step 1 and 25 moves on. The last case sends 14
// values for 12 steps, and year 11 lands on step 11.
INSTANTIATE_TEST_SUITE_P(
    TransformationManager, RemoteThresholds,
    ::testing::Values(
        RemoteCase{R"({"years":[5,15]})", false, 4, -1}, RemoteCase{R"({"years":[5,15]})", false, 5, 0},
        RemoteCase{R"({"years":[5,15]})", false, 14, 0}, RemoteCase{R"({"years":[5,15]})", false, 15, 1},
        RemoteCase{R"({"years":[5,15]})", false, 24, 1}, RemoteCase{R"({"years":[5,15]})", false, 25, 2},
        RemoteCase{R"({"years":[5,15]})", true, 4, -1}, RemoteCase{R"({"years":[5,15]})", true, 15, 1},
        RemoteCase{R"({"years":[5,15]})", true, 25, 2},
        // Extra values are ignored.
        RemoteCase{R"({"years":[0,1,2,3,4,5,6,7,8,9,10,11,12,13]})", false, 11, 11}));

// A remote answer that must be refused, and a piece of the error text it must leave in the log.
struct BadRemote {
    const char* remote;
    const char* logged;
};

class BadRemoteThresholds : public ::testing::TestWithParam<BadRemote> {};

TEST_P(BadRemoteThresholds, AreLoggedAndLeaveTheShippedYears) {
    OutfitTestScene scene;
    // A copy and not a reference, so the shipped years remain for comparison whatever happens to
    // the manager's table.
    const TransformationTable shipped = *scene.manager->transformationTable;
    OutsideServices::LocalRemote()->SetValues({{"TransformationValues", GetParam().remote}});
    GameObject::Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    scene.Step();
    EXPECT_TRUE(scene.logs.Contains(LogLevel::Error, GetParam().logged)) << GetParam().remote;
    for (size_t i = 0; i < shipped.transformations.size(); ++i) {
        EXPECT_EQ(scene.manager->transformationTable->transformations[i].year,
                  shipped.transformations[i].year);
    }
}

// The first three are a cut-off text, a string in place of the list and a fraction. The list 0,
// 500 rises by itself, but 500 is above the shipped 25 of the step after it, so the order is
// checked on the merged table. The list 20, 10 already falls within itself.
INSTANTIATE_TEST_SUITE_P(TransformationManager, BadRemoteThresholds,
                         ::testing::Values(BadRemote{R"({"years":[5,15)", "TransformationValues"},
                                           BadRemote{R"({"years":"five"})", "TransformationValues"},
                                           BadRemote{R"({"years":[5.5]})", "TransformationValues"},
                                           BadRemote{R"({"years":[0,500]})", "rising order"},
                                           BadRemote{R"({"years":[20,10]})", "rising order"}));

// Stands in for a window: says it draws frames and draws nothing.
class DrawingBackend : public RenderBackend {
  public:
    // Preloading is skipped on a headless engine; this answer is what turns it on.
    bool drawsFrames() const override { return true; }
    void Render(Renderer&) override {}
};

TEST(TransformationManager, TheOfferedOutfitsAreLoadedAheadWhereFramesAreDrawnAndNothingIsCreated) {
    OutfitTestScene scene;
    scene.manager->PreloadOutfits({GirlType::Witch, GirlType::Bride});
    EXPECT_EQ(scene.loadCount, 0);  // headless: the door not taken costs nothing

    scene.engine.GetModule<Renderer>().SetBackend(std::make_unique<DrawingBackend>());
    // Each step of a created outfit carries a BoneSetter, so an unchanged count proves that the
    // models were loaded but no outfit was built from them.
    const int objects = static_cast<int>(scene.engine.FindObjectsOfType<BoneSetter>().size());
    scene.manager->PreloadOutfits({GirlType::Witch, GirlType::Bride});
    scene.Step();
    // One load for each offered type.
    EXPECT_EQ(scene.loadCount, 2);
    EXPECT_EQ(static_cast<int>(scene.engine.FindObjectsOfType<BoneSetter>().size()), objects);
    EXPECT_TRUE(scene.ShownSteps().empty());
}

TEST(TransformationManager, TheFirstOutfitIsWaitedForAndShowsTheStepOfTheStartYear) {
    OutfitTestScene scene;
    scene.year->SetYear(30);  // step 2 of the shipped table
    scene.manager->Setup();
    // No frame is stepped after Setup, so the first outfit must be loaded and shown by the time
    // Setup returns.
    EXPECT_EQ(scene.ShownSteps(), std::vector<std::string>{"Step2"});
    EXPECT_EQ(scene.PuffCount(), 0);
    ASSERT_TRUE(scene.manager->currentTransformation);
    // All twelve steps exist from the start; a change of step only switches which one is active.
    EXPECT_EQ(scene.manager->currentTransformations.size(), 12u);
}

// The step comes from the stored type's table: Witch's game-end clothes reach step 6 at 150, Princess's
// table only step 5, so reading it before the type is known starts her one step behind.
TEST(TransformationManager, TheLevelStartsOnTheStepOfTheStoredTypesOwnTable) {
    OutfitTestScene scene;
    scene.AddGameManager();
    GameManager::Instance->SetLastGirlType(GirlType::Witch);
    GameEndClothesManager::SetGameEndClothesUnlocked(GirlType::Witch, true);
    scene.year->SetYear(150);
    scene.manager->Setup();
    EXPECT_EQ(scene.manager->girlType, GirlType::Witch);
    EXPECT_EQ(scene.manager->currentTransformationIndex, 6);
    EXPECT_EQ(scene.ShownSteps(), std::vector<std::string>{"Step6"});
    EXPECT_FALSE(scene.manager->OnYearChange()) << "the first gate of the run has nothing to change";
    EXPECT_EQ(scene.PuffCount(), 0);
}

TEST(TransformationManager, AGateWithinTheStepChangesNothingAndOneAcrossAThresholdPuffsAndSwaps) {
    OutfitTestScene scene;
    scene.year->SetYear(12);
    scene.manager->Setup();
    // Years 12 and 20 both lie in step 1, and 25 is the first year of step 2.
    scene.year->SetYear(20);
    EXPECT_FALSE(scene.manager->OnYearChange());
    EXPECT_EQ(scene.PuffCount(), 0);
    EXPECT_EQ(scene.ShownSteps(), std::vector<std::string>{"Step1"});
    scene.year->SetYear(25);
    EXPECT_TRUE(scene.manager->OnYearChange());
    EXPECT_EQ(scene.PuffCount(), 1);
    EXPECT_EQ(scene.ShownSteps(), std::vector<std::string>{"Step2"});
    // The year has not moved since the swap, so there is no further change to report.
    EXPECT_TRUE(scene.manager->OnYearChangeGameEnd() == false);
}

TEST(TransformationManager, TheSameTypeAtAForkReloadsTheOutfitOnALaterFrameWithoutAPuff) {
    OutfitTestScene scene;
    scene.manager->Setup();
    GameObject* first = scene.manager->currentTransformation.Get();
    EXPECT_FALSE(scene.manager->OnGirlTypeChange(GirlType::Princess));
    EXPECT_EQ(scene.PuffCount(), 0);
    EXPECT_EQ(scene.manager->currentTransformation.Get(), first)
        << "the old outfit stays until the new one is there";
    // Still the one load from Setup: the fork only asks for the outfit, and the loader runs in the
    // next frame.
    EXPECT_EQ(scene.loadCount, 1);
    scene.Step();
    EXPECT_EQ(scene.loadCount, 2);
    ASSERT_TRUE(scene.manager->currentTransformation);
    EXPECT_NE(scene.manager->currentTransformation.Get(), first);
    EXPECT_EQ(scene.ShownSteps(), std::vector<std::string>{"Step0"});
    EXPECT_EQ(scene.PuffCount(), 0);
    scene.Step();
    // Counts hidden steps too. Twelve setters mean one outfit; 24 would mean that the old one is
    // still under the movee.
    EXPECT_EQ(scene.movee->GetComponentsInChildren<BoneSetter>(true).size(), 12u) << "the old outfit is gone";
}

TEST(TransformationManager, ANewTypePuffsHidesTheOldWeaponsAndStoresTheType) {
    OutfitTestScene scene;
    GameObject& sword = GameObject::Create("Sword");
    // One weapon list per step, so the index into it is the transformation step.
    scene.manager->warriorWeapons.assign(12, ObjectList{});
    scene.manager->warriorWeapons[3].gameObjects.emplace_back(sword);
    scene.year->SetYear(50);  // step 3
    scene.AddGameManager();
    scene.manager->Setup();
    EXPECT_TRUE(scene.manager->OnGirlTypeChange(GirlType::Warrior));
    EXPECT_EQ(GameManager::Instance->LastGirlType(), GirlType::Warrior);
    // The weapon follows the type at once, before the new outfit has been loaded.
    EXPECT_TRUE(sword.activeSelf()) << "the warrior's step 3 weapon";
    scene.Step();
    // The instance wraps the model's own roots, so the outfit root is its first child.
    EXPECT_EQ(scene.manager->currentTransformation->transform().GetChild(0)->gameObject().name(),
              "WarriorOutfit");
    EXPECT_TRUE(scene.manager->OnGirlTypeChange(GirlType::Witch));
    EXPECT_FALSE(sword.activeSelf());
    // One puff per change of type; the first is still playing because only one frame has passed.
    EXPECT_EQ(scene.PuffCount(), 2);
}

TEST(TransformationManager, TheLevelStartsInTheTypesColoursAndANewTypeBlendsToHers) {
    OutfitTestScene scene;
    auto& environment = GameObject::Create("Environment").AddComponent<EnvironmentManager>();
    environment.mainRoadMaterial = Material::Create("MainRoad");
    environment.sideRoadMaterial = Material::Create("SideRoad");
    environment.mainRoadPrincessColor = Color{1, 0, 0, 1};
    environment.mainRoadWitchColor = Color{0, 0, 1, 1};
    environment.lerpTime = 0.5f;
    scene.manager->environmentManager = Ref<EnvironmentManager>(environment);
    scene.manager->Setup();
    // No frame has run since Setup, so the first colour is set outright and not blended.
    EXPECT_EQ(environment.mainRoadMaterial->color(), (Color{1, 0, 0, 1}));
    scene.manager->OnGirlTypeChange(GirlType::Princess);
    scene.StepSeconds(1.0);
    EXPECT_EQ(environment.mainRoadMaterial->color(), (Color{1, 0, 0, 1}));
    scene.manager->OnGirlTypeChange(GirlType::Witch);
    // One second is twice the lerpTime, so the blend has ended before the colour is compared.
    scene.StepSeconds(1.0);
    EXPECT_EQ(environment.mainRoadMaterial->color(), (Color{0, 0, 1, 1}));
}

TEST(TransformationManager, OutfitsAreBoundToTheGirlsSkeleton) {
    OutfitTestScene scene;
    scene.manager->Setup();
    const auto setters = scene.manager->currentTransformation->GetComponentsInChildren<BoneSetter>(true);
    // One setter for each of the twelve step meshes, hidden ones included.
    ASSERT_EQ(setters.size(), 12u);
    for (const BoneSetter* setter : setters) {
        EXPECT_EQ(setter->skeletonRoot.Get(), scene.hips);
        const auto* mesh = setter->GetComponent<SkinnedMeshRenderer>();
        EXPECT_EQ(mesh->bone(0), &scene.hips->transform());
        // The model brings its own Hips and Spine, so a matching name would prove nothing. The
        // parent shows that the bone hangs in the girl's skeleton.
        EXPECT_EQ(mesh->bone(1)->parent(), &scene.hips->transform()) << "the girl's Spine";
    }
}

// The shipped file keeps each step's mesh at its root, as skinned meshes are written for other readers.
TEST(TransformationManager, TheShippedOutfitShowsOnlyTheMeshOfItsStepAtTheStepsSize) {
    OutfitTestScene scene;
    scene.outfits[GirlType::Princess] = Models::Load("Models/Outfits/Princess");
    ASSERT_TRUE(scene.outfits[GirlType::Princess]);
    scene.year->SetYear(30);  // step 2, a child
    scene.manager->Setup();
    EXPECT_EQ(scene.ShownSteps(), std::vector<std::string>{"Step2"});
    std::vector<std::string> drawn;
    for (const SkinnedMeshRenderer* mesh :
         scene.manager->currentTransformation->GetComponentsInChildren<SkinnedMeshRenderer>(false))
        drawn.push_back(mesh->gameObject().name());
    EXPECT_EQ(drawn, std::vector<std::string>{"PrincessStep2"});
    EXPECT_FLOAT_EQ(scene.hips->transform().parent()->localScale().x, 0.7f);
}

TEST(TransformationManager, AMissingFirstOutfitKeepsTheBaseLookAndAFailedLaterOneKeepsThePrevious) {
    OutfitTestScene scene;
    // A null model makes the load fail.
    scene.outfits[GirlType::Princess] = nullptr;
    scene.manager->Setup();
    EXPECT_TRUE(scene.logs.Contains(LogLevel::Warning, "keeps her base look"));
    EXPECT_FALSE(scene.manager->currentTransformation);
    scene.year->SetYear(2000);
    EXPECT_TRUE(scene.manager->OnYearChange());  // nothing to show, nothing out of range
    // A failed first outfit must not block later ones. The year is still 2000, so the witch
    // appears at the last step, 11.
    EXPECT_TRUE(scene.manager->OnGirlTypeChange(GirlType::Witch));
    scene.Step();
    GameObject* witch = scene.manager->currentTransformation.Get();
    ASSERT_TRUE(witch);
    EXPECT_EQ(scene.ShownSteps(), std::vector<std::string>{"Step11"});
    scene.outfits[GirlType::Bride] = nullptr;
    scene.manager->OnGirlTypeChange(GirlType::Bride);
    // The second frame leaves time for a swap that must not happen: the witch has to stay the
    // current outfit.
    scene.Step(2);
    EXPECT_EQ(scene.manager->currentTransformation.Get(), witch);
    EXPECT_TRUE(scene.logs.Contains(LogLevel::Error, "Outfits/Bride"));
}

TEST(TransformationManager, AnOutfitWithFewerStepsThanTheTableShowsItsLastStep) {
    OutfitTestScene scene;
    scene.outfits[GirlType::Princess] = test::MakeOutfitModel(GirlType::Princess, 3);
    scene.year->SetYear(2000);
    scene.manager->Setup();
    // The index still follows the table and reads 11. Only the display is limited to the outfit's
    // last child, Step2 of three.
    EXPECT_EQ(scene.manager->currentTransformationIndex, 11);
    EXPECT_EQ(scene.ShownSteps(), std::vector<std::string>{"Step2"});
}

TEST(TransformationManager, AStoredNumberThatIsNoGirlTypeStartsAsPrincess) {
    OutfitTestScene scene;
    scene.AddGameManager();
    KeyValueStore::SetInt("GirlType", 42);
    scene.manager->Setup();
    EXPECT_EQ(scene.manager->girlType, GirlType::Princess);
    EXPECT_TRUE(scene.logs.Contains(LogLevel::Warning, "42"));
}

}  // namespace
}  // namespace pelmora
