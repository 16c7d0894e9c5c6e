// glTF models through the engine: hierarchies as named objects, submeshes, skinning at a pose, clips
// between keys, shared instances, and files refused with a reason instead of a crash.
#include "platform/model/GltfLoader.h"

#include "TestFrames.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/math/Quat.h"
#include "platform/model/CpuSkinning.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/ModelMeshRenderer.h"
#include "platform/model/Models.h"
#include "platform/storage/Paths.h"
#include "platform/model/GltfFixtures.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace pelmora {
namespace {

using test::GltfBuilder;

// A failed load is reported here with the loader's own reason and comes back as null. EXPECT does
// not end the calling test, so a caller has to assert the model before using it. The bytes are a
// view into text, which must stay alive until LoadBytes returns; a temporary passed as the
// argument does.
std::shared_ptr<const Model> Load(const std::string& text, const std::string& name = "fixture") {
    auto loaded =
        GltfLoader::LoadBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, name);
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return loaded.ok() ? loaded.value() : nullptr;
}

// Compares component by component with an absolute tolerance of 1e-4, since positions that went
// through rotations and parent transforms rarely come out exact.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(GltfLoader, NodesBecomeNamedObjectsUnderTheInstanceRootWithTheFilesXMirrored) {
    Engine engine;
    auto model = Load(test::HierarchyFixture().Text(), "Girl");
    ASSERT_TRUE(model);
    GameObject& holder = GameObject::Create("Holder");
    // The holder is off the origin so that the world positions below also prove the parenting. A
    // node one unit along the game's -x from the holder has to end at x = 10 - 1 = 9.
    holder.transform().SetPosition(Vector3(10, 0, 0));
    ModelInstance& instance = ModelInstance::Instantiate(model, &holder.transform());
    test::StepFrames(engine, 1);

    EXPECT_EQ(instance.gameObject().name(), "Girl");
    Transform* hips = instance.transform().GetChild(0);
    ASSERT_NE(hips, nullptr);
    EXPECT_EQ(hips->gameObject().name(), "Hips");
    // Find walks a path of names down from the instance root while FindNode takes the bare node
    // name. Both must lead to the same Transform.
    EXPECT_EQ(instance.transform().Find("Hips/Spine/Head"), instance.FindNode("Head"));
    ExpectNear(instance.FindNode("Head")->position(), Vector3(10, 2, 0));
    ExpectNear(instance.FindNode("Head")->lossyScale(), Vector3(2));
    // The file's +x is the game's -x, so a right-handed export's right hand stays the character's right.
    ExpectNear(instance.FindNode("HandMarker")->position(), Vector3(9, 1.5f, 0));
    // A name the model lacks gives null, so callers can probe for optional nodes.
    EXPECT_EQ(instance.FindNode("Tail"), nullptr);
}

TEST(GltfLoader, ReadsEveryPrimitiveOfAMeshAsASubmeshWithItsAttributesAndBaseColour) {
    Engine engine;
    auto model = Load(test::PrimitivesFixture().Text());
    ASSERT_TRUE(model);
    ModelInstance& instance = ModelInstance::Instantiate(model);
    auto* renderer = instance.FindNode("Pair")->gameObject().GetComponent<ModelMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The count is asserted, not just expected, because both submeshes are indexed below.
    ASSERT_EQ(renderer->sharedMesh->submeshes.size(), 2u);

    const ModelSubmesh& red = renderer->sharedMesh->submeshes[0];
    EXPECT_EQ(red.materialName, "Red");
    EXPECT_EQ(red.baseColor, (Color{1, 0, 0, 1}));
    ASSERT_EQ(red.positions.size(), 3u);
    // The corner lies at x = -1 because the file's x is mirrored. The normal beside it points
    // along z, which the mirror leaves alone.
    ExpectNear(red.positions[1], Vector3(-1, 0, 0));
    ExpectNear(red.normals[0], Vector3(0, 0, 1));
    EXPECT_EQ(red.uvs[2], Vector2(0, 1));
    EXPECT_EQ(red.colors[1], (Color{0, 1, 0, 1}));  // normalised bytes
    // Mirroring flips the winding, so the corners are swapped to keep faces facing out.
    EXPECT_EQ(red.indices, (std::vector<std::uint32_t>{0, 2, 1}));

    const ModelSubmesh& blue = renderer->sharedMesh->submeshes[1];
    EXPECT_EQ(blue.baseColor, (Color{0, 0, 1, 0.5f}));
    // The order made up for an unindexed primitive is 0, 1, 2, and it goes through the same corner
    // swap as the red one, which gives 0, 2, 1.
    EXPECT_EQ(blue.indices, (std::vector<std::uint32_t>{0, 2, 1}));  // made up for a file without indices
    // Normals missing from the file stay missing: the array is left empty instead of being filled,
    // so code that reads normals has to check for that first.
    EXPECT_TRUE(blue.normals.empty());
}

TEST(GltfLoader, InstancesShareMeshDataButMoveTheirOwnNodes) {
    Engine engine;
    auto model = Load(test::SkinFixture().Text());
    ASSERT_TRUE(model);
    ModelInstance& a = ModelInstance::Instantiate(model);
    ModelInstance& b = ModelInstance::Instantiate(model);
    auto* skinA = a.FindNode("Body")->gameObject().GetComponent<SkinnedMeshRenderer>();
    auto* skinB = b.FindNode("Body")->gameObject().GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(skinA && skinB);
    // Compares the pointers, not the contents: two equal copies of the mesh would fail here.
    EXPECT_EQ(skinA->sharedMesh.get(), skinB->sharedMesh.get());
    EXPECT_EQ(skinA->BoneNames(), (std::vector<std::string>{"Root", "Arm"}));
    // Bones are the Transforms of the skin's own instance. If they were resolved once for the
    // model, both skins would follow the same arm.
    EXPECT_EQ(skinA->bone(1), a.FindNode("Arm"));
    EXPECT_EQ(skinB->bone(1), b.FindNode("Arm"));
    EXPECT_EQ(skinA->rootBone(), a.FindNode("Root"));

    // Only the first instance's arm is moved, to y = 3. The second one must still have the bind
    // placement at y = 1.
    a.FindNode("Arm")->SetLocalPosition(Vector3(0, 3, 0));
    ExpectNear(b.FindNode("Arm")->localPosition(), Vector3(0, 1, 0));
    // Removing an instance leaves the shared data to the others.
    engine.Destroy(a.gameObject());
    // Destroying is deferred to the end of the frame, so a frame has to run before the check says
    // anything about a removed instance. The reference a must not be used from here on.
    test::StepFrames(engine, 1);
    EXPECT_EQ(skinB->sharedMesh->submeshes[0].positions.size(), 3u);
}

TEST(GltfLoader, SkinnedVerticesFollowTheirBonesAtAPoseWhereverTheCharacterStands) {
    Engine engine;
    auto model = Load(test::SkinFixture().Text());
    ASSERT_TRUE(model);
    ModelInstance& instance = ModelInstance::Instantiate(model);
    instance.transform().SetPosition(Vector3(5, 0, 3));  // joint matrices are in the mesh's own space
    auto& skin = *instance.FindNode("Body")->gameObject().GetComponent<SkinnedMeshRenderer>();
    const ModelSubmesh& strip = skin.sharedMesh->submeshes[0];
    std::vector<Matrix4x4> joints;

    CpuSkinning::JointMatrices(skin, joints);
    // In the bind pose a bone's current matrix and its inverse bind matrix cancel out, so skinning
    // has to return the stored positions unchanged. The instance stands at (5, 0, 3), so a world
    // offset leaking into the matrices would show up here.
    for (size_t v = 0; v < 3; ++v)
        ExpectNear(CpuSkinning::SkinPosition(strip, v, joints), strip.positions[v]);

    // The arm pivots at (0, 1, 0). Vertex 1 sits one unit above it, and a quarter turn about z
    // carries that offset from (0, 1, 0) to (-1, 0, 0), so the vertex lands on (-1, 1, 0). Vertex
    // 0 does not follow the arm and keeps its place.
    instance.FindNode("Arm")->SetLocalRotation(Quat::Euler(0, 0, 90));
    // The matrices are a snapshot of the pose, so they have to be computed again after a bone
    // moves; the old ones would still give the bind pose.
    CpuSkinning::JointMatrices(skin, joints);
    ExpectNear(CpuSkinning::SkinPosition(strip, 0, joints), Vector3(0, 0, 0));
    ExpectNear(CpuSkinning::SkinPosition(strip, 1, joints),
               Vector3(-1, 1, 0));  // (0, 2, 0) turned about the arm
    ExpectNear(CpuSkinning::SkinPosition(strip, 2, joints), Vector3(0, 1, 0));  // the pivot stays put

    // Moving the root carries the arm along with its turn, so the vertex keeps (-1, 1) in x and y
    // and only gains 2 in z.
    instance.FindNode("Root")->SetLocalPosition(Vector3(0, 0, 2));
    CpuSkinning::JointMatrices(skin, joints);
    ExpectNear(CpuSkinning::SkinPosition(strip, 1, joints), Vector3(-1, 1, 2));
}

TEST(GltfLoader, ClipsGiveEachInterpolationsValueBetweenKeysAndClampOutsideThem) {
    Engine engine;
    auto model = Load(test::AnimationFixture().Text());
    ASSERT_TRUE(model);
    ModelInstance& instance = ModelInstance::Instantiate(model);
    struct Case {
        const char* clip;
        float time;
        float x;  // game x: the file's x mirrored
    };
    // Step holds the last key it passed, so 1.5 still gives -2, and 9.0 clamps to the final -4.
    // Linear covers two units a second, so 1.75 gives -3.5, and -1.0 clamps to the start. The
    // Cubic rows agree with a Hermite span from 0 to 2 over two seconds that leaves at slope 2 and
    // arrives flat: halfway, 1 from the end values plus 0.5 from the tangent is 1.5, negated by
    // the mirror.
    const Case cases[] = {{"Step", 0.5f, 0.0f},     {"Step", 1.5f, -2.0f},    {"Step", 9.0f, -4.0f},
                          {"Linear", 0.5f, -1.0f},  {"Linear", 1.75f, -3.5f}, {"Linear", -1.0f, 0.0f},
                          {"Cubic", 0.5f, -0.875f}, {"Cubic", 1.0f, -1.5f},   {"Cubic", 2.0f, -2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.time));
        const AnimationClip* clip = model->FindClip(c.clip);
        ASSERT_NE(clip, nullptr);
        // Sampling writes the pose straight to the nodes, so no frame has to run before the
        // position is read.
        instance.SampleClip(*clip, c.time);
        ExpectNear(instance.FindNode("Box")->localPosition(), Vector3(c.x, 0, 0));
    }
    EXPECT_FLOAT_EQ(model->FindClip("Linear")->duration(), 2.0f);

    // A clip that only turns the box puts its position back to the bind placement.
    instance.SampleClip(*model->FindClip("Turn"), 0.5f);
    // The last case above left the box at x = -2, so finding it at (0, 5, 0) shows that sampling
    // resets what the clip does not animate.
    Transform& box = *instance.FindNode("Box");
    ExpectNear(box.localPosition(), Vector3(0, 5, 0));
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), box.localRotation()), 45.0f, 1e-3f);
    // The angle alone has no sign, so the direction is checked too. Mirroring x reverses a turn
    // about y, and 45 degrees takes forward from +z towards -x, with sin 45 = 0.7071 on both axes.
    ExpectNear(box.forward(), Vector3(-0.70710678f, 0, 0.70710678f));
}

/// A valid skinned file, changed by one edit into a file the game must refuse.
struct Refusal {
    const char* what;
    // Receives a freshly parsed document and changes it in place.
    std::function<void(nlohmann::json&)> edit;
    // Only a part of the message is given, so the wording around it may change without touching
    // the case.
    const char* reason;
};

TEST(GltfLoader, RefusesBrokenOrUnsupportedFilesWithAReasonInsteadOfCrashing) {
    const Refusal cases[] = {
        {"an index beyond the vertices", [](auto& d) { d["meshes"][0]["primitives"][0]["indices"] = 5; },
         "index 7 beyond its 3 vertices"},
        {"an accessor that does not exist", [](auto& d) { d["meshes"][0]["primitives"][0]["indices"] = 42; },
         "accessor out of bounds"},
        {"an accessor longer than its view", [](auto& d) { d["accessors"][0]["count"] = 1000000; },
         "reads past the end of its buffer view"},
        {"a view longer than its buffer", [](auto& d) { d["bufferViews"][0]["byteLength"] = 1 << 30; },
         "past the end of its buffer"},
        {"a joint the skin lacks", [](auto& d) { d["skins"][0]["joints"] = {1}; },
         "uses joint 1 but skin 0 has only 1 joints"},
        {"a joint node that does not exist",
         [](auto& d) {
             d["skins"][0]["joints"] = {1, 9};
         },
         "skin 0 joint node 9 does not exist"},
        {"a joint node of -1",
         [](auto& d) {
             d["skins"][0]["joints"] = {1, -1};
         },
         "skin 0 joint node -1 does not exist"},
        {"many meshes reading one accessor",
         [](auto& d) {
             for (int i = 0; i < 2000; ++i) d["meshes"].push_back(d["meshes"][0]);
         },
         "more than a model of its size can hold"},
        {"a node with two parents", [](auto& d) { d["nodes"][0]["children"] = {2}; },
         "node 2 has more than one parent"},
        {"a cycle without a root",
         [](auto& d) {
             d["nodes"][0]["children"] = {1};
             d["nodes"][1]["children"] = {0};
             d.erase("scenes");
         },
         "own ancestors"},
        {"a required extension", [](auto& d) { d["extensionsRequired"] = {"KHR_draco_mesh_compression"}; },
         "needs the extension(s) KHR_draco_mesh_compression"},
        {"points instead of triangles", [](auto& d) { d["meshes"][0]["primitives"][0]["mode"] = 0; },
         "mesh 0 primitive 0 draws points; only triangle lists are supported"},
        {"morph targets",
         [](auto& d) {
             d["meshes"][0]["primitives"][0]["targets"] = {{{"POSITION", 0}}};
         },
         "morph targets"},
        {"joints without weights",
         [](auto& d) { d["meshes"][0]["primitives"][0]["attributes"].erase("WEIGHTS_0"); },
         "joints without weights"},
        {"a wrongly typed attribute",
         [](auto& d) { d["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 1; },
         "POSITION (accessor 1) has an element or component type that does not fit its use"},
        {"animated morph weights",
         [](auto& d) {
             d["animations"] = {
                 {{"channels", {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "weights"}}}}}},
                  {"samplers", {{{"input", 3}, {"output", 3}}}}}};
         },
         "only translation, rotation and scale are supported"},
        {"keys with too few values",
         [](auto& d) {
             d["animations"] = {
                 {{"channels", {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "translation"}}}}}},
                  {"samplers", {{{"input", 2}, {"output", 0}, {"interpolation", "CUBICSPLINE"}}}}}};
         },
         "key times"},
        {"an external buffer in a file read from memory", [](auto& d) { d["buffers"][0]["uri"] = "Man.bin"; },
         "external file"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        GltfBuilder builder = test::SkinFixture();
        nlohmann::json doc = nlohmann::json::parse(builder.Text());
        c.edit(doc);
        const std::string text = doc.dump();
        LogCapture log;
        auto loaded =
            GltfLoader::LoadBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, "Man");
        ASSERT_FALSE(loaded.ok());
        EXPECT_NE(loaded.error().find(c.reason), std::string::npos) << loaded.error();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "model \"Man\" refused"));
    }
}

TEST(GltfLoader, RefusesMalformedAndTruncatedFilesAndReadsTheWholeBinaryForm) {
    const std::vector<std::uint8_t> glb = test::SkinFixture().Binary();
    // The undamaged bytes load, so the refusals below come from the damage and not from the
    // fixture.
    ASSERT_TRUE(GltfLoader::LoadBytes(glb, "glb").ok());
    const std::string malformed = "{\"asset\": {\"version\": \"2.0\"}, \"nodes\": [";
    // An empty input, JSON that stops inside an array, half a binary file, and its first 16 bytes.
    // The last cut falls after the 12-byte header and inside the 8-byte header of the first chunk,
    // so the chunk's length is there but its type is not.
    const std::vector<std::vector<std::uint8_t>> broken = {
        {},
        std::vector<std::uint8_t>(malformed.begin(), malformed.end()),
        std::vector<std::uint8_t>(glb.begin(), glb.begin() + static_cast<long>(glb.size() / 2)),
        std::vector<std::uint8_t>(glb.begin(), glb.begin() + 16)};
    for (const auto& bytes : broken) {
        LogCapture log;
        auto loaded = GltfLoader::LoadBytes(bytes, "broken");
        EXPECT_FALSE(loaded.ok());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "model \"broken\" refused"));
    }
}

TEST(GltfLoader, ModelResourcesLoadOnceAndReadExternalBuffersOnlyBesideTheFile) {
    TempFolder data;
    // The data path is shared by the whole process, so the old one is kept and put back at the end
    // for the tests that load shipped models.
    const std::filesystem::path shipped = Paths::dataPath();
    Paths::SetDataPath(data.path());
    // A .gltf with its buffer in a .bin beside it, as exporters write them.
    const GltfBuilder builder = test::SkinFixture();
    const std::string bytes(builder.Buffer().begin(), builder.Buffer().end());
    nlohmann::json doc = nlohmann::json::parse(builder.Text());
    doc["buffers"][0]["uri"] = "Man.bin";
    data.Write("Models/Man.gltf", doc.dump());
    data.Write("Models/Man.bin", bytes);
    // A modded file must not read what lies outside its folder, even when the file is there.
    doc["buffers"][0]["uri"] = "../secret.bin";
    data.Write("Models/Thief.gltf", doc.dump());
    // The same bytes as the accepted Man.bin, so only the place of the file can be the reason for
    // the refusal.
    data.Write("secret.bin", bytes);

    // Models loaded by earlier tests must not answer for the files written here.
    Models::Clear();
    auto first = Models::Load("Models/Man");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Man");
    // The same pointer means the second call found the first model and did not read the file
    // again.
    EXPECT_EQ(Models::Load("Models/Man").get(), first.get());
    {
        LogCapture log;
        EXPECT_EQ(Models::Load("Models/Thief"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "model \"Thief\" refused"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "only plain files beside the model are read"));
        // A missing resource is only a warning, while a file that exists but is refused is an
        // error. Both come back as null.
        EXPECT_EQ(Models::Load("Models/Nobody"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no model resource \"Models/Nobody\""));
    }
    // Drops the models read from the temporary folder before the shipped path returns, so no later
    // load can be served one of them.
    Models::Clear();
    Paths::SetDataPath(shipped);
}

TEST(GltfLoader, TheShippedHumanoidHasTheSkeletonTheGameBindsToAndStandsOnTheGround) {
    Engine engine;
    auto model = Models::Load("Models/Humanoid");
    ASSERT_TRUE(model);
    ModelInstance& humanoid = ModelInstance::Instantiate(model);
    auto* body = humanoid.FindNode("Body")->gameObject().GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    // The names that outfits and the character code find bones by (listed in data/Models/README.md).
    EXPECT_EQ(body->BoneNames(),
              (std::vector<std::string>{"Hips", "Spine", "Chest", "Neck", "Head", "LeftUpperArm",
                                        "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm",
                                        "RightHand", "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",
                                        "RightUpperLeg", "RightLowerLeg", "RightFoot"}));
    EXPECT_EQ(body->rootBone(), humanoid.FindNode("Hips"));
    // The character's left hand is on the game's left (-x) when it faces +z.
    EXPECT_LT(humanoid.FindNode("LeftHand")->position().x, 0.0f);
    const AnimationClip* idle = model->FindClip("Idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->duration(), 2.0f);

    // One second is the middle of the two-second clip, away from the pose at either end.
    humanoid.SampleClip(*idle, 1.0f);
    std::vector<Matrix4x4> joints;
    CpuSkinning::JointMatrices(*body, joints);
    const ModelSubmesh& mesh = body->sharedMesh->submeshes[0];
    // Both start far beyond the body's size, so the first vertex replaces them. A mesh without
    // vertices would leave them as they are and fail the checks below.
    float lowest = 1e9f, highest = -1e9f;
    for (size_t v = 0; v < mesh.positions.size(); ++v) {
        // Heights are in the mesh's own space. The instance was never moved from the origin, so
        // they can be compared with a ground at y = 0.
        const float y = CpuSkinning::SkinPosition(mesh, v, joints).y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_NEAR(lowest, 0.0f, 0.02f);  // the feet on the ground, even mid-breath
    EXPECT_NEAR(highest, 1.7f, 0.05f);
}

TEST(GltfLoader, RefusesAFileThatIsMissingEmptyOrAFolderByName) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "Folder.glb");
    const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
        {folder / "Missing.glb", "model \"Missing\" refused: the file"},
        {folder.Write("Empty.glb", ""), "model \"Empty\" refused"},
        {folder / "Folder.glb", "model \"Folder\" refused: the file"}};
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file.string());
        LogCapture log;
        EXPECT_FALSE(GltfLoader::LoadFile(file).ok());
        EXPECT_TRUE(log.Contains(LogLevel::Error, message));
    }
}

}  // namespace
}  // namespace pelmora
