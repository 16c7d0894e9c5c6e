// The player hub through the loop: the girl-type switch and its show, the haptic hints of gates, the
// game-end entry volume on its own layer, and upgrade purchases.
#include "age/TransformationManager.h"
#include "age/TransformationTable.h"
#include "age/YearManager.h"
#include "content/ContentLayers.h"
#include "content/GateTemplates.h"
#include "content/HeartContent.h"
#include "gameend/GameEndClothesManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/TempFolder.h"
#include "content/PowerContent.h"
#include "content/RunnerContent.h"
#include "content/TransformationContent.h"
#include "platform/animation/Animator.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/camera/VirtualCamera.h"
#include "powers/AnimationController.h"
#include "platform/core/Engine.h"
#include "platform/haptics/HapticDesktopBackend.h"
#include "platform/haptics/Haptics.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "powers/BaddieKissingManager.h"
#include "powers/BrideManager.h"
#include "powers/HighFashionKissingManager.h"
#include "powers/KissingManager.h"
#include "powers/SingerManager.h"
#include "powers/SuperHeroManager.h"
#include "powers/WarriorManager.h"
#include "powers/WitchManager.h"
#include "progression/IncrementalManager.h"
#include "run/MathGateController.h"
#include "run/PlayerManager.h"
#include "run/RunnerPlayerController.h"

#include "TestFrames.h"
#include "content/GameTestScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace pelmora {
namespace {

// The layer that marks the game-end entry. The tests drive the whole hub on a built player: direct
// calls switch the girl type or the year, while gates and volumes on the road do it through the
// running loop. The outcome is read from the year, the transformation step, the animator, the
// cameras and the haptics that were played. Times are chosen from her running speed, about 9 units
// a second, and from the length of the transformation show.
constexpr int kGameEndLayer = ContentLayers::GameEnd;

struct HubScene {
    Engine engine;
    RunnerPlayer player;
    PlayerManager* hub = nullptr;
    YearManager* year = nullptr;
    HapticDesktopBackend* haptics = nullptr;

    HubScene() {
        auto backend = std::make_unique<HapticDesktopBackend>();
        haptics = backend.get();
        engine.GetModule<Haptics>().SetBackend(std::move(backend));
        GateTemplates::Register(engine);
        TransformationContent::Register(engine);
        // Every type wears the shared humanoid as her outfit, so outfit loads really happen; it gets the
        // (empty) node of outfit steps that a type's own outfit has.
        for (GirlType type : kAllGirlTypes) {
            const std::string name(GirlTypeName(type));
            engine.GetModule<AddressableAssets>().RegisterModel(
                "Outfits/" + name, "Models/Humanoid", [name](GameObject& outfit) {
                    TransformationContent::PrepareOutfit(outfit);
                    GameObject::Create(name + "Outfit", &outfit.transform());
                });
        }
        BuildScope build(engine);
        RunnerLook look;
        look.startYear = 10;
        player = RunnerContent::BuildPlayer(engine, look);
        hub = player.playerManager;
        PowerContent::AddTo(*player.movee, *hub);
        HeartContent::ConfigureKissing(*player.movee, *hub);
        hub->gameEndFollowCam = &engine.CreateGameObject("GameEndFollowCam").AddComponent<VirtualCamera>();
        year = player.movee->GetComponent<YearManager>();
    }
    void Step(int frames) { test::StepFrames(engine, frames); }
    // A volume across the road on a layer, as the game-end road's entry is.
    void Volume(float z, int layer) {
        GameObject& volume = engine.CreateGameObject("Volume");
        volume.transform().SetPosition({0, 1, z});
        volume.SetLayer(layer);
        volume.AddComponent<BoxCollider>().SetSize({6, 2, 0.5f});
    }
    void GameEndVolume(float z) { Volume(z, kGameEndLayer); }
    // Which power components are on, in the order of the girl types; every type must have one.
    std::vector<bool> Powers() const {
        std::vector<bool> on;
        for (GirlType type : kAllGirlTypes) {
            const Component* power = hub->PowerOf(type);
            EXPECT_TRUE(power) << GirlTypeName(type) << " has no power on the player";
            on.push_back(power && power->enabled());
        }
        return on;
    }
    float CharacterTurn() const { return hub->characterParent->transform().localEulerAngles().y; }
    void Gate(float z, Operation operation, int amount) {
        GameObject& gate =
            *engine.templates().Instantiate(GateTemplates::kMathGate, {0, 0, z}, Quat::Identity());
        auto* controller = gate.GetComponent<MathGateController>();
        controller->mathGateData =
            std::make_shared<MathGateData>(MathGateData{operation, OperationValuation::Years, amount});
        controller->UpdateVisually();
    }
};

TEST(PlayerHub, AGirlTypeSwitchEnablesExactlyThePowerOfThatType) {
    HubScene scene;
    scene.Step(1);
    EXPECT_EQ(scene.Powers(), std::vector<bool>(kGirlTypeCount, false));  // nothing is on before the doors
    for (GirlType type : kAllGirlTypes) {
        scene.hub->ChangeGirlType(type);
        std::vector<bool> expected(kGirlTypeCount, false);
        expected[static_cast<std::size_t>(type)] = true;
        EXPECT_EQ(scene.Powers(), expected) << GirlTypeName(type);
        EXPECT_EQ(scene.hub->transformationManager->girlType, type);
    }
}

TEST(PlayerHub, ANewTypePlaysTheShowWithASoftImpactAndTheSameTypeNeither) {
    HubScene scene;
    scene.Step(1);
    const Animator& animator = *scene.hub->animationController->animator;
    scene.hub->ChangeGirlType(GirlType::Witch);
    EXPECT_EQ(scene.haptics->played(), std::vector<HapticPreset>{HapticPreset::SoftImpact});
    EXPECT_TRUE(animator.GetTrigger("Transform"));
    // The show may pick any dance from 0 to 2, so only the range can be checked.
    EXPECT_GE(animator.GetInteger("Dance"), 0);
    EXPECT_LE(animator.GetInteger("Dance"), 2);
    EXPECT_FALSE(animator.GetBool("IsMaxEra"));
    test::StepSeconds(scene.engine, 1.25);  // one second's wait and the half turn
    EXPECT_NEAR(std::abs(scene.CharacterTurn()), 180.0f, 0.5f);
    // The second half of the show brings her back to face forward.
    test::StepSeconds(scene.engine, 1.2);
    EXPECT_NEAR(scene.CharacterTurn(), 0.0f, 0.5f);

    const Ref<GameObject> outfit = scene.hub->transformationManager->currentTransformation;
    // Stops the test here if no outfit was loaded, as the later check for a different outfit would
    // mean nothing against an empty Ref.
    ASSERT_TRUE(outfit);
    scene.hub->ChangeGirlType(GirlType::Witch);
    // At this moment a running show would stand at the half turn, as it did above, so a turn of 0
    // proves that none was started.
    test::StepSeconds(scene.engine, 1.25);
    EXPECT_NEAR(scene.CharacterTurn(), 0.0f, 0.01f);
    EXPECT_TRUE(scene.hub->transformationManager->currentTransformation);
    EXPECT_NE(scene.hub->transformationManager->currentTransformation, outfit);  // reloaded all the same
    EXPECT_EQ(scene.haptics->played().size(), 1u);
    EXPECT_TRUE(scene.hub->witchManager->enabled());  // the powers are reset to the type all the same
}

// Thresholds 0, 10, 25, 45, ...: from 10 the first four gates stay on step 1, the fifth drops to step 0.
TEST(PlayerHub, GatesWarnOrTapByTheirSignAndAStepChangePlaysTheShowWithASoftImpact) {
    HubScene scene;
    // From 10 the years run 12, 11, 22, 11 and then 9. The first four stay from 10 up to below 25,
    // which is step 1, and 9 falls below 10 to step 0.
    scene.Gate(4.0f, Operation::Addition, 2);
    scene.Gate(7.0f, Operation::Deduction, 1);
    scene.Gate(10.0f, Operation::Multiplication, 2);
    scene.Gate(13.0f, Operation::Division, 2);
    scene.Gate(16.0f, Operation::Deduction, 2);
    scene.hub->OnLevelStart(1);
    // At 9 units a second she is near z 14.4: past the fourth gate at 13 and short of the fifth at
    // 16.
    test::StepSeconds(scene.engine, 1.6);
    EXPECT_EQ(scene.year->Year(), 11);
    EXPECT_EQ(scene.hub->transformationManager->currentTransformationIndex, 1);
    using H = HapticPreset;
    EXPECT_EQ(scene.haptics->played(),
              (std::vector<H>{H::SoftImpact, H::Warning, H::SoftImpact, H::Warning}));
    test::StepSeconds(scene.engine, 0.4);
    EXPECT_EQ(scene.year->Year(), 9);
    EXPECT_EQ(scene.hub->transformationManager->currentTransformationIndex, 0);
    EXPECT_EQ(scene.haptics->played().back(), H::SoftImpact);  // a lowering gate, but the step changed
    // The show began when the fifth gate was taken, shortly before the last check, so this wait
    // covers its one-second pause and the half turn.
    test::StepSeconds(scene.engine, 1.1);
    EXPECT_NEAR(std::abs(scene.CharacterTurn()), 180.0f, 0.5f);
}

// The volume stands before the gate, so isGameEnd is already set when the gate is taken. The drop
// from 10 to 8 still moves her to step 0, but the haptic is the plain Warning of a lowering gate
// and not the SoftImpact that comes with a show.
TEST(PlayerHub, AGateAfterTheGameEndEntryChangesTheStepWithoutAShow) {
    HubScene scene;
    scene.GameEndVolume(4.0f);
    scene.Gate(8.0f, Operation::Deduction, 2);
    scene.hub->OnLevelStart(1);
    test::StepSeconds(scene.engine, 1.2);
    EXPECT_TRUE(scene.hub->isGameEnd);
    EXPECT_EQ(scene.year->Year(), 8);
    EXPECT_EQ(scene.hub->transformationManager->currentTransformationIndex, 0);
    EXPECT_EQ(scene.haptics->played(), std::vector<HapticPreset>{HapticPreset::Warning});
    test::StepSeconds(scene.engine, 1.2);
    EXPECT_NEAR(scene.CharacterTurn(), 0.0f, 0.01f);
}

TEST(PlayerHub, TheGameEndVolumeOnItsLayerIsEnteredOnceAndSpeedsHerUp) {
    HubScene scene;
    // Set before the run, because the speed is applied on entry. 14 differs from her normal 9, so
    // the check below can tell the two apart.
    scene.hub->gameEndMoveSpeed = 14.0f;
    // A volume on the gate layer is not the game end: the probe sees only its own layer.
    scene.Volume(14.0f, ContentLayers::Gate);
    scene.GameEndVolume(18.0f);
    scene.hub->OnLevelStart(1);
    test::StepSeconds(scene.engine, 1.75);
    EXPECT_FALSE(scene.hub->isGameEnd);  // z 15.75: past the gate-layer volume at 14, short of the one at 18
    // Another second at 9 units or more carries her beyond z 24, well past the volume at 18.
    test::StepSeconds(scene.engine, 1.0);
    EXPECT_TRUE(scene.hub->isGameEnd);
    EXPECT_EQ(scene.hub->runnerPlayerController->PlayerSpeed(), 14.0f);
    EXPECT_EQ(scene.hub->gameEndFollowCam->priority(), 50);
    EXPECT_FALSE(scene.hub->tempOverlapCapsuleCollider);  // the shape is gone, so it fires once
}

TEST(PlayerHub, TheGameEndRoadDrainsTheYearAndTheClosingClothesJumpToTheirLastStep) {
    TempFolder folder;
    KeyValueStore::Open(folder / "prefs.sqlite");
    HubScene scene;
    scene.Step(1);
    // A closing scene has just unlocked them, so her steps follow the unlocked table.
    GameEndClothesManager::SetGameEndClothesUnlocked(GirlType::Princess, true);
    const Animator& animator = *scene.hub->animationController->animator;
    scene.hub->ChangeToLastClothes();
    EXPECT_EQ(scene.year->Year(), scene.hub->unlockedTable->GetLastTransformationData().year);
    EXPECT_EQ(scene.hub->transformationManager->currentTransformationIndex, 11);
    EXPECT_TRUE(animator.GetTrigger("StartTransform"));
    scene.hub->ChangeGameEndYear(scene.year->Year() - 3);
    EXPECT_EQ(scene.year->Year(), 3);
    EXPECT_EQ(scene.hub->transformationManager->currentTransformationIndex, 0);
    EXPECT_FALSE(animator.GetBool("IsMaxEra"));
    EXPECT_FALSE(scene.hub->IsYearZero());
    scene.hub->ChangeGameEndYear(5);
    EXPECT_TRUE(scene.hub->IsYearZero());
    KeyValueStore::Close();
}

TEST(PlayerHub, OutOfYearsSheStopsTurnsRoundAndTheFixedCameraTakesOver) {
    HubScene scene;
    VirtualCamera& fixed = scene.engine.CreateGameObject("GameEndCam").AddComponent<VirtualCamera>();
    scene.hub->gameEndCam = fixed;
    scene.hub->playerFollowCam = scene.player.playerFollowCam;
    // The follow cameras ride on the player during the game end; at the win they stay behind.
    scene.player.playerFollowCam->transform().SetParent(&scene.player.root->transform(), true);
    scene.hub->gameEndFollowCam->transform().SetParent(&scene.player.root->transform(), true);
    scene.hub->OnLevelStart(1);
    scene.Step(30);
    scene.hub->OnLevelWonDefault();
    // Read right after the win and compared exactly later, so even one more frame of running would
    // fail the test.
    const float z = scene.player.root->transform().position().z;
    test::StepSeconds(scene.engine, 1.2);
    EXPECT_EQ(scene.player.root->transform().position().z, z);
    // Here the movee itself turns round, unlike in the show. Either direction of turn is accepted.
    EXPECT_NEAR(std::abs(scene.player.movee->transform().eulerAngles().y), 180.0f, 0.5f);
    // 100 lies above the 50 that the game-end follow camera gets on entry.
    EXPECT_EQ(fixed.priority(), 100);
    EXPECT_EQ(scene.player.playerFollowCam->transform().parent(), nullptr);
    EXPECT_EQ(scene.hub->gameEndFollowCam->transform().parent(), nullptr);
    EXPECT_FALSE(scene.hub->animationController->animator->GetBool("Walk"));
}

// Uses the full game scene at the menu, where purchases are made. The income upgrade comes first,
// so that an unchanged year can be seen before the year upgrade moves it.
TEST(PlayerHub, AYearUpgradeMovesTheGirlToTheNewStartYearAndAnIncomeUpgradeChangesNothing) {
    GameTestScene scene;
    scene.StartToMenu();
    YearManager& year = *scene.engine.FindObjectOfType<YearManager>();
    const int before = year.Year();
    IncrementalManager::Instance->IncreaseDudeIncome(true);
    scene.Step(2);
    EXPECT_EQ(year.Year(), before);
    IncrementalManager::Instance->IncreaseStartYear(true);
    scene.Step(2);
    EXPECT_EQ(year.Year(), IncrementalManager::Instance->GetStartYear());
    // Without this, the comparison above would also pass if the purchase had changed neither
    // value.
    EXPECT_GT(year.Year(), before);
}

}  // namespace
}  // namespace pelmora
