// The kissing powers through the running game: the search ahead, hearts, and the man's two fates.
#include "powers/KissingPowerTestScene.h"

#include "flow/GameManager.h"
#include "platform/core/LogCapture.h"
#include "platform/physics/Collider.h"
#include "powers/TargetSearch.h"

#include <gtest/gtest.h>

#include <optional>

namespace pelmora {
namespace {

using Ids = std::vector<std::int32_t>;

int Coins() {
    return GameManager::Instance->accumulatedCoin;
}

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
    EXPECT_EQ(scene.power->shotObjectGUIDs, Ids{7});
    EXPECT_FALSE(man.GetComponent<Collider>()->enabled());
    EXPECT_EQ(scene.HeartPool().lockedObjects().size(), 1u);
    EXPECT_FALSE(man.inLoveEyes->activeSelf());
    scene.StepSeconds(0.5);  // about 4.2 units at 16 per second
    EXPECT_TRUE(man.inLoveEyes->activeSelf());
    EXPECT_TRUE(scene.HeartPool().lockedObjects().empty());
    EXPECT_EQ(Coins(), 0);
    scene.StepSeconds(1.5);
    EXPECT_EQ(Coins(), 3);
    // Found again by the search, he is still not kissed twice.
    man.GetComponent<Collider>()->SetEnabled(true);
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
    scene.power->SetEnabled(false);
    KissableDudeController& second = scene.AddMan("5", 2.0f);
    scene.StepSeconds(1.0);
    EXPECT_EQ(scene.power->shotObjectGUIDs, Ids{4});
    EXPECT_TRUE(second.GetComponent<Collider>()->enabled());
    EXPECT_TRUE(first.inLoveEyes->activeSelf());
    EXPECT_TRUE(scene.HeartPool().lockedObjects().empty());
    EXPECT_EQ(scene.HeartPool().freeObjects().size(), 2u);
    scene.power->SetEnabled(true);
    scene.Step();
    EXPECT_EQ((scene.power->shotObjectGUIDs), (Ids{4, 5}));
}

TEST(KissingPower, SomethingOnTheMenLayersThatIsNoManIsLoggedAndSwitchedOff) {
    test::KissingPowerTestScene scene;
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
    KissableDudeController& man = scene.AddMan("9", 50.0f, 12);
    EXPECT_EQ(man.dollarCreateAmount, 8);
    man.OnHeartHit();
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
    const int clip = man.GetComponent<Animator>()->GetInteger("Die");
    EXPECT_GE(clip, 0);
    EXPECT_LT(clip, man.deathAnimationCount);
    EXPECT_FALSE(man.inLoveEyes->activeSelf());
    scene.StepSeconds(2.0);
    EXPECT_EQ(Coins(), 2);
}

}  // namespace
}  // namespace pelmora
