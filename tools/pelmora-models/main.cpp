// pelmora-models [OUT_DIR]: writes the greybox cast's model files, by default into data/Models: for now the
// shared humanoid skeleton, a blocky body skinned to it and its idle clip.
#include <glm/glm.hpp>
#include <tiny_gltf.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Bone {
    const char* name;
    int parent;
    glm::vec3 offset;  // from the parent, in the file's axes: +y up, +z the character's front, +x its left
    glm::vec3 box;     // size of the bone's block
    glm::vec3 centre;  // of the block, from the bone
};

// Proportions of a 1.7 m greybox figure standing on the origin.
const Bone kBones[] = {
    {"Hips", -1, {0, 0.95f, 0}, {0.32f, 0.14f, 0.2f}, {0, 0, 0}},
    {"Spine", 0, {0, 0.1f, 0}, {0.3f, 0.16f, 0.18f}, {0, 0.08f, 0}},
    {"Chest", 1, {0, 0.16f, 0}, {0.36f, 0.2f, 0.2f}, {0, 0.1f, 0}},
    {"Neck", 2, {0, 0.22f, 0}, {0.08f, 0.08f, 0.08f}, {0, 0.04f, 0}},
    {"Head", 3, {0, 0.08f, 0}, {0.2f, 0.24f, 0.22f}, {0, 0.12f, 0}},
    {"LeftUpperArm", 2, {0.2f, 0.18f, 0}, {0.26f, 0.08f, 0.08f}, {0.13f, 0, 0}},
    {"LeftLowerArm", 5, {0.26f, 0, 0}, {0.24f, 0.07f, 0.07f}, {0.12f, 0, 0}},
    {"LeftHand", 6, {0.24f, 0, 0}, {0.1f, 0.05f, 0.08f}, {0.05f, 0, 0}},
    {"RightUpperArm", 2, {-0.2f, 0.18f, 0}, {0.26f, 0.08f, 0.08f}, {-0.13f, 0, 0}},
    {"RightLowerArm", 8, {-0.26f, 0, 0}, {0.24f, 0.07f, 0.07f}, {-0.12f, 0, 0}},
    {"RightHand", 9, {-0.24f, 0, 0}, {0.1f, 0.05f, 0.08f}, {-0.05f, 0, 0}},
    {"LeftUpperLeg", 0, {0.1f, -0.05f, 0}, {0.12f, 0.42f, 0.12f}, {0, -0.21f, 0}},
    {"LeftLowerLeg", 11, {0, -0.42f, 0}, {0.1f, 0.4f, 0.1f}, {0, -0.2f, 0}},
    {"LeftFoot", 12, {0, -0.42f, 0}, {0.1f, 0.06f, 0.22f}, {0, -0.03f, 0.05f}},
    {"RightUpperLeg", 0, {-0.1f, -0.05f, 0}, {0.12f, 0.42f, 0.12f}, {0, -0.21f, 0}},
    {"RightLowerLeg", 14, {0, -0.42f, 0}, {0.1f, 0.4f, 0.1f}, {0, -0.2f, 0}},
    {"RightFoot", 15, {0, -0.42f, 0}, {0.1f, 0.06f, 0.22f}, {0, -0.03f, 0.05f}},
};
constexpr int kBoneCount = static_cast<int>(sizeof kBones / sizeof kBones[0]);

glm::vec3 BindPosition(int bone) {
    glm::vec3 at(0.0f);
    for (int b = bone; b >= 0; b = kBones[b].parent) at += kBones[b].offset;
    return at;
}

/// The file being built: one buffer, one view per accessor.
struct Writer {
    tinygltf::Model model;

    int Add(const void* data, size_t bytes, int componentType, int type, size_t count) {
        std::vector<unsigned char>& buffer = model.buffers[0].data;
        buffer.resize((buffer.size() + 3) / 4 * 4);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = buffer.size();
        view.byteLength = bytes;
        buffer.insert(buffer.end(), static_cast<const unsigned char*>(data),
                      static_cast<const unsigned char*>(data) + bytes);
        model.bufferViews.push_back(view);
        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(model.bufferViews.size() - 1);
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.count = count;
        model.accessors.push_back(accessor);
        return static_cast<int>(model.accessors.size() - 1);
    }
    int Floats(const std::vector<float>& values, int type, int components) {
        return Add(values.data(), values.size() * sizeof(float), TINYGLTF_COMPONENT_TYPE_FLOAT, type,
                   values.size() / static_cast<size_t>(components));
    }
};

/// Mesh data of the body: one block per bone, each face with its own normal, skinned to that bone alone.
struct Body {
    std::vector<float> positions, normals, weights;
    std::vector<unsigned char> joints;
    std::vector<unsigned short> indices;

    void AddBlock(int bone) {
        const glm::vec3 centre = BindPosition(bone) + kBones[bone].centre;
        const glm::vec3 half = kBones[bone].box * 0.5f;
        for (int axis = 0; axis < 3; ++axis) {
            for (float side : {-1.0f, 1.0f}) AddFace(bone, centre, half, axis, side);
        }
    }

    void AddFace(int bone, glm::vec3 centre, glm::vec3 half, int axis, float side) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        const auto first = static_cast<unsigned short>(positions.size() / 3);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& corner : corners) {
            glm::vec3 p = centre;
            p[axis] += side * half[axis];
            p[u] += corner[0] * half[u];
            p[v] += corner[1] * half[v];
            glm::vec3 n(0.0f);
            n[axis] = side;
            positions.insert(positions.end(), {p.x, p.y, p.z});
            normals.insert(normals.end(), {n.x, n.y, n.z});
            joints.insert(joints.end(), {static_cast<unsigned char>(bone), 0, 0, 0});
            weights.insert(weights.end(), {1, 0, 0, 0});
        }
        // Counter-clockwise seen from outside: u, v, axis form a right-handed frame.
        const bool flip = side < 0;
        const unsigned short quad[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i) {
            const int corner = flip ? quad[5 - i] : quad[i];
            indices.push_back(static_cast<unsigned short>(first + corner));
        }
    }
};

void AddSkeleton(tinygltf::Model& model) {
    for (int b = 0; b < kBoneCount; ++b) {
        tinygltf::Node node;
        node.name = kBones[b].name;
        node.translation = {kBones[b].offset.x, kBones[b].offset.y, kBones[b].offset.z};
        model.nodes.push_back(node);
        if (kBones[b].parent >= 0) model.nodes[static_cast<size_t>(kBones[b].parent)].children.push_back(b);
    }
}

void AddBody(Writer& w) {
    Body body;
    for (int b = 0; b < kBoneCount; ++b) body.AddBlock(b);
    tinygltf::Primitive primitive;
    primitive.attributes["POSITION"] = w.Floats(body.positions, TINYGLTF_TYPE_VEC3, 3);
    primitive.attributes["NORMAL"] = w.Floats(body.normals, TINYGLTF_TYPE_VEC3, 3);
    primitive.attributes["JOINTS_0"] =
        w.Add(body.joints.data(), body.joints.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
              TINYGLTF_TYPE_VEC4, body.joints.size() / 4);
    primitive.attributes["WEIGHTS_0"] = w.Floats(body.weights, TINYGLTF_TYPE_VEC4, 4);
    primitive.indices =
        w.Add(body.indices.data(), body.indices.size() * 2, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
              TINYGLTF_TYPE_SCALAR, body.indices.size());
    primitive.material = 0;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Mesh mesh;
    mesh.name = "Body";
    mesh.primitives.push_back(primitive);
    w.model.meshes.push_back(mesh);
    tinygltf::Material material;
    material.name = "Greybox";
    material.pbrMetallicRoughness.baseColorFactor = {0.72, 0.72, 0.75, 1.0};
    w.model.materials.push_back(material);
}

void AddSkin(Writer& w) {
    tinygltf::Skin skin;
    skin.name = "Humanoid";
    std::vector<float> inverseBinds;
    for (int b = 0; b < kBoneCount; ++b) {
        skin.joints.push_back(b);
        const glm::vec3 at = BindPosition(b);
        inverseBinds.insert(inverseBinds.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -at.x, -at.y, -at.z, 1});
    }
    skin.inverseBindMatrices = w.Floats(inverseBinds, TINYGLTF_TYPE_MAT4, 16);
    skin.skeleton = 0;
    w.model.skins.push_back(skin);
    tinygltf::Node body;
    body.name = "Body";
    body.mesh = 0;
    body.skin = 0;
    w.model.nodes.push_back(body);
}

/// A channel of the idle clip: keys at 0, 1 and 2 s, the first and last equal so the clip loops.
void AddChannel(Writer& w, tinygltf::Animation& clip, int times, int bone, const char* path,
                const std::vector<float>& values, int type, int components) {
    tinygltf::AnimationSampler sampler;
    sampler.input = times;
    sampler.output = w.Floats(values, type, components);
    sampler.interpolation = "LINEAR";
    clip.samplers.push_back(sampler);
    tinygltf::AnimationChannel channel;
    channel.sampler = static_cast<int>(clip.samplers.size() - 1);
    channel.target_node = bone;
    channel.target_path = path;
    clip.channels.push_back(channel);
}

void AddIdle(Writer& w) {
    tinygltf::Animation idle;
    idle.name = "Idle";
    const int times = w.Floats({0, 1, 2}, TINYGLTF_TYPE_SCALAR, 1);
    const glm::vec3 hips = kBones[0].offset;
    AddChannel(w, idle, times, 0, "translation",
               {hips.x, hips.y, hips.z, hips.x, hips.y - 0.015f, hips.z, hips.x, hips.y, hips.z},
               TINYGLTF_TYPE_VEC3, 3);
    const float chest = std::sin(glm::radians(1.5f));  // breathing: the chest tilts back a little
    AddChannel(w, idle, times, 2, "rotation",
               {0, 0, 0, 1, -chest, 0, 0, std::cos(glm::radians(1.5f)), 0, 0, 0, 1}, TINYGLTF_TYPE_VEC4, 4);
    // Arms hang down from the T-pose, swinging slightly with the breath.
    for (int arm : {5, 8}) {
        const float side = kBones[arm].offset.x > 0 ? -1.0f : 1.0f;
        const float down = glm::radians(75.0f) * 0.5f;
        const float more = glm::radians(78.0f) * 0.5f;
        AddChannel(w, idle, times, arm, "rotation",
                   {0, 0, side * std::sin(down), std::cos(down), 0, 0, side * std::sin(more), std::cos(more),
                    0, 0, side * std::sin(down), std::cos(down)},
                   TINYGLTF_TYPE_VEC4, 4);
    }
    w.model.animations.push_back(idle);
}

bool WriteHumanoid(const std::filesystem::path& file) {
    Writer w;
    w.model.asset.version = "2.0";
    w.model.asset.generator = "pelmora-models";
    w.model.buffers.emplace_back();
    AddSkeleton(w.model);
    AddBody(w);
    AddSkin(w);
    AddIdle(w);
    tinygltf::Scene scene;
    scene.name = "Humanoid";
    scene.nodes = {0, kBoneCount};
    w.model.scenes.push_back(scene);
    w.model.defaultScene = 0;
    tinygltf::TinyGLTF writer;
    return writer.WriteGltfSceneToFile(&w.model, file.string(), false, true, false, true);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && std::strcmp(argv[1], "--help") == 0)) {
        std::fprintf(stderr, "usage: pelmora-models [OUT_DIR]   (default: data/Models)\n");
        return 2;
    }
    const std::filesystem::path out = argc == 2 ? argv[1] : "data/Models";
    std::error_code failed;
    std::filesystem::create_directories(out, failed);
    const std::filesystem::path humanoid = out / "Humanoid.glb";
    if (failed || !WriteHumanoid(humanoid)) {
        std::fprintf(stderr, "pelmora-models: cannot write %s\n", humanoid.string().c_str());
        return 1;
    }
    std::printf("wrote %s\n", humanoid.string().c_str());
    return 0;
}
