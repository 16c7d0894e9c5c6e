// Posing a model instance: what a pose writes into the nodes, and which writes leave a node's cached world
// placement alone.
#include "platform/model/ModelInstance.h"

#include "TestFrames.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"
#include "platform/model/GltfFixtures.h"
#include "platform/model/GltfLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace pelmora {
namespace {

class ModelInstancePose : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string text = test::HierarchyFixture().Text();
        auto loaded =
            GltfLoader::LoadBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, "Girl");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        instance_ = &ModelInstance::Instantiate(loaded.value());
        for (int i = 0; i < static_cast<int>(loaded.value()->nodes().size()); ++i) {
            pose_.push_back(loaded.value()->nodes()[static_cast<size_t>(i)].pose);
        }
    }

    Engine engine_;
    ModelInstance* instance_ = nullptr;
    std::vector<NodePose> pose_;
};

TEST_F(ModelInstancePose, ATurnOnlyNodeTakesTheRotationAndKeepsItsPositionAndScale) {
    Transform& head = *instance_->FindNode("Head");
    head.SetLocalPosition(Vector3(0, 7, 0));
    const Quaternion turn = Quat::Euler(0, 90, 0);
    pose_[2].rotation = turn;
    pose_[2].position = Vector3(5, 5, 5);
    pose_[2].scale = Vector3(3);
    pose_[1].position = Vector3(0, 4, 0);
    // Indices outside the pose are skipped.
    const std::vector<ModelInstance::PosedNode> nodes{{2, true}, {1, false}, {-1, false}, {9, true}};
    instance_->ApplyPose(pose_, nodes);

    EXPECT_EQ(head.localPosition(), Vector3(0, 7, 0));
    EXPECT_EQ(head.localScale(), Vector3(2));
    EXPECT_EQ(head.localRotation(), turn);
    EXPECT_EQ(instance_->FindNode("Spine")->localPosition(), Vector3(0, 4, 0));
    // The world placement follows both writes.
    const Vector3 expected = Vector3(0, 1 + 4 + 7, 0);
    EXPECT_NEAR(glm::length(head.position() - expected), 0.0f, 1e-5f);
}

// Equal in value is equal, as == has it: -0 matches 0 and keeps the node's cached world placement, a NaN
// never matches and is written again each time.
TEST_F(ModelInstancePose, OnlyAPoseThatDiffersInValueIsWritten) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(NodePose&)> change;
        bool rotationOnly;
        bool written;
        bool writtenAgain;
    };
    const Case cases[] = {
        {"the same pose", [](NodePose&) {}, false, false, false},
        {"negative zeros",
         [](NodePose& p) {
             p.position.x = -p.position.x;
             p.rotation.y = -p.rotation.y;
         },
         false, false, false},
        {"negative zero turn", [](NodePose& p) { p.rotation.z = -p.rotation.z; }, true, false, false},
        {"a moved scale", [](NodePose& p) { p.scale.z = 2.5f; }, false, true, false},
        {"a scale on a turn-only node", [](NodePose& p) { p.scale.z = 2.5f; }, true, false, false},
        {"a turned rotation", [](NodePose& p) { p.rotation = Quat::Euler(10, 0, 0); }, true, true, false},
        {"a NaN position", [=](NodePose& p) { p.position.y = nan; }, false, true, true},
        {"a NaN rotation", [=](NodePose& p) { p.rotation.w = nan; }, true, true, true},
    };
    Transform& spine = *instance_->FindNode("Spine");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NodePose> pose = pose_;
        c.change(pose[1]);
        const std::vector<ModelInstance::PosedNode> nodes{{1, c.rotationOnly}};
        instance_->ApplyPose(pose_, nodes);  // back to the bind placement
        const unsigned bind = spine.worldVersion();
        instance_->ApplyPose(pose, nodes);
        const unsigned posed = spine.worldVersion();
        instance_->ApplyPose(pose, nodes);
        EXPECT_EQ(posed != bind, c.written);
        EXPECT_EQ(spine.worldVersion() != posed, c.writtenAgain);
        EXPECT_EQ(std::signbit(spine.localPosition().x), std::signbit(pose_[1].position.x))
            << "a value-equal pose keeps the stored one";
    }
}

}  // namespace
}  // namespace pelmora
