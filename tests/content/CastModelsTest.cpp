// The shipped greybox cast (data/Models): every file loads through the engine and carries the nodes,
// meshes, bones and clips the game finds by name, and the clips show the poses they are named for.
#include "TestFrames.h"
#include "age/TransformationSteps.h"
#include "flow/GirlType.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pelmora {
namespace {

const std::vector<std::string> kBones = {
    "Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperArm",
    "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
    "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};
const char* const kParents[] = {"",
                                "Hips",
                                "Spine",
                                "Chest",
                                "Neck",
                                "Chest",
                                "LeftUpperArm",
                                "LeftLowerArm",
                                "Chest",
                                "RightUpperArm",
                                "RightLowerArm",
                                "Hips",
                                "LeftUpperLeg",
                                "LeftLowerLeg",
                                "Hips",
                                "RightUpperLeg",
                                "RightLowerLeg"};
const char* const kWeapons[] = {"Sword",  "GreatSword", "Spear", "Bow",       "Arrow",
                                "Pistol", "HeavyGun",   "Staff", "Microphone"};
const char* const kAttacks[] = {"Sword",    "GreatSword",    "Spear", "Arrow", "SinglePistol", "DoublePistol",
                                "HeavyGun", "TwoHandedLong", "Slap",  "Sing",  "Punch"};

struct ClipExpectation {
    const char* name;
    float seconds;  // within 0.3 s, or exactly for attacks
    bool loops;
};

std::string ParentName(const Model& model, int node) {
    const int parent = model.nodes()[static_cast<size_t>(node)].parent;
    return parent < 0 ? "" : model.nodes()[static_cast<size_t>(parent)].name;
}

void ExpectSkeleton(const Model& model) {
    for (size_t b = 0; b < kBones.size(); ++b) {
        const int node = model.FindNode(kBones[b]);
        ASSERT_GE(node, 0) << model.name() << " lacks " << kBones[b];
        EXPECT_EQ(ParentName(model, node), kParents[b]) << model.name() << ": " << kBones[b];
    }
}

/// The node carries a mesh of that name skinned to the whole skeleton, every vertex weighted.
void ExpectSkinnedMesh(const Model& model, const std::string& node, const std::string& mesh) {
    const int index = model.FindNode(node);
    ASSERT_GE(index, 0) << model.name() << " lacks " << node;
    const ModelNode& found = model.nodes()[static_cast<size_t>(index)];
    ASSERT_GE(found.mesh, 0) << node;
    ASSERT_GE(found.skin, 0) << node;
    EXPECT_EQ(model.meshes()[static_cast<size_t>(found.mesh)].name, mesh);
    std::vector<std::string> joints;
    for (int joint : model.skins()[static_cast<size_t>(found.skin)].joints) {
        joints.push_back(model.nodes()[static_cast<size_t>(joint)].name);
    }
    EXPECT_EQ(joints, kBones) << node;
    for (const ModelSubmesh& submesh : model.meshes()[static_cast<size_t>(found.mesh)].submeshes) {
        EXPECT_EQ(submesh.weights.size(), submesh.positions.size()) << node << " " << submesh.materialName;
    }
}

/// Loops end where they start, so the cycle has no jump.
void ExpectClip(const Model& model, const ClipExpectation& expected) {
    const AnimationClip* clip = model.FindClip(expected.name);
    ASSERT_NE(clip, nullptr) << model.name() << " lacks the clip " << expected.name;
    EXPECT_NEAR(clip->duration(), expected.seconds, 0.3f) << expected.name;
    if (!expected.loops) return;
    for (const ClipChannel& channel : clip->channels()) {
        const Vector4 start = AnimationClip::SampleChannel(channel, 0.0f);
        const Vector4 end = AnimationClip::SampleChannel(channel, clip->duration());
        // q and -q are the same turn
        EXPECT_LT(std::min(glm::distance(start, end), glm::distance(start, -end)), 1e-3f) << expected.name;
    }
}

TEST(CastModels, EveryShippedFileHasTheNamesTheGameFindsItsPartsBy) {
    const std::vector<ClipExpectation> girlClips = {{"Idle", 2, true},
                                                    {"Run", 0.7f, true},
                                                    {"Dance0", 2, true},
                                                    {"Dance1", 2, true},
                                                    {"Dance2", 2, true},
                                                    {"Transform", 1.2f, false},
                                                    {"StartTransform", 1, false},
                                                    {"Kiss", 0.8f, false},
                                                    {"Jump", 0.8f, false},
                                                    {"Lean", 1, false},
                                                    {"Pose", 1.5f, false},
                                                    {"GameEnd", 1, false},
                                                    {"Win", 1.2f, true},
                                                    {"KissMan", 1.2f, false}};
    const std::vector<ClipExpectation> manClips = {{"Walk", 1, true},
                                                   {"Crawl", 1.2f, true},
                                                   {"InLove", 1.5f, true},
                                                   {"Death0", 1.2f, false},
                                                   {"Death1", 1.2f, false}};
    auto girl = Models::Load("Models/Humanoid");
    ASSERT_TRUE(girl);
    ExpectSkeleton(*girl);
    ExpectSkinnedMesh(*girl, "Body", "Body");
    EXPECT_EQ(ParentName(*girl, girl->FindNode("RightHandGrip")), "RightHand");
    EXPECT_EQ(ParentName(*girl, girl->FindNode("LeftHandGrip")), "LeftHand");
    for (const ClipExpectation& clip : girlClips) ExpectClip(*girl, clip);
    for (const char* attack : kAttacks) {
        ExpectClip(*girl, {attack, 0.8f, true});  // from the run stance back to it
        EXPECT_FLOAT_EQ(girl->FindClip(attack)->duration(), 0.8f) << attack;
    }

    auto man = Models::Load("Models/Man");
    ASSERT_TRUE(man);
    ExpectSkeleton(*man);
    ExpectSkinnedMesh(*man, "Body", "Body");
    const int eyes = man->FindNode("InLoveEyes");
    ASSERT_GE(eyes, 0);
    EXPECT_EQ(ParentName(*man, eyes), "Head");
    EXPECT_GE(man->nodes()[static_cast<size_t>(eyes)].mesh, 0);
    for (const ClipExpectation& clip : manClips) ExpectClip(*man, clip);

    for (GirlType girlType : kAllGirlTypes) {
        const std::string type(GirlTypeName(girlType));
        auto outfit = Models::Load("Models/Outfits/" + type);
        ASSERT_TRUE(outfit) << type;
        ExpectSkeleton(*outfit);
        const int root = outfit->FindNode(type + "Outfit");
        ASSERT_GE(root, 0) << type;
        const std::vector<int>& steps = outfit->nodes()[static_cast<size_t>(root)].children;
        ASSERT_EQ(steps.size(), static_cast<size_t>(kTransformationStepCount)) << type;
        for (size_t step = 0; step < steps.size(); ++step) {
            const std::string name = "Step" + std::to_string(step);
            EXPECT_EQ(outfit->nodes()[static_cast<size_t>(steps[step])].name, name) << type;
            // Skinned meshes sit at the root, where readers of the format expect them.
            ExpectSkinnedMesh(*outfit, type + name, type + name);
            EXPECT_LT(outfit->nodes()[static_cast<size_t>(outfit->FindNode(type + name))].parent, 0) << type;
        }
    }

    for (const std::string weapon : kWeapons) {
        auto model = Models::Load("Models/Weapons/" + weapon);
        ASSERT_TRUE(model) << weapon;
        ASSERT_FALSE(model->nodes().empty());
        EXPECT_EQ(model->nodes()[0].name, weapon);
        EXPECT_GE(model->nodes()[0].mesh, 0) << weapon;
    }
}

// Bones of her legs that a step mesh's vertices follow with some weight.
int LegVertices(const Model& outfit, const std::string& meshName) {
    int legs = 0;
    for (const ModelNode& node : outfit.nodes()) {
        if (node.mesh < 0 || outfit.meshes()[static_cast<size_t>(node.mesh)].name != meshName) continue;
        const ModelSkin& skin = outfit.skins()[static_cast<size_t>(node.skin)];
        for (const ModelSubmesh& sub : outfit.meshes()[static_cast<size_t>(node.mesh)].submeshes) {
            for (size_t v = 0; v < sub.joints.size(); ++v) {
                for (int k = 0; k < 4; ++k) {
                    const int joint = skin.joints[sub.joints[v][static_cast<size_t>(k)]];
                    const std::string& bone = outfit.nodes()[static_cast<size_t>(joint)].name;
                    if (sub.weights[v][k] > 0 && bone.find("Leg") != std::string::npos) ++legs;
                    if (sub.weights[v][k] > 0 && bone.find("Foot") != std::string::npos) ++legs;
                }
            }
        }
    }
    return legs;
}

// A floor-length skirt follows her hips: legs inside it stride out through the cloth when she runs.
TEST(CastModels, NothingOfHerLegsIsInsideAFloorLengthSkirt) {
    const std::vector<std::pair<std::string, std::vector<int>>> longSkirts = {
        {"Princess", {4, 5, 6, 7, 8, 9, 10, 11}},
        {"Witch", {4, 5, 7, 8, 9, 10, 11}},
        {"HighFashion", {5, 7, 9, 10, 11}},
        {"Bride", {5, 6, 7, 8, 9, 10, 11}}};
    for (const auto& [type, steps] : longSkirts) {
        auto outfit = Models::Load("Models/Outfits/" + type);
        ASSERT_TRUE(outfit) << type;
        for (int step : steps) {
            EXPECT_EQ(LegVertices(*outfit, type + "Step" + std::to_string(step)), 0) << type << " " << step;
        }
        EXPECT_GT(LegVertices(*outfit, type + "Step0"), 0) << "the test reads the legs of " << type;
    }
}

/// The girl or the man posed by a clip at a time, read through the engine's own objects.
class Posed {
  public:
    Posed(const char* path, const char* clip, float time) : model_(Models::Load(path)) {
        instance_ = &ModelInstance::Instantiate(model_);
        const AnimationClip* found = model_->FindClip(clip);
        EXPECT_NE(found, nullptr) << clip;
        if (found) instance_->SampleClip(*found, time);
    }
    Vector3 At(const char* node) const { return instance_->FindNode(node)->position(); }
    Vector3 Forward(const char* node) const { return instance_->FindNode(node)->forward(); }

  private:
    std::shared_ptr<const Model> model_;
    ModelInstance* instance_ = nullptr;
};

TEST(CastModels, ClipsShowThePosesAPlayerRecognises) {
    Engine engine;
    {  // a sword swing raises the right hand over the head, then cuts down in front
        const Posed raised("Models/Humanoid", "Sword", 0.2f);
        EXPECT_GT(raised.At("RightHand").y, raised.At("Head").y + 0.2f);
        const Posed cut("Models/Humanoid", "Sword", 0.4f);
        EXPECT_GT(cut.At("RightHand").z, cut.At("Chest").z + 0.35f);
        EXPECT_LT(cut.At("RightHand").y, cut.At("Head").y);
    }
    {  // the punch and the pistol put the right hand straight out at the blow, at half the clip
        for (const char* clip : {"Punch", "SinglePistol", "Spear"}) {
            const Posed blow("Models/Humanoid", clip, 0.4f);
            EXPECT_GT(blow.At("RightHand").z - blow.At("RightUpperArm").z, 0.4f) << clip;
            EXPECT_NEAR(blow.At("RightHand").y, blow.At("RightUpperArm").y, 0.2f) << clip;
        }
    }
    {  // held weapons point where the hand does: the pistol forward at the shot, the bow at the draw
        const Posed shot("Models/Humanoid", "SinglePistol", 0.4f);
        EXPECT_GT(shot.Forward("RightHandGrip").z, 0.9f);
        const Posed draw("Models/Humanoid", "Arrow", 0.2f);
        EXPECT_GT(draw.Forward("LeftHandGrip").z, 0.9f);
    }
    {  // drawing the bow: the left hand holds it out in front, the right pulls the string back
        const Posed draw("Models/Humanoid", "Arrow", 0.2f);
        EXPECT_GT(draw.At("LeftHand").z, 0.4f);
        EXPECT_LT(draw.At("RightHand").z, draw.At("LeftHand").z - 0.35f);
    }
    {  // singing: the right hand (the microphone) at the mouth
        const Posed sing("Models/Humanoid", "Sing", 0.2f);
        EXPECT_LT(glm::distance(sing.At("RightHand"), sing.At("Head") + Vector3(0, 0.05f, 0.1f)), 0.16f);
    }
    {  // running: legs and arms swing opposite, and swap half a cycle later
        const Posed left("Models/Humanoid", "Run", 0.0f);
        EXPECT_GT(left.At("LeftFoot").z, left.At("RightFoot").z + 0.2f);
        EXPECT_GT(left.At("RightHand").z, left.At("LeftHand").z + 0.2f);
        const Posed right("Models/Humanoid", "Run", 0.35f);
        EXPECT_GT(right.At("RightFoot").z, right.At("LeftFoot").z + 0.2f);
        EXPECT_GT(right.At("LeftHand").z, right.At("RightHand").z + 0.2f);
    }
    {  // the kiss leans her forward
        const Posed kiss("Models/Humanoid", "KissMan", 0.6f);
        EXPECT_GT(kiss.At("Head").z, 0.1f);
    }
    for (const char* death : {"Death0", "Death1"}) {  // both deaths end lying on the ground
        const Posed dead("Models/Man", death, 1.2f);
        EXPECT_LT(dead.At("Head").y, 0.35f) << death;
        EXPECT_LT(dead.At("Hips").y, 0.3f) << death;
    }
    for (const char* death :
         {"Death0", "Death1"}) {  // the arms swing through his front, never held out level
        for (float time = 0.0f; time <= 1.2f; time += 0.05f) {
            const Posed falling("Models/Man", death, time);
            for (const std::string side : {"Left", "Right"}) {
                const float reach =
                    falling.At((side + "Hand").c_str()).x - falling.At((side + "UpperArm").c_str()).x;
                EXPECT_LT(std::abs(reach), 0.4f) << death << " at " << time << " s, " << side << " hand";
            }
        }
    }
    {  // crawling on all fours
        const Posed crawl("Models/Man", "Crawl", 0.3f);
        EXPECT_LT(crawl.At("Hips").y, 0.6f);
        EXPECT_LT(crawl.At("LeftHand").y, 0.2f);
    }
}

}  // namespace
}  // namespace pelmora
