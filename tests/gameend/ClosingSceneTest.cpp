// The closing scenes at the top of the game-end road, through the engine loop with the shipped sets: each
// type's timeline wins once at its time, some release the men behind her, the clothes change on the first
// arrival only, and a set that never arrived still lets the level end.
#include "age/YearManager.h"
#include "content/ClosingSetContent.h"
#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "flow/Tag.h"
#include "gameend/GameEndClothesManager.h"
#include "gameend/GameEndEndReachManager.h"
#include "gameend/GameEndManager.h"
#include "gameend/SingerGameEndKissableHelper.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/Paths.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/TempFolder.h"
#include "powers/AnimationController.h"
#include "powers/MenStackingManager.h"
#include "run/PlayerManager.h"
#include "services/CharMeshAddressableUtility.h"
#include "services/EventsLog.h"
#include "services/OutsideServices.h"
#include "services/Orvane_Manager.h"

#include "TestFrames.h"
#include "WinCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace pelmora {
namespace {

using test::WinCounter;

class ClosingScene : public ::testing::Test {
  protected:
    ClosingScene() {
        Paths::SetPersistentDataPath(folder.path());
        KeyValueStore::Open(folder / "prefs.sqlite");
        LocalServicesOptions options;
        options.captureEvents = true;
        OutsideServices::InstallLocal(options);
        ClosingSetContent::RegisterAssets(engine);
        {
            BuildScope build(engine);
            engine.CreateGameObject("EventManager").AddComponent<EventManager>();
            engine.CreateGameObject("Orvane_Manager").AddComponent<Orvane_Manager>();
            engine.CreateGameObject("GameManager").AddComponent<GameManager>().SetEnabled(false);
            counter = &engine.CreateGameObject("WinCounter").AddComponent<WinCounter>();
            BuildPlayer();
            GameObject& roadObject = engine.CreateGameObject("GameEndRoad");
            road = &roadObject.AddComponent<GameEndManager>();
            GameObject& scenes = GameObject::Create("EndGameScenes", &roadObject.transform());
            scenes.transform().SetPosition({0, 5, 40});
            road->endGameScenes = Ref<GameObject>(scenes);
            closing = &ClosingSetContent::AddTo(*road, scenes);
        }
        engine.Step(test::kFrame);
    }
    ~ClosingScene() override {
        engine.Shutdown();
        KeyValueStore::Close();
        OutsideServices::Reset();
    }

    // The men stack and the PlayerManager sit on the root. The tagged movee below it carries the
    // girl and the year label, and it is the object the tests pass to OnGameEndSceneReached and
    // whose position they check.
    void BuildPlayer() {
        GameObject& root = engine.CreateGameObject("Player");
        root.transform().SetPosition({0, 4.5f, 38});
        men = &root.AddComponent<MenStackingManager>();
        movee = &GameObject::Create("HorizontalMovee", &root.transform());
        movee->SetTag(Tag::PLAYER);
        GameObject& girl = GameObject::Create("Girl", &movee->transform());
        girl.AddComponent<Animator>().SetController(AnimatorControllerLoader::Load("Animations/Girl"));
        auto& animation = girl.AddComponent<AnimationController>();
        root.AddComponent<PlayerManager>().animationController = Ref<AnimationController>(animation);
        yearLabel = &GameObject::Create("YearText", &movee->transform());
        movee->AddComponent<YearManager>().yearText = Ref<TextMesh>(yearLabel->AddComponent<TextMesh>());
    }

    /// The set (and the cloth) of `type` requested at the fork and delivered on the next frame.
    void Prepare(GirlType type) {
        // The cloth is requested here only if the type's clothes are still locked, so a test that
        // wants no change of clothes must unlock them before calling Prepare.
        closing->SetGameEndScene(type);
        engine.Step(test::kFrame);
    }
    /// Plays the closing scene and returns the seconds until the level was won (-1: not within 12 s).
    double SecondsToWin() {
        closing->OnGameEndSceneReached(*movee);
        for (int frame = 0; frame <= 12 * 60; ++frame) {
            // Checked before the step, so a win during the arrival call itself gives exactly 0.0.
            // A win first seen after 360 frames of 1/60 s gives 6.0.
            if (GameManager::Instance->gameOver) return frame * test::kFrame;
            engine.Step(test::kFrame);
        }
        return -1.0;
    }
    // Null until the set is delivered, and still null after a failed load.
    GameObject* LoadedSet() const { return closing->gameEndSceneAdressableCreator->tempGo.Get(); }
    // Counts over the whole life of the fixture, so a result of 1 after a full scene also shows
    // that the report was not sent twice.
    size_t ClothUnlockReports() const {
        size_t count = 0;
        for (const auto& report : OutsideServices::Events().captured())
            if (report["kind"] == "custom" && report["name"] == "last_cloth_unlocked") ++count;
        return count;
    }

    // Declared first and so destroyed last: the folder with the preferences database outlives the
    // engine.
    TempFolder folder;
    Engine engine;
    LogCapture logs;
    WinCounter* counter = nullptr;
    MenStackingManager* men = nullptr;
    GameObject* movee = nullptr;
    GameObject* yearLabel = nullptr;
    GameEndManager* road = nullptr;
    GameEndEndReachManager* closing = nullptr;
};

// wonAt is in seconds from the arrival. releasesMen means that the stack's canFollow has become
// false by the time of the win.
struct Ending {
    GirlType type;
    double wonAt;
    bool releasesMen;
};

class EachClosingScene : public ClosingScene, public ::testing::WithParamInterface<Ending> {};

TEST_P(EachClosingScene, WinsOnceAtItsTimeWithItsCameraLiveAndReleasesTheMenWhereItShould) {
    const Ending ending = GetParam();
    GameEndClothesManager::SetGameEndClothesUnlocked(ending.type, true);  // no change of clothes here
    Prepare(ending.type);
    ASSERT_NE(LoadedSet(), nullptr);
    EXPECT_NE(road->doorAnimator.Get(), nullptr) << "every set has a door the road opens";
    const double seconds = SecondsToWin();
    EXPECT_NEAR(seconds, ending.wonAt, 2.5 * test::kFrame);
    EXPECT_EQ(men->canFollow, !ending.releasesMen);
    const VirtualCamera* camera = LoadedSet()->GetComponentInChildren<VirtualCamera>(true);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->priority(), 200);
    EXPECT_TRUE(yearLabel->activeSelf()) << "her year faces whichever camera shows it, the set's too";
    test::StepSeconds(engine, 3.0);
    EXPECT_EQ(counter->wins, 1);
}

// One ending per girl type: a new type fails to compile here until its closing scene has a case.
constexpr auto kEndings = std::to_array<Ending>({{GirlType::Princess, 6.0, true},
                                                 {GirlType::Warrior, 6.0, false},
                                                 {GirlType::Witch, 6.0, false},
                                                 {GirlType::Bride, 5.0, false},
                                                 {GirlType::Singer, 4.0, true},
                                                 {GirlType::SuperHero, 8.2, false},
                                                 {GirlType::Baddie, 5.5, true},
                                                 {GirlType::HighFashion, 5.5, true}});
static_assert(RowsFollowGirlTypes(kEndings), "kEndings: one closing scene case per girl type, in order");

INSTANTIATE_TEST_SUITE_P(Types, EachClosingScene, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(GirlTypeName(info.param.type)); });

TEST_F(ClosingScene, TheWalkEndsOnTheSetsMarkersAndTheBusFliesOffAfterThePunch) {
    GameEndClothesManager::SetGameEndClothesUnlocked(GirlType::SuperHero, true);
    Prepare(GirlType::SuperHero);
    ASSERT_NE(closing->superHeroBus.Get(), nullptr);
    Transform* bus = &closing->superHeroBus->transform();
    ASSERT_NE(closing->superHeroWalkPosition.Get(), nullptr);
    // Taken as a copy before the arrival, since both later checks measure the bus against its
    // starting place.
    const Vector3 busStart = bus->position();
    closing->OnGameEndSceneReached(*movee);
    // At 4.3 s the walk is over and the bus has not moved yet. The next 2.2 s lead to 6.5 s, when
    // the flight has ended.
    test::StepSeconds(engine, 4.3);
    EXPECT_NEAR(
        glm::distance(movee->transform().position(), closing->superHeroWalkPosition->transform().position()),
        0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(bus->position(), busStart), 0.0f, 1e-3f) << "the bus waits for the punch";
    test::StepSeconds(engine, 2.2);
    // Ten units along z and ten down from where the bus started.
    const Vector3 landing = busStart + Vector3(0, 0, 10) - Vector3(0, 10, 0);
    EXPECT_NEAR(glm::distance(bus->position(), landing), 0.0f, 1e-2f);
}

TEST_F(ClosingScene, TheFirstArrivalUnlocksTheClothesAtOnceAndChangesThemAtTwoSeconds) {
    // Nothing is unlocked first. The preferences are new for each test, so the clothes are locked
    // and Prepare brings the cloth as well.
    Prepare(GirlType::Princess);
    GameObject* cloth = closing->cloth.Get();
    ASSERT_NE(cloth, nullptr) << "locked clothes wait at the changing point";
    EXPECT_NEAR(
        glm::distance(cloth->transform().position(), closing->clothesChangePosition->transform().position()),
        0.0f, 1e-4f);
    EXPECT_FALSE(GameEndClothesManager::IsGameEndClothesUnlocked(GirlType::Princess));
    closing->OnGameEndSceneReached(*movee);
    // The unlock and its report belong to the arrival, two seconds before she changes.
    EXPECT_TRUE(GameEndClothesManager::IsGameEndClothesUnlocked(GirlType::Princess));
    EXPECT_EQ(ClothUnlockReports(), 1u);
    test::StepSeconds(engine, 1.9);
    EXPECT_NE(closing->cloth.Get(), nullptr);
    test::StepSeconds(engine, 0.2);
    EXPECT_EQ(closing->cloth.Get(), nullptr) << "she has put them on";
    // This brings the time to 7.1 s, past the Princess win at 6.0, so the single report and the
    // single win hold for the whole scene.
    test::StepSeconds(engine, 5.0);
    EXPECT_EQ(ClothUnlockReports(), 1u);
    EXPECT_EQ(counter->wins, 1);
}

TEST_F(ClosingScene, ALaterArrivalLoadsNoClothAndReportsNothing) {
    GameEndClothesManager::SetGameEndClothesUnlocked(GirlType::Bride, true);
    Prepare(GirlType::Bride);
    EXPECT_EQ(closing->cloth.Get(), nullptr);
    // The creator holds no object either, so no cloth was made for clothes that are already
    // unlocked.
    EXPECT_EQ(closing->clothObjectCreator->tempGo.Get(), nullptr);
    EXPECT_NEAR(SecondsToWin(), 5.0, 2.5 * test::kFrame);
    EXPECT_EQ(ClothUnlockReports(), 0u);
}

TEST_F(ClosingScene, ASetThatFailedToLoadWinsAtOnceWithALogLineAndNeverTwice) {
    // Registers a loader that returns no model under the key of the Witch set, so the request made
    // in Prepare fails.
    engine.GetModule<AddressableAssets>().Register(ClosingSetContent::SetReference(GirlType::Witch).key,
                                                   [] { return std::shared_ptr<const Model>(); });
    Prepare(GirlType::Witch);
    EXPECT_EQ(LoadedSet(), nullptr);
    GameManager::Instance->GameWon("notSet");  // the road's year check won in the same frame
    EXPECT_EQ(SecondsToWin(), 0.0);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "has not loaded"));
    // Eight seconds outlast the usual Witch timeline of 6.0 s, so one started in spite of the
    // missing set would have ended by now.
    test::StepSeconds(engine, 8.0);
    EXPECT_EQ(counter->wins, 1);
}

TEST_F(ClosingScene, ASecondSwitchReplacesTheSetOnTheStage) {
    Prepare(GirlType::Princess);
    Prepare(GirlType::Singer);
    engine.Step(test::kFrame);  // the old set leaves at the end of a frame
    // The loaded set is a child of its creator, so one child means that the Princess set is gone
    // and not just hidden behind the new one.
    EXPECT_EQ(closing->gameEndSceneAdressableCreator->transform().childCount(), 1);
    EXPECT_NE(LoadedSet()->name().find("Singer"), std::string::npos);
}

TEST_F(ClosingScene, TheSingersCrowdDoesNotMoveAsOne) {
    Prepare(GirlType::Singer);
    // One more frame lets the helpers in the new set choose their motion and offset before they
    // are read.
    engine.Step(test::kFrame);
    const auto crowd = engine.FindObjectsOfType<SingerGameEndKissableHelper>();
    ASSERT_GE(crowd.size(), 6u);
    bool motions[2] = {false, false};
    for (const SingerGameEndKissableHelper* man : crowd) {
        ASSERT_NE(man->animator.Get(), nullptr);
        const int motion = man->animator->GetInteger("Motion");
        // An assertion and not an expectation, because the value is used as an index into the
        // two-element array on the next line.
        ASSERT_TRUE(motion == 0 || motion == 1);
        motions[motion] = true;
        const float offset = man->animator->GetFloat("CycleOffset");
        EXPECT_TRUE(offset >= 0.0f && offset <= 1.0f);
    }
    // At least one man has to be on each motion; an even split is not required.
    EXPECT_TRUE(motions[0] && motions[1]);
}

}  // namespace
}  // namespace pelmora
