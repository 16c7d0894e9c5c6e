// The columns on the real player: found from the girl as the men look for them, following her, and gone
// with the level.
#include "content/GameTestScene.h"
#include "flow/GameManager.h"
#include "flow/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "powers/FrontalStackManager.h"
#include "powers/MenStackingManager.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

MenStackingManager* GirlsColumns() {
    GameObject* girl = GameObject::FindWithTag(Tag::PLAYER);
    return girl ? girl->GetComponentInParent<MenStackingManager>() : nullptr;
}

TEST(StackingContent, AManInLoveCrawlsBehindTheRunningGirlOnHerLeftAndTheNextLevelStartsWithEmptyColumns) {
    GameTestScene scene;
    LogCapture logs;  // model files may be absent from this data folder; that is logged
    scene.StartToMenu();
    MenStackingManager* columns = GirlsColumns();
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->FollowingCount(), 0);
    ASSERT_TRUE(columns->GetComponent<FrontalStackManager>());
    EXPECT_TRUE(columns->GetComponent<FrontalStackManager>()->DampObjects().empty());

    GameObject& man = GameObject::Create("7");
    man.transform().SetPosition(Vector3(1.5f, 0.0f, 12.0f));
    columns->AddStackee(man.transform());
    scene.Tap({270.0f, 480.0f});
    scene.StepSeconds(1.0);
    const Transform& girl = GameObject::FindWithTag(Tag::PLAYER)->transform();
    const Vector3 behind = girl.InverseTransformPoint(man.transform().position());
    EXPECT_LT(behind.x, -0.3f);
    EXPECT_LT(behind.z, -1.0f);
    EXPECT_GT(behind.z, -4.0f);
    EXPECT_EQ(columns->FollowingCount(), 1);

    GameManager::Instance->RetryLevel();
    scene.StepSeconds(1.5);
    ASSERT_TRUE(GirlsColumns());
    EXPECT_EQ(GirlsColumns()->FollowingCount(), 0);
}

}  // namespace
}  // namespace pelmora
