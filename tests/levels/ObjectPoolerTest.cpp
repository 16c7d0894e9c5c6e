// Object pools: reuse order, growth, hand-back errors, self-despawn timing and the newer pooler's takeover.
#include "levels/ObjectPooler.h"
#include "levels/SelfDespawner.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/math/Quat.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Checks how pooled copies are made, lent out, handed back and finally destroyed with their
// pooler. A copy moves between two lists of its pool: free copies are inactive under the pool's
// container, and a spawn moves one to the locked list until it is handed back. The tests reach the
// pooler through the shared ObjectPooler::Instance, so MakePooler has to run before Spawn. Timing
// tests advance the engine in steps of a sixtieth of a second.
constexpr double kFrame = 1.0 / 60;

// A part of a pooled template that starts switched off.
class Glow : public Component {};

class ObjectPoolerTest : public ::testing::Test {
  protected:
    ObjectPoolerTest() {
        engine.templates().Register("Stack", []() -> GameObject& {
            GameObject& stack = GameObject::Create("Stack");
            stack.transform().SetLocalScale(Vector3(0.5f));
            GameObject& bills = GameObject::Create("Bills", &stack.transform());
            bills.transform().SetLocalPosition({0, 0.2f, 0});
            bills.AddComponent<Glow>().SetEnabled(false);
            GameObject::Create("Sparkle", &stack.transform()).SetActive(false);
            return stack;
        });
        engine.templates().Register("Puff", []() -> GameObject& {
            GameObject& puff = GameObject::Create("Puff");
            auto& despawner = puff.AddComponent<SelfDespawner>();
            despawner.selfDespwnTime = 0.5f;
            despawner.pooleableObjectType = PooleableObject::CloudBurst;
            return puff;
        });
    }

    // Only describes a pool. The copies are made later, when the pooler that holds it is set up.
    static Pool MakePool(const char* templateName, int count) {
        Pool pool;
        pool.ObjectTemplate = templateName;
        pool.initialPoolCount = count;
        return pool;
    }

    // The pools are filled in while the build scope is open, so they are in place when the pooler
    // is set up at its end. Both kinds always get a pool, if need be one with no copies.
    ObjectPooler& MakePooler(int stackCount, int puffCount = 0) {
        BuildScope build(engine);
        auto& pooler = engine.CreateGameObject("Pooler").AddComponent<ObjectPooler>();
        pooler.m_PoolableObjectDictionary[PooleableObject::MoneyStack] = MakePool("Stack", stackCount);
        pooler.m_PoolableObjectDictionary[PooleableObject::CloudBurst] = MakePool("Puff", puffCount);
        return pooler;
    }

    // Uses the current Instance, so after a second MakePooler it spawns from the newer one. The
    // result is null for a kind without a pool.
    GameObject* Spawn(PooleableObject kind = PooleableObject::MoneyStack) {
        return ObjectPooler::Instance->SpawnObject(kind, {1, 2, 3}, Quat::Euler(0, 90, 0));
    }

    Engine engine;
};

TEST_F(ObjectPoolerTest, InitialisationMakesInactiveCopiesInAContainerNamedAfterTheKind) {
    ObjectPooler& pooler = MakePooler(2);
    Pool& pool = *pooler.FindPool(PooleableObject::MoneyStack);
    ASSERT_EQ(pool.freeObjects().size(), 2u);
    EXPECT_EQ(pool.container()->gameObject().name(), "MoneyStack");
    EXPECT_EQ(pool.container()->parent(), &pooler.transform());
    for (const auto& copy : pool.freeObjects()) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), pool.container());
    }
    // The puff pool was asked for zero copies, yet it has its container, which later growth needs
    // as a parent.
    EXPECT_EQ(pooler.FindPool(PooleableObject::CloudBurst)->container()->gameObject().name(), "CloudBurst");
}

TEST_F(ObjectPoolerTest, SpawnHandsOutAnActiveCopyAtThePlacementAndLocksIt) {
    MakePooler(1);
    GameObject* stack = Spawn();
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(stack->activeInHierarchy());
    const Vector3 position = stack->transform().position();
    EXPECT_NEAR(position.x, 1, 1e-5f);
    EXPECT_NEAR(position.z, 3, 1e-5f);
    EXPECT_NEAR(Quat::Angle(stack->transform().rotation(), Quat::Euler(0, 90, 0)), 0, 0.01f);
    Pool& pool = *ObjectPooler::Instance->FindPool(PooleableObject::MoneyStack);
    // The only copy has moved from the free list to the locked list; it must not be in both, or it
    // could be lent out twice.
    EXPECT_TRUE(pool.freeObjects().empty());
    ASSERT_EQ(pool.lockedObjects().size(), 1u);
    EXPECT_EQ(pool.lockedObjects()[0].Get(), stack);
}

TEST_F(ObjectPoolerTest, AnEmptyPoolGrowsAndReusesTheCopyReturnedFirst) {
    MakePooler(2);
    GameObject* a = Spawn();
    GameObject* b = Spawn();
    GameObject* c = Spawn();  // the pool of two runs dry and makes a third
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    Pool& pool = *ObjectPooler::Instance->FindPool(PooleableObject::MoneyStack);
    // A copy made by growth is placed under the same container as those made at the start.
    EXPECT_EQ(c->transform().parent(), pool.container());

    GameObject& player = engine.CreateGameObject("Player");
    b->transform().SetParent(&player.transform());  // users re-parent spawned objects
    // The order of return is b, c, a, so the spawns below must give b and then c. Taking the
    // latest return first would give a.
    ObjectPooler::Instance->DeSpawnObject(PooleableObject::MoneyStack, *b);
    ObjectPooler::Instance->DeSpawnObject(PooleableObject::MoneyStack, *c);
    ObjectPooler::Instance->DeSpawnObject(PooleableObject::MoneyStack, *a);
    // The pool keeps the third copy it made and does not shrink back to two.
    ASSERT_EQ(pool.freeObjects().size(), 3u);
    EXPECT_EQ(b->transform().parent(), pool.container());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(Spawn(), b);
    EXPECT_EQ(Spawn(), c);
}

// Users shrink, turn, re-parent and switch parts of what they spawn; the next user gets a copy as made.
TEST_F(ObjectPoolerTest, ACopyHandedOutAgainLooksAsThePoolMadeIt) {
    MakePooler(1);
    GameObject* stack = Spawn();
    ASSERT_NE(stack, nullptr);
    Transform& bills = *stack->transform().Find("Bills");
    GameObject& sparkle = stack->transform().Find("Sparkle")->gameObject();
    GameObject& player = engine.CreateGameObject("Player");
    stack->transform().SetLocalScale(Vector3(0.0f));
    bills.SetParent(&player.transform());
    bills.SetLocalPositionAndRotation({3, 3, 3}, Quat::Euler(0, 0, 90));
    bills.gameObject().GetComponent<Glow>()->SetEnabled(true);
    sparkle.SetActive(true);
    Tweens::DOScale(stack->transform(), 2.0f, 1.0f);  // still running when the stack goes back
    engine.Step(kFrame);
    ObjectPooler::Instance->DeSpawnObject(PooleableObject::MoneyStack, *stack);

    ASSERT_EQ(Spawn(), stack);
    engine.Step(kFrame);
    EXPECT_EQ(stack->transform().localScale(), Vector3(0.5f));
    EXPECT_EQ(bills.parent(), &stack->transform());
    EXPECT_EQ(bills.GetSiblingIndex(), 0);
    EXPECT_EQ(bills.localPosition(), Vector3(0, 0.2f, 0));
    EXPECT_EQ(bills.localRotation(), Quat::Identity());
    EXPECT_FALSE(bills.gameObject().GetComponent<Glow>()->enabled());
    EXPECT_FALSE(sparkle.activeSelf());
    EXPECT_EQ(player.transform().childCount(), 0);
}

TEST_F(ObjectPoolerTest, APoolOfZeroMakesItsFirstCopyOnTheFirstSpawn) {
    // A count of zero is valid and merely postpones the first copy until it is needed.
    MakePooler(0);
    Pool& pool = *ObjectPooler::Instance->FindPool(PooleableObject::MoneyStack);
    EXPECT_EQ(pool.container()->childCount(), 0);
    ASSERT_NE(Spawn(), nullptr);
    EXPECT_EQ(pool.container()->childCount(), 1);
}

TEST_F(ObjectPoolerTest, HandingBackTwiceOrAForeignObjectLogsAndLeavesThePoolUnchanged) {
    MakePooler(1);
    GameObject* stack = Spawn();
    Pool& pool = *ObjectPooler::Instance->FindPool(PooleableObject::MoneyStack);
    LogCapture logs;
    ObjectPooler::Instance->DeSpawnObject(PooleableObject::MoneyStack, *stack);
    ObjectPooler::Instance->DeSpawnObject(PooleableObject::MoneyStack, *stack);
    GameObject& stranger = engine.CreateGameObject("Stranger");
    ObjectPooler::Instance->DeSpawnObject(PooleableObject::MoneyStack, stranger);
    // The first return is correct and logs nothing; the repeated one and the stranger log one
    // error each, which makes two.
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Error), 2);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Despawnable object not found in locked objects"));
    EXPECT_EQ(pool.freeObjects().size(), 1u);
    // The stranger must stay active, so ownership has to be checked before the object is switched
    // off.
    EXPECT_TRUE(stranger.activeSelf());
}

TEST_F(ObjectPoolerTest, AKindWithoutAPoolIsLoggedAndGivesNothing) {
    MakePooler(1);
    LogCapture logs;
    // MakePooler sets up only MoneyStack and CloudBurst, so Heart has no pool to grow and the
    // caller gets null.
    EXPECT_EQ(ObjectPooler::Instance->SpawnObject(PooleableObject::Heart, {}, Quat::Identity()), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "no pool for kind Heart"));
}

TEST_F(ObjectPoolerTest, ASelfDespawnerReturnsAfterItsTimeAndAnEarlyReturnKeepsTheElapsedPart) {
    MakePooler(0, 1);
    GameObject* puff = Spawn(PooleableObject::CloudBurst);
    ASSERT_NE(puff, nullptr);
    for (int i = 0; i < 12; ++i) engine.Step(kFrame);  // 0.2 s of its 0.5 s
    ObjectPooler::Instance->DeSpawnObject(PooleableObject::CloudBurst, *puff);
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);  // inactive: the timer stands still
    // Twelve frames make 0.2 s. The tolerance of 0.02 s allows for a difference of one frame,
    // about 0.017 s.
    EXPECT_NEAR(puff->GetComponent<SelfDespawner>()->timer, 0.2f, 0.02f);

    EXPECT_EQ(Spawn(PooleableObject::CloudBurst), puff);
    // Seventeen more frames bring the timer to about 0.483 s, just under the limit, so the puff
    // must still be active here.
    for (int i = 0; i < 17; ++i) engine.Step(kFrame);
    EXPECT_TRUE(puff->activeSelf());
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);  // 0.2 + 0.333 s passes the 0.5 s lifetime
    EXPECT_FALSE(puff->activeSelf());
    // Running out sets the timer back to zero, so the next use gets the full lifetime, unlike the
    // early return above, which kept 0.2 s.
    EXPECT_FLOAT_EQ(puff->GetComponent<SelfDespawner>()->timer, 0.0f);
    EXPECT_EQ(ObjectPooler::Instance->FindPool(PooleableObject::CloudBurst)->freeObjects().size(), 1u);
}

TEST_F(ObjectPoolerTest, ANewerPoolerReplacesTheOlderWithItsCopiesAndIsNotKeptAcrossLoads) {
    ObjectPooler& first = MakePooler(2);
    // Refs turn false once their object is destroyed. The plain reference first must not be used
    // after the step below.
    const Ref<GameObject> firstObject(&first.gameObject());
    const Ref<GameObject> oldCopy = first.FindPool(PooleableObject::MoneyStack)->freeObjects()[0];
    ObjectPooler& second = MakePooler(1);
    // The newer pooler takes over Instance at once, before any frame has run, while the older one
    // is checked only after a step.
    EXPECT_EQ(ObjectPooler::Instance, &second);
    engine.Step(kFrame);
    EXPECT_FALSE(firstObject);
    EXPECT_FALSE(oldCopy);

    engine.scenes().RegisterScene("Next", [] {});
    engine.scenes().LoadScene("Next");
    engine.Step(kFrame);
    // Instance must be null after the scene change and not point to the destroyed pooler, so code
    // in the new scene needs a pooler of its own.
    EXPECT_EQ(ObjectPooler::Instance, nullptr);
}

}  // namespace
}  // namespace pelmora
