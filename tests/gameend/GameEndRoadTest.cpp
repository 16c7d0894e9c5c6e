// The game-end road through the engine loop with the game's own road, zone and obstacle templates: where
// obstacles stand and what they take, the drain at two frame rates, the zone under the girl, the win once
// at year 0 or at the last zone, the zone lights, the door and the height follower.
#include "content/ContentLayers.h"
#include "content/GameEndContent.h"
#include "content/GateTemplates.h"
#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "flow/Tag.h"
#include "gameend/GameEndManager.h"
#include "gameend/GameEndMultiplierMaterialHelper.h"
#include "gameend/GameEndVerticalMover.h"
#include "age/YearManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/Paths.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/TempFolder.h"
#include "run/MathGateController.h"
#include "run/PlayerManager.h"
#include "services/EventsLog.h"
#include "services/OutsideServices.h"
#include "services/Orvane_Manager.h"

#include "TestFrames.h"
#include "WinCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>

namespace pelmora {
namespace {

// Builds roads from the game's templates and sets a girl down on chosen zones, while the engine's
// own frames run the drain, the road checks and the win. Most tests go through EnterRoad and then
// read the road's multiplier, the year, the multiplied coins and the win counter. The order
// matters: the road is configured before Setup, the start year is set before the first step, and
// the entry counts only after a physics step has met her. Lengths and heights come from
// GameEndLook, so the positions follow the road's layout.
constexpr float kZoneLength = GameEndLook{}.zoneLength;
constexpr float kZoneStep = GameEndLook{}.zoneStep;
constexpr float kRoadZ = 5.0f;  // where the road's entry stands

// Returns a count because several tests need to know that an error was logged once, not merely
// that it was logged.
int ErrorsWith(const LogCapture& logs, std::string_view text) {
    int count = 0;
    for (const LogLine& line : logs.Lines())
        count += line.level == LogLevel::Error && line.message.find(text) != std::string::npos;
    return count;
}

using test::WinCounter;

/// The game's road templates, the flow managers, and a girl (hub, year, movee) moved by the test.
class GameEndRoadScene : public ::testing::Test {
  protected:
    GameEndRoadScene() {
        Paths::SetPersistentDataPath(folder.path());
        KeyValueStore::Open(folder / "prefs.sqlite");
        LocalServicesOptions options;
        options.captureEvents = true;
        OutsideServices::InstallLocal(options);
        GateTemplates::Register(engine);
        GameEndContent::Register(engine);
        BuildScope build(engine);
        engine.CreateGameObject("EventManager").AddComponent<EventManager>();
        engine.CreateGameObject("Orvane_Manager").AddComponent<Orvane_Manager>();
        // Disabled: it would load the game scene at its first update.
        game = &engine.CreateGameObject("GameManager").AddComponent<GameManager>();
        game->SetEnabled(false);
        counter = &engine.CreateGameObject("WinCounter").AddComponent<WinCounter>();
        BuildGirl();
    }
    ~GameEndRoadScene() override {
        engine.Shutdown();
        KeyValueStore::Close();
        OutsideServices::Reset();
    }

    // The test moves the root and the movee follows as its child. The PlayerManager on the root
    // gets its references and layer masks by hand here, because no player template is used.
    void BuildGirl() {
        root = &engine.CreateGameObject("Player");
        root->transform().SetPosition({0, 0, 0});
        movee = &GameObject::Create("HorizontalMovee", &root->transform());
        movee->SetTag(Tag::PLAYER);
        year = &movee->AddComponent<YearManager>();
        hub = &root->AddComponent<PlayerManager>();
        hub->yearManager = Ref<YearManager>(year);
        hub->horizontalMovee = Ref<GameObject>(movee);
        // These masks have to name the layers the gates and the road's end are built on, or she
        // would pass through the entry unnoticed.
        hub->gateLayermask = ContentLayers::Mask(ContentLayers::Gate);
        hub->gameEndLayer = ContentLayers::Mask(ContentLayers::GameEnd);
        hub->raycastRadius = 0.45f;
    }

    /// A copy of the game's road template at kRoadZ, built for N zones and an expected outcome.
    GameEndManager& BuildRoad(int count, int expected) {
        GameObject* copy = engine.templates().Instantiate(GameEndContent::kGameEndRoad, {0, 0, kRoadZ},
                                                          Quaternion(1, 0, 0, 0));
        GameEndManager& built = *copy->GetComponent<GameEndManager>();
        // Both values must be in place before Setup, which makes the zones and obstacles from
        // them.
        built.gameEndMultiplierCount = count;
        built.expectedOutcome = expected;
        built.Setup();
        return built;
    }

    /// Builds the road, gives her `startYear` and steps until she stands in the entry.
    GameEndManager& EnterRoad(int count, int expected, int startYear) {
        road = &BuildRoad(count, expected);
        // Set before the first step, so that it is there when the components start.
        hub->startYear = startYear;
        engine.Step(test::kFrame);
        // She stood at z = 0 during the first frame, short of the road at z = 5, and is moved onto
        // it only now.
        StandOnZone(1);
        test::StepFrames(engine, 3);  // the entry is met in a physics step
        EXPECT_TRUE(road->gameEndStarted);
        return *road;
    }

    /// Puts her root over the middle of zone `number` (from 1), at its height.
    void StandOnZone(int number, float along = 0.0f) {
        // Zones count from 1 but the layout from 0. Zone 3 gives i = 2: two steps up and 2.5 zone
        // lengths past the entry, which is the middle of the zone.
        const float i = static_cast<float>(number - 1);
        root->transform().SetPosition({0, kZoneStep * i, kRoadZ + kZoneLength * (i + 0.5f + along)});
    }

    static std::map<int, GameObject*> ObstaclesByZone(const GameEndManager& built) {
        std::map<int, GameObject*> byZone;
        Transform& start = built.gameEndObtsacleStart->transform();
        for (int c = 0; c < start.childCount(); ++c) {
            Transform& obstacle = *start.GetChild(c);
            // An obstacle two zone lengths from the start belongs to zone 3. Rounding absorbs
            // small float errors that truncation would turn into the zone before. A zone without
            // an obstacle has no entry in the map.
            const int zone = static_cast<int>(std::lround(obstacle.localPosition().z / kZoneLength)) + 1;
            byZone[zone] = &obstacle.gameObject();
        }
        return byZone;
    }

    TempFolder folder;
    Engine engine;
    GameManager* game = nullptr;
    WinCounter* counter = nullptr;
    GameObject* root = nullptr;
    GameObject* movee = nullptr;
    YearManager* year = nullptr;
    PlayerManager* hub = nullptr;
    GameEndManager* road = nullptr;
};

// Every zone reseeds the shared generator with its own identifier; its first draw decides.
class ObstacleZones : public GameEndRoadScene, public ::testing::WithParamInterface<int> {};

TEST_P(ObstacleZones, StandWhereTheZonesDrawAboveAQuarterOfTheCountAndNeverOnTheLastZone) {
    const int count = GetParam();
    // New zones get new identifiers and so new seeds, and repeated builds therefore cover
    // different patterns of obstacles.
    for (int build = 0; build < 12; ++build) {
        GameEndManager& built = BuildRoad(count, 100);
        Transform& zones = built.gameEndRoadStart->transform();
        ASSERT_EQ(zones.childCount(), count);
        const std::map<int, GameObject*> obstacles = ObstaclesByZone(built);
        for (int i = 0; i < count; ++i) {
            GameObject& zone = zones.GetChild(i)->gameObject();
            // The name is more than a label: the road reads a zone's number from it to set the
            // multiplier.
            EXPECT_EQ(zone.name(), std::to_string(i + 1));
            EXPECT_EQ(zone.GetComponentInChildren<TextMesh>()->text, "x" + std::to_string(i + 1));
            // Seeding with the zone's identifier repeats the draw made during Setup, so the test
            // can work out which zones must have an obstacle.
            Random::InitState(zone.GetInstanceID());
            // The division is in integers. A count of 3 gives 3 / 4 = 0, so a draw of 1 or more
            // places an obstacle; a count of 8 gives 2, so it takes 3 or more. The last zone gets
            // none whatever it draws.
            const bool expected = Random::Range(0, count) > count / 4 && i + 1 < count;
            EXPECT_EQ(obstacles.count(i + 1) == 1, expected) << "N " << count << ", zone " << i + 1;
        }
        EXPECT_EQ(obstacles.count(count), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ObstacleZones, ::testing::Values(3, 8));

TEST_F(GameEndRoadScene, ObstaclesDeductRoundedSharesOfTheExpectedOutcomeFromEitherSideOfTheRoad) {
    for (int build = 0; build < 8; ++build) {
        GameEndManager& built = BuildRoad(8, 37);
        ASSERT_GE(built.firstMultiplier, 0.5f);
        ASSERT_LE(built.secondMultipler, 1.5f);
        for (const auto& [zone, obstacle] : ObstaclesByZone(built)) {
            // The sign of x tells the side of the road, so the distance from the middle is
            // compared without it.
            EXPECT_FLOAT_EQ(std::abs(obstacle->transform().localPosition().x), 1.21875f);
            EXPECT_NEAR(obstacle->transform().position().y, kZoneStep * (zone - 1) + 0.5f, 1e-4f);
            const MathGateData& gate = *obstacle->GetComponentInChildren<MathGateController>()->mathGateData;
            EXPECT_EQ(gate.operation, Operation::Deduction);
            // Both amounts are computed with the road's own helper from the two multipliers this
            // build has drawn.
            const int fromFirst = GameEndManager::ObstacleAmount(built.firstMultiplier, 37);
            const int fromSecond = GameEndManager::ObstacleAmount(built.secondMultipler, 37);
            EXPECT_TRUE(gate.amount == fromFirst || gate.amount == fromSecond) << gate.amount;
            // Zone 1 always uses the first multiplier and zone 2 the second. Later zones may use
            // either, as the check above allows.
            if (zone == 1) {
                EXPECT_EQ(gate.amount, fromFirst);
            } else if (zone == 2) {
                EXPECT_EQ(gate.amount, fromSecond);
            }
        }
    }
    struct Case {
        float factor;
        int expected;
        int amount;
    };
    // 1.25 * 37 = 46.25, which becomes 45, the nearest multiple of five. An expected outcome of 0
    // gives obstacles that take nothing.
    for (const Case c : {Case{1.5f, 100, 150}, Case{1.25f, 37, 45}, Case{0.5f, 0, 0}})
        EXPECT_EQ(GameEndManager::ObstacleAmount(c.factor, c.expected), c.amount) << c.factor;
}

// yearsPerFrame is what one frame takes at that frame rate, after the fraction has been dropped.
struct DrainCase {
    int fps;
    int yearsPerFrame;
};

class Drain : public GameEndRoadScene, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(Drain, TakesWholeYearsEveryFrameAndDropsTheFraction) {
    const DrainCase c = GetParam();
    // With an expected outcome of 0 the obstacles deduct nothing, so the drain alone changes the
    // year. 100000 years cannot run out in ten frames that take at most 14 each.
    EnterRoad(8, 0, 100000);
    const double frame = 1.0 / c.fps;
    for (int f = 0; f < 10; ++f) {
        const int before = year->Year();
        engine.Step(frame);
        EXPECT_EQ(before - year->Year(), c.yearsPerFrame) << "frame " << f;
        // Nothing is carried into the next frame, which is why each frame takes the same whole
        // number.
        EXPECT_EQ(road->currentYearDecreased, 0.0f);
    }
}

// Both cases come to 420 years a second: 14 * 30 and 7 * 60. The fraction is lost once per frame,
// so a different drain rate could give different totals at the two frame rates.
INSTANTIATE_TEST_SUITE_P(Rates, Drain, ::testing::Values(DrainCase{30, 14}, DrainCase{60, 7}));

TEST_F(GameEndRoadScene, TheZoneUnderHerCountsAndTheYearsRunningOutWinOnceThere) {
    EnterRoad(6, 0, 100000);
    game->accumulatedCoin = 40;
    StandOnZone(3);
    engine.Step(test::kFrame);
    EXPECT_EQ(road->currentMultiplier, 3);
    // 5 years are fewer than the 7 that one frame takes, so the next frame reaches zero.
    year->SetYear(5);
    // Two seconds leave time for anything that follows the win to try winning again.
    test::StepSeconds(engine, 2.0);
    EXPECT_EQ(counter->wins, 1);
    EXPECT_FALSE(road->gameEndStarted);
    // 40 coins in zone 3 give 40 * 3 = 120.
    EXPECT_EQ(game->multipliedCoins, 120);
}

TEST_F(GameEndRoadScene, YearZeroAtTheLastZoneWinsOnceAtTheHighestMultiplier) {
    EnterRoad(4, 0, 100000);
    game->accumulatedCoin = 25;
    StandOnZone(4);
    year->SetYear(5);  // the drain takes 7 in the same frame as the road check reaches zone 4
    engine.Step(test::kFrame);
    EXPECT_EQ(road->currentMultiplier, 4);
    EXPECT_TRUE(game->gameOver);
    EXPECT_EQ(game->multipliedCoins, 100);
    LogCapture logs;
    test::StepSeconds(engine, 3.0);  // the closing scene starts a second later and wins nothing more
    EXPECT_EQ(counter->wins, 1);
    EXPECT_TRUE(
        logs.Contains(LogLevel::Warning, "has not loaded: the level is won without its closing scene"));
    int reports = 0;
    for (const auto& r : OutsideServices::Events().captured())
        reports += r["kind"] == "custom" && r["name"] == "game_end_multiplier_reached";
    EXPECT_EQ(reports, 1);
}

TEST_F(GameEndRoadScene, ReachingTheLastZoneWithYearsLeftWinsAfterTheClosingSceneCouldStart) {
    EnterRoad(3, 0, 100000);
    game->accumulatedCoin = 10;
    StandOnZone(3);
    engine.Step(test::kFrame);
    EXPECT_FALSE(road->gameEndStarted);
    EXPECT_EQ(game->multipliedCoins, 30);
    const int yearAtEnd = year->Year();
    test::StepSeconds(engine, 0.5);
    EXPECT_EQ(year->Year(), yearAtEnd) << "the drain stops with the road";
    EXPECT_EQ(counter->wins, 0);
    // No set was prepared, so the closing scene has nothing to play and the level is won there.
    LogCapture logs;
    test::StepSeconds(engine, 1.0);
    EXPECT_EQ(counter->wins, 1);
    EXPECT_TRUE(
        logs.Contains(LogLevel::Warning, "has not loaded: the level is won without its closing scene"));
}

TEST_F(GameEndRoadScene, AZoneIsLitOnceAndStaysLitWhenPassedAgain) {
    EnterRoad(4, 0, 100000);
    auto* light = road->gameEndRoadStart->transform()
                      .GetChild(0)
                      ->gameObject()
                      .GetComponent<GameEndMultiplierMaterialHelper>();
    StandOnZone(1);
    engine.Step(test::kFrame);
    const std::shared_ptr<Material> copy = light->material;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(light->meshRenderer->sharedMaterials()[1], copy);
    EXPECT_NE(copy, road->gameEndRoadMaterials[0]) << "the shared colour of other zones stays";
    test::StepSeconds(engine, light->animationTime * 0.5);
    const Color halfway = copy->color();
    StandOnZone(2);
    engine.Step(test::kFrame);
    StandOnZone(1);
    test::StepSeconds(engine, light->animationTime * 0.6);
    EXPECT_EQ(light->material, copy);
    EXPECT_NE(halfway, light->activatedColor);
    EXPECT_NEAR(copy->color().g, light->activatedColor.g, 1e-4f)
        << "a restarted tween would not have arrived";
    EXPECT_NEAR(copy->color().b, light->activatedColor.b, 1e-4f);
    EXPECT_NE(road->gameEndRoadMaterials[0]->color(), light->activatedColor);
}

TEST_F(GameEndRoadScene, TheDoorOpensTowardsTheZoneOverHalfTheCount) {
    EnterRoad(8, 0, 100000);
    // A door made by the test, since no closing set is prepared here to supply one.
    GameObject& door = engine.CreateGameObject("Door");
    Animator& animator = door.AddComponent<Animator>();
    animator.SetController(AnimatorControllerLoader::Load("Animations/Door"));
    StandOnZone(2);
    test::StepSeconds(engine, 0.5);
    EXPECT_EQ(road->doorOpenLerp, 0.0f) << "no door known yet";
    road->doorAnimator = Ref<Animator>(animator);
    struct Step {
        int zone;
        float open;  // the zone over half the count
    };
    // Half of 8 zones is 4, so zone 2 gives 2 / 4 = 0.5 and zone 7 gives 7 / 4 = 1.75. The value
    // is not capped at 1.
    for (const Step s : {Step{2, 0.5f}, Step{4, 1.0f}, Step{7, 1.75f}}) {
        StandOnZone(s.zone);
        // The door moves gradually towards its target, and four seconds are enough to come within
        // 0.01 of it.
        test::StepSeconds(engine, 4.0);
        EXPECT_EQ(road->currentMultiplier, s.zone);
        EXPECT_NEAR(road->doorOpenLerp, s.open, 0.01f);
        EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, road->doorOpenLerp, 0.01f);
        // The road sets the place in the clip itself. With a speed of 0 the animator does not run
        // on between those updates.
        EXPECT_EQ(animator.speed(), 0.0f);
    }
}

TEST_F(GameEndRoadScene, TheHeightFollowerClimbsWithTheRoadAndHoldsOffIt) {
    road = &BuildRoad(6, 0);
    GameObject& follower = engine.CreateGameObject("Follower");
    auto& mover = follower.AddComponent<GameEndVerticalMover>();
    mover.gameEndRoadMask = ContentLayers::Mask(ContentLayers::Road);
    // Short against the one second stepped below, so the follower has settled on the zone's height
    // when it is checked.
    mover.smoothDampTime = 0.1f;
    for (int zone : {1, 3, 6}) {
        follower.transform().SetPosition({0.7f, 3.0f, kRoadZ + kZoneLength * (zone - 0.5f)});
        test::StepSeconds(engine, 1.0);
        EXPECT_NEAR(follower.transform().position().y, kZoneStep * (zone - 1), 0.01f) << "zone " << zone;
        // The follower changes its height and leaves x as it was.
        EXPECT_FLOAT_EQ(follower.transform().position().x, 0.7f);
    }
    // The road has 6 zones, so 20 zone lengths along there is none below. The ray misses and the
    // height stays at 2.
    follower.transform().SetPosition({0, 2.0f, kRoadZ + kZoneLength * 20});
    test::StepSeconds(engine, 0.5);
    EXPECT_FALSE(mover.raycasted);
    EXPECT_FLOAT_EQ(follower.transform().position().y, 2.0f);
}

// Bad data still gives a road that ends the level once, with a log line saying what to fix.
TEST_F(GameEndRoadScene, ACountBelowOneBuildsOneZoneAndANegativeOutcomeDeductsNothing) {
    for (int count : {0, -3}) {
        // A new capture for each count, so both builds have to log the errors themselves.
        LogCapture logs;
        GameEndManager& built = BuildRoad(count, -20);
        EXPECT_EQ(built.gameEndRoadStart->transform().childCount(), 1);
        // The road stores the corrected outcome, so code that reads the field later sees 0 and not
        // -20.
        EXPECT_EQ(built.expectedOutcome, 0);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "gameEndMultiplierCount")) << count;
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "expectedOutcome"));
    }
}

TEST_F(GameEndRoadScene, ZonesNotNamedByNumberAreLoggedOnceAndTheLevelStillEndsAtYearZero) {
    LogCapture logs;
    EnterRoad(4, 0, 100000);
    // Renamed after she has entered, when the multiplier already stands at 1. It keeps that value
    // because no number can be read from the new names.
    for (int i = 0; i < 4; ++i) road->gameEndRoadStart->transform().GetChild(i)->gameObject().SetName("Zone");
    StandOnZone(3);
    test::StepSeconds(engine, 0.5);
    EXPECT_EQ(road->currentMultiplier, 1);
    // The unreadable name is met in frame after frame for half a second, and still just one line
    // is written.
    EXPECT_EQ(ErrorsWith(logs, "is not named by its number"), 1);
    // 3 years are gone in a single frame of drain, which shows that the win at year zero does not
    // depend on the zone names.
    year->SetYear(3);
    test::StepSeconds(engine, 1.5);
    EXPECT_EQ(counter->wins, 1);
}

TEST_F(GameEndRoadScene, ADrainRateBelowOneFallsBackToTheDefaultSoTheYearsStillRunOut) {
    LogCapture logs;
    road = &BuildRoad(8, 0);
    // EnterRoad is not used here because it steps the engine itself, and the rate has to be
    // changed after Setup but before the first frame.
    road->yearDecreasePerSecond = 0;
    // At the default rate a frame of 1/60 s takes 7 years, so 70 years last 10 frames. The half
    // second below is 30 frames, which leaves room for meeting the entry first.
    hub->startYear = 70;
    engine.Step(test::kFrame);
    StandOnZone(1);
    test::StepSeconds(engine, 0.5);
    EXPECT_EQ(road->yearDecreasePerSecond, GameEndManager::kDefaultYearDecreasePerSecond);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "YearDecreasePerSecond_1_3"));
    EXPECT_EQ(counter->wins, 1);
}

}  // namespace
}  // namespace pelmora
