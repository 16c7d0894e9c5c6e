// The man on the road: his template, the numbers the level gives the placed men, and the state fields.
#include "GameTestScene.h"

#include "content/ContentLayers.h"
#include "content/ManContent.h"
#include "platform/math/Quat.h"
#include "levels/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "powers/AnimationController.h"
#include "powers/KissableDudeController.h"
#include "platform/physics/CapsuleCollider.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace pelmora {
namespace {

TEST(ManContent, TheTemplateCarriesTheSearchedColliderOnItsRootAHeadAndHiddenEyes) {
    GameTestScene scene;
    scene.StartToMenu();
    GameObject* man = scene.engine.templates().Instantiate(std::string(ManContent::kTemplate), Vector3(0.0f),
                                                           Quat::Identity());
    ASSERT_NE(man, nullptr);
    EXPECT_EQ(man->layer(), ContentLayers::Man);
    EXPECT_NE(man->GetComponent<CapsuleCollider>(), nullptr);
    EXPECT_NE(man->GetComponentInChildren<Animator>(), nullptr);
    ASSERT_NE(ManContent::Head(*man), nullptr);
    EXPECT_GT(ManContent::Head(*man)->position().y, 1.2f);  // up where a heart aims, not at his feet
    GameObject* eyes = ManContent::InLoveEyes(*man);
    ASSERT_NE(eyes, nullptr);
    EXPECT_FALSE(eyes->activeInHierarchy());
    auto* dude = man->GetComponent<KissableDudeController>();
    ASSERT_NE(dude, nullptr);
    EXPECT_TRUE(dude->animationController);
    EXPECT_EQ(dude->inLoveEyes.Get(), eyes);
    EXPECT_EQ(dude->deathAnimationCount, 2);
    EXPECT_GE(dude->moneyStackAmount, 1);
}

TEST(ManContent, TheLevelsMenAreNumberedFaceTheRunnerAndTheStateCountsThoseHit) {
    GameTestScene scene;
    scene.StartToMenu();
    nlohmann::json state = scene.report.Collect();
    EXPECT_EQ(state["menHit"], 0);
    EXPECT_EQ(state["menFollowing"], 0);
    EXPECT_EQ(state["dollarsInFlight"], 0);
    // Level 1 has men: the left and right copies of the first one are "0" and "1".
    for (const char* name : {"0", "1"}) {
        GameObject* man = GameObject::Find(name);
        ASSERT_NE(man, nullptr) << name;
        EXPECT_EQ(man->layer(), ContentLayers::Man);
        // She runs towards +z and meets their fronts, the model's +z.
        EXPECT_LT(man->transform().forward().z, -0.99f) << name;
    }
    // A power turns off the collider of the man it hits.
    GameObject::Find("0")->GetComponent<CapsuleCollider>()->SetEnabled(false);
    EXPECT_EQ(scene.report.Collect()["menHit"], 1);
}

// The flight shrinks each stack to nothing; once the pool has gone round, later payouts must still show.
TEST(ManContent, HisDollarsStayVisibleAfterThePoolHasGoneRound) {
    GameTestScene scene;
    scene.StartToMenu();
    auto* dude = GameObject::Find("0")->GetComponent<KissableDudeController>();
    ASSERT_NE(dude, nullptr);
    std::set<Transform*> seen;
    bool reused = false;
    for (int payout = 0; payout < 40 && !reused; ++payout) {
        dude->GetKilledByWarrior();
        scene.Step();
        for (Transform* stack : dude->transforms) {
            ASSERT_NE(stack, nullptr);
            reused = reused || !seen.insert(stack).second;
            EXPECT_EQ(stack->localScale(), Vector3(1.0f)) << "payout " << payout;
        }
        scene.StepSeconds(1.2);  // the flight is over and the stacks are back in the pool
    }
    EXPECT_TRUE(reused);
}

TEST(ManContent, EveryHitEffectKindSpawnsAVisibleBurst) {
    GameTestScene scene;
    scene.StartToMenu();
    auto poolers = scene.engine.FindObjectsOfType<ObjectPooler>();
    ASSERT_EQ(poolers.size(), 1u);
    int effects = 0;
    for (int i = 0; i < kPooleableObjectCount; ++i) {
        const auto kind = static_cast<PooleableObject>(i);
        if (PooleableObjectName(kind).find("Explosion") == std::string_view::npos) continue;
        GameObject* effect = poolers[0]->SpawnObject(kind, Vector3(0.0f), Quat::Identity());
        ASSERT_NE(effect, nullptr) << PooleableObjectName(kind);
        EXPECT_NE(effect->GetComponent<ParticleSystem>(), nullptr) << PooleableObjectName(kind);
        ++effects;
    }
    EXPECT_EQ(effects, 16);
}

}  // namespace
}  // namespace pelmora
