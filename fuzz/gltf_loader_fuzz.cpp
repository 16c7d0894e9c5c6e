// libFuzzer target for the glTF model loader: no input may crash it, leak or allocate much, and whatever
// it accepts must hold only indices that stay inside the model.
#include "platform/core/Debug.h"
#include "platform/model/GltfLoader.h"

#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

// Aborting on a false condition makes libFuzzer treat the input as a crash and keep it, so a
// broken rule of the loader is reported like a memory error.
void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "gltf fuzz: %s\n", what);
    std::abort();
}

// Checks one submesh against its own vertex count and the joint count of the node's skin. Normals
// may be absent but never partial.
void CheckSubmesh(const pelmora::ModelSubmesh& sub, size_t joints) {
    const size_t vertices = sub.positions.size();
    Check(sub.indices.size() % 3 == 0, "a submesh of broken triangles");
    for (std::uint32_t index : sub.indices) Check(index < vertices, "an index beyond the vertices");
    Check(sub.normals.empty() || sub.normals.size() == vertices, "normals do not match the vertices");
    Check(sub.joints.size() == sub.weights.size(), "joints without weights");
    for (const auto& vertex : sub.joints) {
        // A count of 0 is what CheckModel passes for a node without a skin, and there is then no
        // range to test the joint numbers against.
        for (std::uint16_t joint : vertex) Check(joints == 0 || joint < joints, "a joint beyond the skin");
    }
}

void CheckModel(const pelmora::Model& model) {
    const size_t nodes = model.nodes().size();
    for (size_t i = 0; i < nodes; ++i) {
        const pelmora::ModelNode& node = model.nodes()[i];
        // Parents must come earlier in the list, so a single forward pass can build on finished
        // parents. A negative parent passes, so node 0 can only be a root.
        Check(node.parent < static_cast<int>(i), "a child stored before its parent");
        Check(node.mesh < static_cast<int>(model.meshes().size()), "a node with a missing mesh");
        Check(node.skin < static_cast<int>(model.skins().size()), "a node with a missing skin");
        if (node.mesh < 0) continue;
        const size_t joints = node.skin < 0 ? 0 : model.skins()[static_cast<size_t>(node.skin)].joints.size();
        for (const auto& sub : model.meshes()[static_cast<size_t>(node.mesh)].submeshes)
            CheckSubmesh(sub, joints);
    }
    for (const pelmora::ModelSkin& skin : model.skins()) {
        for (int joint : skin.joints)
            Check(joint >= 0 && static_cast<size_t>(joint) < nodes, "a joint off the tree");
    }
    std::vector<pelmora::NodePose> pose = model.BindPose();
    for (const pelmora::AnimationClip& clip : model.clips()) {
        // A negative node turns into a huge size_t in the cast, so this one comparison refuses
        // both ends of the range.
        for (const auto& channel : clip.channels())
            Check(static_cast<size_t>(channel.node) < nodes, "a clip off the tree");
        // Samples before the start, at both ends, inside and past the end. The resulting pose is
        // not inspected; the calls themselves are the test.
        for (float t : {-1.0f, 0.0f, clip.duration() * 0.37f, clip.duration(), clip.duration() + 1.0f})
            clip.Sample(t, pose);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pelmora::Debug::SetLevel(pelmora::LogLevel::Off);  // refusals are the expected outcome
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto loaded = pelmora::GltfLoader::LoadBytes(std::span<const uint8_t>(data, size), "fuzz");
    if (!loaded) {
        Check(!loaded.error().empty(), "a refused model has no message");
        return 0;
    }
    CheckModel(*loaded.value());
    return 0;
}
