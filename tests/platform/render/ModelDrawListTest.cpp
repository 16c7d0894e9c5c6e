// Loaded meshes as a frame draws them: the joint matrices sent to the GPU put every vertex where CPU
// skinning does, on the character's own skeleton and after an outfit is rebound onto another one.
#include "platform/render/ModelDrawList.h"

#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"
#include "platform/model/CpuSkinning.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/ModelMeshRenderer.h"
#include "platform/model/Models.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// What the vertex shader computes from the uploaded matrices.
Vector3 Drawn(const ModelDrawList& list, const ModelDraw& draw, const ModelSubmesh& sub, size_t v) {
    const Vector4 bind(sub.positions[v], 1.0f);
    const Vector4& w = sub.weights[v];
    if (draw.jointCount == 0 || w.x + w.y + w.z + w.w <= 0.0f) return Vector3(draw.model * bind);
    Vector4 world(0.0f);
    for (int k = 0; k < 4; ++k) {
        const int joint = sub.joints[v][static_cast<size_t>(k)];
        const Matrix4x4& m = joint < draw.jointCount
                                 ? list.joints()[static_cast<size_t>(draw.firstJoint + joint)]
                                 : draw.model;
        world += w[k] * (m * bind);
    }
    return Vector3(world);
}

const ModelDraw* DrawOf(const ModelDrawList& list, const std::shared_ptr<const ModelMesh>& mesh) {
    for (const ModelDraw& draw : list.draws()) {
        if (draw.mesh == &mesh) return &draw;
    }
    return nullptr;
}

class ModelDrawListTest : public ::testing::Test {
  protected:
    SkinnedMeshRenderer& BodyOf(ModelInstance& instance) {
        return *instance.FindNode("Body")->gameObject().GetComponent<SkinnedMeshRenderer>();
    }
    // A pose far from the bind pose: the breathing idle, an arm raised, a knee bent.
    ModelInstance& PosedGirl(const Vector3& at) {
        ModelInstance& girl = ModelInstance::Instantiate(model);
        girl.transform().SetPosition(at);
        girl.transform().SetRotation(Quat::Euler(0, 70, 0));
        girl.SampleClip(*model->FindClip("Idle"), 1.0f);
        girl.FindNode("LeftUpperArm")->SetLocalRotation(Quat::Euler(0, 0, -80));
        girl.FindNode("RightLowerLeg")->SetLocalRotation(Quat::Euler(60, 0, 0));
        return girl;
    }
    // Every vertex of the renderer's mesh: drawn as CPU skinning places it.
    void ExpectDrawnLikeCpuSkinning(const SkinnedMeshRenderer& renderer) {
        const ModelDraw* draw = DrawOf(list, renderer.sharedMesh);
        ASSERT_NE(draw, nullptr);
        std::vector<Matrix4x4> joints;
        CpuSkinning::JointMatrices(renderer, joints);
        for (const ModelSubmesh& sub : renderer.sharedMesh->submeshes) {
            for (size_t v = 0; v < sub.positions.size(); ++v) {
                const Vector3 expected =
                    renderer.transform().TransformPoint(CpuSkinning::SkinPosition(sub, v, joints));
                ASSERT_LT(glm::distance(Drawn(list, *draw, sub, v), expected), 1e-4f) << "vertex " << v;
            }
        }
    }

    Engine engine;
    std::shared_ptr<const Model> model = Models::Load("Models/Humanoid");
    ModelDrawList list;
};

TEST_F(ModelDrawListTest, UploadedJointsPutEveryVertexWhereCpuSkinningDoesAtAPose) {
    ASSERT_TRUE(model);
    ModelInstance& girl = PosedGirl({2, 0, 5});
    list.Collect(engine.GetModule<Renderer>());
    ASSERT_EQ(list.draws().size(), 1u);
    EXPECT_EQ(list.draws()[0].jointCount, 17);
    ExpectDrawnLikeCpuSkinning(BodyOf(girl));

    // The pose is real: the raised hand is far from where the bind pose has it.
    const ModelSubmesh& sub = BodyOf(girl).sharedMesh->submeshes[0];
    float moved = 0.0f;
    for (size_t v = 0; v < sub.positions.size(); ++v) {
        const Vector3 bind = BodyOf(girl).transform().TransformPoint(sub.positions[v]);
        moved = std::max(moved, glm::distance(Drawn(list, list.draws()[0], sub, v), bind));
    }
    EXPECT_GT(moved, 0.3f);
}

TEST_F(ModelDrawListTest, ARebindDrawsTheOutfitOnTheOtherSkeletonAndAGapKeepsItsBindPose) {
    ASSERT_TRUE(model);
    ModelInstance& girl = PosedGirl({-1, 0, 3});
    // The outfit is a copy of the body on its own skeleton, which is left in its bind pose and moved
    // away: after the rebind only the girl's bones may move it.
    ModelInstance& outfit = ModelInstance::Instantiate(model, &girl.transform());
    outfit.FindNode("Hips")->SetLocalPosition({3, 0, 0});
    SkinnedMeshRenderer& dress = BodyOf(outfit);
    girl.FindNode("LeftFoot")->gameObject().SetName("LeftBoot");  // no bone of that name: a gap
    EXPECT_EQ(dress.RebindBones(*girl.FindNode("Hips")), 1);
    list.Collect(engine.GetModule<Renderer>());
    ExpectDrawnLikeCpuSkinning(dress);

    // Same mesh, same bones: the outfit covers the body exactly, except where the gap holds it back.
    const ModelDraw* body = DrawOf(list, BodyOf(girl).sharedMesh);
    const ModelDraw* worn = DrawOf(list, dress.sharedMesh);
    ASSERT_TRUE(body && worn);
    const int gap = 13;  // LeftFoot in the skin's joint order
    const ModelSubmesh& sub = dress.sharedMesh->submeshes[0];
    int onGap = 0;
    for (size_t v = 0; v < sub.positions.size(); ++v) {
        float onTheGap = 0.0f;
        for (int k = 0; k < 4; ++k) {
            if (sub.joints[v][static_cast<size_t>(k)] == gap) onTheGap += sub.weights[v][k];
        }
        const Vector3 drawn = Drawn(list, *worn, sub, v);
        if (onTheGap == 0.0f) {
            ASSERT_LT(glm::distance(drawn, Drawn(list, *body, sub, v)), 1e-4f) << "vertex " << v;
        } else if (onTheGap > 0.999f) {
            // Wholly on the gap: the bind position on the outfit's own node.
            ASSERT_LT(glm::distance(drawn, dress.transform().TransformPoint(sub.positions[v])), 1e-4f);
            ++onGap;
        }
    }
    EXPECT_GT(onGap, 0);
}

TEST_F(ModelDrawListTest, DrawsOnlyEnabledRenderersOnActiveObjectsAndStaticMeshesWhereTheirNodeIs) {
    ASSERT_TRUE(model);
    auto mesh = std::shared_ptr<const ModelMesh>(model, &model->meshes()[0]);
    GameObject& prop = GameObject::Create("Prop");
    prop.transform().SetPosition({0, 2, 0});
    ModelMeshRenderer& still = prop.AddComponent<ModelMeshRenderer>(mesh);
    ModelInstance& hidden = ModelInstance::Instantiate(model);
    ModelInstance& disabled = ModelInstance::Instantiate(model);
    GameObject::Create("StandIn").AddComponent<SkinnedMeshRenderer>().mesh = "Girl";  // nothing loaded
    hidden.gameObject().SetActive(false);
    BodyOf(disabled).SetEnabled(false);
    list.Collect(engine.GetModule<Renderer>());
    ASSERT_EQ(list.draws().size(), 1u);
    EXPECT_EQ(list.draws()[0].mesh, &still.sharedMesh);
    EXPECT_EQ(list.draws()[0].jointCount, 0);
    EXPECT_EQ(Vector3(list.draws()[0].model[3]), Vector3(0, 2, 0));
    EXPECT_TRUE(list.joints().empty());

    hidden.gameObject().SetActive(true);
    still.SetEnabled(false);
    list.Collect(engine.GetModule<Renderer>());
    ASSERT_EQ(list.draws().size(), 1u);
    EXPECT_EQ(list.draws()[0].mesh, &BodyOf(hidden).sharedMesh);
    EXPECT_EQ(list.joints().size(), 17u);
}

TEST_F(ModelDrawListTest, ASkinnedMeshWithAMaterialIsTintedByItsAlbedo) {
    ASSERT_TRUE(model);
    SkinnedMeshRenderer& body = BodyOf(ModelInstance::Instantiate(model));
    list.Collect(engine.GetModule<Renderer>());
    ASSERT_EQ(list.draws().size(), 1u);
    EXPECT_EQ(list.draws()[0].tint, Color::White());  // as authored
    body.material = Material::Create("Locked", Color::FromBytes(40, 30, 60));
    list.Collect(engine.GetModule<Renderer>());
    EXPECT_EQ(list.draws()[0].tint, Color::FromBytes(40, 30, 60));
}

}  // namespace
}  // namespace pelmora
