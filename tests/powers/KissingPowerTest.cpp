// The kissing powers through the running game: the search ahead, hearts, and the man's two fates.
#include "powers/KissingPowerTestScene.h"

#include "age/TransformationManager.h"
#include "content/HeartContent.h"
#include "flow/GameManager.h"
#include "platform/core/LogCapture.h"
#include "platform/physics/Collider.h"
#include "powers/BaddieKissingManager.h"
#include "powers/HighFashionKissingManager.h"
#include "powers/KissingManager.h"
#include "powers/TargetSearch.h"
#include "run/PlayerManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace pelmora {
namespace {

using Ids = std::vector<std::int32_t>;

// Reads the running game's total through its instance pointer, so a scene must have been built
// first.
int Coins() {
    return GameManager::Instance->accumulatedCoin;
}

// The last case is one above the largest 32-bit value and must give no id instead of wrapping
// round. A number followed by letters is refused as a whole, so "7a" is not taken for man 7, and
// neither a leading blank nor an empty name passes.
TEST(TargetSearch, ParsesTheWholeNameAsADecimalManId) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"0", 0},
        {"17", 17},
        {"2147483647", 2147483647},
        {"-3", -3},
        {"", std::nullopt},
        {"7a", std::nullopt},
        {"Man", std::nullopt},
        {" 7", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const auto& [name, id] : cases) EXPECT_EQ(TargetSearch::ParseId(name), id) << name;
}

TEST(KissingPower, AManWithinReachIsKissedOnceFallsInLoveAndPays) {
    test::KissingPowerTestScene scene;
    KissableDudeController& man = scene.AddMan("7", 5.0f);
    scene.Step();
    // One frame does three things: it remembers the id, switches off his collider and takes a
    // heart from the pool. The eyes stay hidden until that heart arrives.
    EXPECT_EQ(scene.power->shotObjectGUIDs, Ids{7});
    EXPECT_FALSE(man.GetComponent<Collider>()->enabled());
    EXPECT_EQ(scene.HeartPool().lockedObjects().size(), 1u);
    EXPECT_FALSE(man.inLoveEyes->activeSelf());
    // At that speed the flight takes about 0.26 seconds, so the heart has landed and gone back to
    // its pool, while the payment is still to come.
    scene.StepSeconds(0.5);  // about 4.2 units at 16 per second
    EXPECT_TRUE(man.inLoveEyes->activeSelf());
    EXPECT_TRUE(scene.HeartPool().lockedObjects().empty());
    EXPECT_EQ(Coins(), 0);
    scene.StepSeconds(1.5);
    EXPECT_EQ(Coins(), 3);
    // Found again by the search, he is still not kissed twice.
    man.GetComponent<Collider>()->SetEnabled(true);
    // With his collider on again the ray can meet him, so only the remembered id keeps him from a
    // second heart and a second payment.
    scene.StepSeconds(2.0);
    EXPECT_EQ(scene.power->shotObjectGUIDs, Ids{7});
    EXPECT_TRUE(scene.HeartPool().lockedObjects().empty());
    EXPECT_EQ(Coins(), 3);
}

TEST(KissingPower, AManBeyondReachIsLeftAlone) {
    test::KissingPowerTestScene scene;
    KissableDudeController& man = scene.AddMan("3", test::KissingPowerTestScene::kReach + 2.0f);
    scene.StepSeconds(0.5);
    EXPECT_TRUE(scene.power->shotObjectGUIDs.empty());
    EXPECT_TRUE(man.GetComponent<Collider>()->enabled());
    EXPECT_TRUE(scene.HeartPool().lockedObjects().empty());
}

TEST(KissingPower, TwoMenInLineAreKissedNearerFirstOnConsecutiveFrames) {
    test::KissingPowerTestScene scene;
    // The farther man is added first, so the order of the ids shows that distance decides and not
    // creation. Once man 1 is kissed his collider is off, which leaves the way to man 2 open on
    // the next frame.
    scene.AddMan("2", 6.0f);
    scene.AddMan("1", 3.0f);
    scene.Step();
    EXPECT_EQ(scene.power->shotObjectGUIDs, Ids{1});
    scene.Step();
    EXPECT_EQ((scene.power->shotObjectGUIDs), (Ids{1, 2}));
    EXPECT_EQ(scene.HeartPool().lockedObjects().size(), 2u);
}

TEST(KissingPower, ADisabledPowerFindsNoOneKeepsItsMemoryAndItsHeartStillLands) {
    test::KissingPowerTestScene scene;
    KissableDudeController& first = scene.AddMan("4", 8.0f);
    scene.Step();
    // The heart for man 4 is already on its way and must finish without the power. The new man
    // stands closer, at 2 units, and would be kissed at once if the search still ran.
    scene.power->SetEnabled(false);
    KissableDudeController& second = scene.AddMan("5", 2.0f);
    scene.StepSeconds(1.0);
    EXPECT_EQ(scene.power->shotObjectGUIDs, Ids{4});
    EXPECT_TRUE(second.GetComponent<Collider>()->enabled());
    EXPECT_TRUE(first.inLoveEyes->activeSelf());
    EXPECT_TRUE(scene.HeartPool().lockedObjects().empty());
    scene.power->SetEnabled(true);
    scene.Step();
    // Id 4 is still there after the pause, so switching the power off and on does not empty the
    // list.
    EXPECT_EQ((scene.power->shotObjectGUIDs), (Ids{4, 5}));
}

TEST(KissingPower, SomethingOnTheMenLayersThatIsNoManIsLoggedAndSwitchedOff) {
    test::KissingPowerTestScene scene;
    // He has everything a man has except a name that parses as a number, so only the id check can
    // turn him away.
    KissableDudeController& impostor = scene.AddMan("Bench", 4.0f);
    LogCapture logs;
    scene.StepSeconds(0.5);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "\"Bench\" has no man id"));
    EXPECT_FALSE(impostor.GetComponent<Collider>()->enabled());
    EXPECT_TRUE(scene.power->shotObjectGUIDs.empty());
    EXPECT_TRUE(scene.HeartPool().lockedObjects().empty());
}

TEST(KissableDude, InLoveHeCrawlsShowsHisEyesAndShowsAtMostEightStacks) {
    test::KissingPowerTestScene scene;
    // At 50 units he is far beyond the reach of 10, so the power leaves him alone and the test
    // calls the hit itself. Twelve stacks are asked for, to go over the limit of 8.
    KissableDudeController& man = scene.AddMan("9", 50.0f, 12);
    EXPECT_EQ(man.dollarCreateAmount, 8);
    man.OnHeartHit();
    // Read before any frame is stepped, while the trigger is still waiting to be used.
    EXPECT_TRUE(man.GetComponent<Animator>()->GetTrigger("Crawl"));
    EXPECT_TRUE(man.inLoveEyes->activeSelf());
    const Pool& stacks = *ObjectPooler::Instance->FindPool(PooleableObject::MoneyStack);
    EXPECT_EQ(stacks.lockedObjects().size(), 8u);
    scene.StepSeconds(2.0);
    EXPECT_EQ(Coins(), 12);  // the full amount in one credit, not per stack
    EXPECT_TRUE(stacks.lockedObjects().empty());
}

TEST(KissableDude, KilledHePlaysADeathClipPaysAndShowsNoEyes) {
    test::KissingPowerTestScene scene;
    KissableDudeController& man = scene.AddMan("9", 50.0f, 2);
    man.GetKilledByWarrior();
    // The test does not fix which clip is chosen, only that its index lies from 0 up to, but not
    // including, deathAnimationCount.
    const int clip = man.GetComponent<Animator>()->GetInteger("Die");
    EXPECT_GE(clip, 0);
    EXPECT_LT(clip, man.deathAnimationCount);
    EXPECT_FALSE(man.inLoveEyes->activeSelf());
    scene.StepSeconds(2.0);
    EXPECT_EQ(Coins(), 2);
}

TEST(KissingPower, ABaddieHeartReturnsToThePoolOfTheStepItWasLaunchedAt) {
    test::KissingPowerTestScene scene;
    PlayerManager& hub = *scene.engine.FindObjectsOfType<PlayerManager>().front();
    // Both powers sit on the same movee, so the Princess one is switched off to leave the man to
    // the Baddie power alone.
    scene.power->SetEnabled(false);
    BaddieKissingManager* baddie = nullptr;
    {
        BuildScope build(scene.engine);
        baddie = &scene.movee->AddComponent<BaddieKissingManager>();
        baddie->horizontalMovee = Ref<GameObject>(*scene.movee);
        baddie->raycastOffset = {0, 1, 0};
        baddie->raycastLayer = scene.power->raycastLayer;
        baddie->raycastLength = scene.power->raycastLength;
        baddie->heartPrefabs = HeartContent::StepHearts();
        baddie->playerManager = Ref<PlayerManager>(hub);
    }
    hub.transformationManager->currentTransformationIndex = 3;
    // Noted at step 3, before the launch, because the same call gives a different kind once the
    // step index changes.
    const PooleableObject launched = baddie->GetSpawnObject();
    scene.AddMan("6", 6.0f);
    LogCapture logs;
    scene.Step();
    const Pool& pool = *ObjectPooler::Instance->FindPool(launched);
    ASSERT_EQ(pool.lockedObjects().size(), 1u);
    hub.transformationManager->currentTransformationIndex = 11;
    // Makes sure the change of step really matters: if both steps gave the same kind, a heart
    // returned by the current step would end up in the right pool by chance.
    ASSERT_NE(baddie->GetSpawnObject(), launched);
    scene.StepSeconds(1.0);
    EXPECT_TRUE(pool.lockedObjects().empty());
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Error), 0);
}

TEST(KissingPower, AShortStepListFallsBackToItsLastEntry) {
    test::KissingPowerTestScene scene;
    LogCapture bare;  // added without the content's configuration, the power says it can find no man
    BaddieKissingManager& baddie = scene.movee->AddComponent<BaddieKissingManager>();
    EXPECT_TRUE(bare.Contains(LogLevel::Warning, "raycastLength is not above 0"));
    baddie.playerManager = Ref<PlayerManager>(*scene.engine.FindObjectsOfType<PlayerManager>().front());
    baddie.playerManager->transformationManager->currentTransformationIndex = 5;
    baddie.heartPrefabs = {PooleableObject::BaddieHeart1, PooleableObject::BaddieHeart3};
    LogCapture logs;
    EXPECT_EQ(baddie.GetSpawnObject(), PooleableObject::BaddieHeart3);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "no entry for step 5"));
    baddie.heartPrefabs.clear();
    EXPECT_EQ(baddie.GetSpawnObject(), PooleableObject::Heart);
}

TEST(HeartContent, EveryHeartKindThePowersUseHasAPoolAndThePrincessLooksAheadForMen) {
    test::KissingPowerTestScene scene;
    // A list of its own, so the plain Heart can be added and checked in the same loop as the step
    // hearts.
    std::vector<PooleableObject> kinds = HeartContent::StepHearts();
    kinds.push_back(PooleableObject::Heart);
    for (PooleableObject kind : kinds) {
        ASSERT_NE(ObjectPooler::Instance->FindPool(kind), nullptr) << PooleableObjectName(kind);
        EXPECT_TRUE(scene.engine.templates().Has(ObjectPooler::Instance->FindPool(kind)->ObjectTemplate));
    }
    PlayerManager& hub = *scene.engine.FindObjectsOfType<PlayerManager>().front();
    // The three managers have different types, so they are cast to their common base to share one
    // list.
    for (KissingPower* power : {static_cast<KissingPower*>(hub.kissingManager.Get()),
                                static_cast<KissingPower*>(hub.baddieKissingManager.Get()),
                                static_cast<KissingPower*>(hub.highFashionKissingManager.Get())}) {
        EXPECT_GT(power->raycastLength, 0.0f);
        // A mask of 0 selects no layer, so with it the search could never find a man.
        EXPECT_NE(power->raycastLayer, 0);
        EXPECT_TRUE(power->heartSpawnPosition);
    }
}

}  // namespace
}  // namespace pelmora
