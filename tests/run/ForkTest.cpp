// The fork in the real game scene: which two girl types its doors offer, and a run through either door.
#include "age/TimeCanvasManager.h"
#include "age/TransformationManager.h"
#include "age/TransformationTable.h"
#include "age/YearManager.h"
#include "flow/GameManager.h"
#include "levels/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "powers/KissingManager.h"
#include "powers/WarriorManager.h"
#include "progression/PackAvailabilityController.h"
#include "run/PlayerManager.h"
#include "run/RunnerPlayerController.h"
#include "run/SplineRoadDecisionController.h"

#include "content/GameTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace pelmora {
namespace {

const Vector2 kRoad{270.0f, 480.0f};

struct ForkScene : GameTestScene {
    SplineRoadDecisionController& fork() { return *engine.FindObjectOfType<SplineRoadDecisionController>(); }
    PlayerManager& hub() { return *engine.FindObjectOfType<PlayerManager>(); }
    // Claims every type of `unlocked` (Princess and Warrior need no claim); `recent` marks the last claim
    // as recent, otherwise no claim is.
    void Unlock(const std::vector<GirlType>& unlocked, std::optional<GirlType> recent) {
        auto& packs = *PackAvailabilityController::Instance;
        for (GirlType type : unlocked) packs.SetPackAvailability(type, true);
        if (recent) packs.SetPackAvailability(*recent, true);
        packs.SetIsPackRecentlyUnlocked(recent.has_value());
    }
    // Starts the run and drags the finger to window x (the middle: no steering), then holds it there.
    void RunThroughDoor(float fingerX) {
        Tap(kRoad);
        const double t = NextFrameTime();
        input->Push({t, ScriptedEvent::Type::Down, kRoad, KeyCode::None});
        input->Push({t + 0.1, ScriptedEvent::Type::Move, {fingerX, 480.0f}, KeyCode::None});
        StepSeconds(0.6);
        input->Push({NextFrameTime(), ScriptedEvent::Type::Up, {fingerX, 480.0f}, KeyCode::None});
    }
};

struct DoorCase {
    int level;
    std::vector<GirlType> unlocked;  // besides Princess and Warrior
    std::optional<GirlType> recent;
    std::set<GirlType> offered;
    std::optional<GirlType> left;  // when the order is not drawn at random
};

TEST(Fork, TheDoorsOfferTwoTypesChosenFromTheLevelAndTheUnlockedPacks) {
    using G = GirlType;
    const std::vector<DoorCase> cases = {
        // Five unlocked, level 7: entries 2 and 4 of the unlocked list.
        {7, {G::Witch, G::Bride, G::Singer}, {}, {G::Witch, G::Singer}, G::Witch},
        // Three unlocked, level 3: entries 0 and 2.
        {3, {G::Witch}, {}, {G::Princess, G::Witch}, G::Princess},
        {1, {G::Witch}, {}, {G::Warrior, G::Princess}, G::Warrior},
        {2, {G::Bride, G::Baddie}, {}, {G::Bride, G::Princess}, G::Bride},
        {30,
         {G::Witch, G::Bride, G::Singer, G::SuperHero, G::Baddie, G::HighFashion},
         {},
         {G::Baddie, G::Princess},
         G::Baddie},
        // Only the two types every player has: both, in a drawn order.
        {5, {}, {}, {G::Princess, G::Warrior}, {}},
        // A recent claim is always offered, beside the level's pick among the others.
        {4, {}, G::Witch, {G::Witch, G::Princess}, {}},
        {3, {G::Bride}, G::HighFashion, {G::HighFashion, G::Princess}, {}},
    };
    for (const DoorCase& c : cases) {
        ForkScene scene;
        scene.StartToMenu();
        scene.Unlock(c.unlocked, c.recent);
        GameManager::Instance->level = c.level;
        SplineRoadDecisionController& fork = scene.fork();
        fork.SetupDoorTypes();
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ((std::set<GirlType>{fork.leftGirlType, fork.rightGirlType}), c.offered);
        if (c.left) {
            EXPECT_EQ(fork.leftGirlType, *c.left);
        }
        for (GirlType type : kAllGirlTypes) {
            EXPECT_EQ(fork.leftDoorDictionary.at(type)->activeInHierarchy(), type == fork.leftGirlType);
            EXPECT_EQ(fork.rightDoorDictionary.at(type)->activeInHierarchy(), type == fork.rightGirlType);
        }
    }
}

// A door reads as its type at a glance: every type's door, on either side, has a tint no other type's has.
TEST(Fork, EveryTypesDoorWearsATintOfItsOwn) {
    ForkScene scene;
    scene.StartToMenu();
    SplineRoadDecisionController& fork = scene.fork();
    std::set<std::tuple<float, float, float>> tints;
    for (GirlType type : kAllGirlTypes) {
        SCOPED_TRACE(std::string(GirlTypeName(type)));
        std::set<std::tuple<float, float, float>> sides;
        for (const GirlTypeToGO* doors : {&fork.leftDoorDictionary, &fork.rightDoorDictionary}) {
            ASSERT_TRUE(doors->count(type) && doors->at(type));
            Transform* lintel = doors->at(type)->transform().Find("Lintel");
            ASSERT_TRUE(lintel);
            const Color tint = lintel->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->color();
            sides.insert({tint.r, tint.g, tint.b});
        }
        ASSERT_EQ(sides.size(), 1u) << "both doors of a type share its tint";
        EXPECT_TRUE(tints.insert(*sides.begin()).second) << "another type's door has this tint";
    }
}

TEST(Fork, EitherDoorGivesItsTypeHidesTheOtherBranchAndHandsTheGirlBackToTheRunner) {
    std::set<GirlType> chosen;
    // Far left, far right, and straight on: the centre line counts as the right side.
    for (const float fingerX : {20.0f, 520.0f, 270.0f}) {
        const bool left = fingerX < 270.0f;
        ForkScene scene;
        scene.StartToMenu();
        // Three types make the doors depend on the level alone: Warrior on the left, Princess on the right.
        scene.Unlock({GirlType::Witch}, {});
        SplineRoadDecisionController& fork = scene.fork();
        fork.SetupDoorTypes();
        const GirlType offered = left ? fork.leftGirlType : fork.rightGirlType;
        scene.RunThroughDoor(fingerX);
        scene.StepSeconds(3.6);  // 2 s to the doors from the tap, then about 1.9 s along the curve
        PlayerManager& hub = scene.hub();
        EXPECT_TRUE(fork.isSplineSet);
        EXPECT_EQ(hub.transformationManager->girlType, offered);
        chosen.insert(hub.transformationManager->girlType);
        LevelManager& level = *scene.engine.FindObjectOfType<LevelManager>();
        EXPECT_EQ(level.leftDecisionGate->gameObject().activeInHierarchy(), left);
        EXPECT_EQ(level.rightDecisionGate->gameObject().activeInHierarchy(), !left);
        // Back on the runner, on the centre line past the curve's end, with the movee still first.
        Transform& root = hub.transform();
        EXPECT_EQ(root.parent(), nullptr);
        EXPECT_EQ(root.GetChild(0), &hub.horizontalMovee->transform());
        EXPECT_TRUE(hub.runnerPlayerController->enabled());
        EXPECT_NEAR(root.position().x, 0.0f, 1e-3f);
        EXPECT_GT(root.position().z, level.leftDecisionGate->position().z);
        EXPECT_EQ(hub.horizontalMovee->transform().position().x < 0.0f, left) << fingerX;
        // The year bar shows her start year, sized for the chosen type.
        const TimeCanvasManager& bar = *hub.timeCanvasManager;
        EXPECT_EQ(bar.currentYear(), hub.yearManager->Year());
        EXPECT_EQ(bar.maxYear(),
                  hub.transformationManager->transformationTable->GetLastTransformationData().year);
        // The girl's shape left the doors behind: the choice was reported once.
        const auto selected = scene.Reports("analytics", "custom");
        EXPECT_EQ(std::count_if(selected.begin(), selected.end(),
                                [](const nlohmann::json& r) {
                                    return r["name"].get<std::string>().starts_with("girl_type_selected_");
                                }),
                  1);
    }
    EXPECT_EQ(chosen.size(), 2u);
}

// From the tap she needs 2 s to reach the doors: time to read both signs and steer to one.
TEST(Fork, SheReachesTheDoorsTwoSecondsAfterTheTap) {
    ForkScene scene;
    scene.StartToMenu();
    SplineRoadDecisionController& fork = scene.fork();
    scene.Tap(kRoad);
    const double tapped = scene.engine.time().unscaledSeconds() - 2.0 / 60.0;  // Tap steps past the press
    while (!fork.isSplineSet && scene.engine.time().unscaledSeconds() < tapped + 5.0) scene.Step();
    ASSERT_TRUE(fork.isSplineSet);
    EXPECT_NEAR(scene.engine.time().unscaledSeconds() - tapped, 2.0, 0.1);
}

// Scene data without curves is a configuration fault: logged, and she passes the doors once all the same.
TEST(Fork, AForkWithoutCurvesLetsHerThroughOnceOnFootAndSaysWhy) {
    ForkScene scene;
    scene.StartToMenu();
    SplineRoadDecisionController& fork = scene.fork();
    fork.leftSpline = nullptr;
    fork.rightSpline = nullptr;
    LogCapture logs;
    scene.RunThroughDoor(20.0f);
    scene.StepSeconds(1.6);  // past the doors, 2 s after the tap
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "The fork cannot carry the player"));
    PlayerManager& hub = scene.hub();
    EXPECT_EQ(hub.transformationManager->girlType, fork.leftGirlType);
    EXPECT_EQ(hub.transform().parent(), nullptr);
    EXPECT_TRUE(hub.runnerPlayerController->enabled());
    EXPECT_EQ(scene.Reports("analytics", "custom").size(), 2u);  // the choice and the type, once each
}

}  // namespace
}  // namespace pelmora
