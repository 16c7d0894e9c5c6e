#include "GltfWriter.h"

#include <cmath>

namespace pelmora::models {

GltfWriter::GltfWriter(const std::string& sceneName) {
    model_.asset.version = "2.0";
    model_.asset.generator = "pelmora-models";
    // The buffer and the scene must exist from the start: PackViews fills buffers[0] and AddNode
    // lists root nodes in scenes[0].
    model_.buffers.emplace_back();
    tinygltf::Scene scene;
    scene.name = sceneName;
    model_.scenes.push_back(scene);
    model_.defaultScene = 0;
}

// Appends raw bytes to one stream and describes them with a new accessor, whose index it returns.
// `count` is in elements, not bytes: 10 positions are 120 bytes with a count of 10.
int GltfWriter::Add(View view, const void* data, size_t bytes, int componentType, int type, size_t count,
                    bool normalized) {
    std::vector<unsigned char>& bytesOfView = views_[view];
    // Rounds the stream up to a multiple of 4 before appending, since glTF wants floats and vertex
    // attributes aligned. Three 16-bit indices take 6 bytes, so the next piece starts at 8.
    bytesOfView.resize((bytesOfView.size() + 3) / 4 * 4);
    tinygltf::Accessor accessor;
    // Relative to the start of the stream, which stays right wherever PackViews later puts that
    // stream in the buffer.
    accessor.byteOffset = bytesOfView.size();
    bytesOfView.insert(bytesOfView.end(), static_cast<const unsigned char*>(data),
                       static_cast<const unsigned char*>(data) + bytes);
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    accessor.normalized = normalized;
    model_.accessors.push_back(accessor);
    // Kept in step with model_.accessors, one entry for each, because PackViews looks the stream
    // up by accessor index.
    accessorViews_.push_back(view);
    return static_cast<int>(model_.accessors.size() - 1);
}

// `components` must match `type`, as it turns floats into elements: 12 floats with 3 components
// make a count of 4.
int GltfWriter::Floats(View view, const std::vector<float>& values, int type, int components) {
    return Add(view, values.data(), values.size() * sizeof(float), TINYGLTF_COMPONENT_TYPE_FLOAT, type,
               values.size() / static_cast<size_t>(components));
}

void GltfWriter::PackViews() {
    // Vertex attributes sharing a view need its stride; indices, skins and keys must have none, and only
    // vertex data and indices name a target.
    const int strides[kViewCount] = {12, 4, 0, 0, 0};
    const int targets[kViewCount] = {TINYGLTF_TARGET_ARRAY_BUFFER, TINYGLTF_TARGET_ARRAY_BUFFER,
                                     TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER, 0, 0};
    int index[kViewCount];
    std::vector<unsigned char>& buffer = model_.buffers[0].data;
    for (int v = 0; v < kViewCount; ++v) {
        index[v] = -1;
        if (views_[v].empty()) continue;
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = buffer.size();
        view.byteLength = views_[v].size();
        view.byteStride = static_cast<size_t>(strides[v]);
        view.target = targets[v];
        buffer.insert(buffer.end(), views_[v].begin(), views_[v].end());
        buffer.resize((buffer.size() + 3) / 4 * 4);
        views_[v].clear();
        model_.bufferViews.push_back(view);
        index[v] = static_cast<int>(model_.bufferViews.size() - 1);
    }
    for (size_t a = 0; a < model_.accessors.size(); ++a)
        model_.accessors[a].bufferView = index[accessorViews_[a]];
}

int GltfWriter::AddNode(const std::string& name, int parent, glm::vec3 translation, glm::vec3 scale,
                        glm::quat rotation) {
    tinygltf::Node node;
    node.name = name;
    // Defaults are left out of the file, since glTF reads a missing translation, scale or rotation
    // as none.
    if (translation != glm::vec3(0.0f)) node.translation = {translation.x, translation.y, translation.z};
    if (scale != glm::vec3(1.0f)) node.scale = {scale.x, scale.y, scale.z};
    // glm's constructor takes w first, while glTF stores x, y, z, w.
    if (rotation != glm::quat(1, 0, 0, 0)) node.rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
    model_.nodes.push_back(node);
    const int index = static_cast<int>(model_.nodes.size() - 1);
    if (parent < 0) {
        model_.scenes[0].nodes.push_back(index);
    } else {
        // The parent is looked up by index after the push_back, which may have moved the nodes in
        // memory.
        model_.nodes[static_cast<size_t>(parent)].children.push_back(index);
    }
    return index;
}

SkeletonNodes GltfWriter::AddSkeleton(int parent) {
    SkeletonNodes nodes{};
    for (int bone = 0; bone < kBoneCount; ++bone) {
        // Reads the parent's node from the array being filled, so bone order must put a parent
        // before its children. Only the hips hang from the node passed in.
        const int above = bone == Hips ? parent : nodes[static_cast<size_t>(Skeleton::Parent(bone))];
        nodes[static_cast<size_t>(bone)] = AddNode(Skeleton::Name(bone), above, Skeleton::Offset(bone));
    }
    return nodes;
}

// Paints are matched by name alone: parts with the same paint name share one material, and the
// colour met first is the one written.
int GltfWriter::Material(const Paint& paint) {
    for (size_t i = 0; i < model_.materials.size(); ++i) {
        if (model_.materials[i].name == paint.name) return static_cast<int>(i);
    }
    tinygltf::Material material;
    material.name = paint.name;
    material.pbrMetallicRoughness.baseColorFactor = {paint.colour.r, paint.colour.g, paint.colour.b,
                                                     paint.colour.a};
    // glTF takes a missing metallic factor as 1, which would make skin and cloth look like metal.
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    model_.materials.push_back(material);
    return static_cast<int>(model_.materials.size() - 1);
}

int GltfWriter::AddMesh(const std::string& name, const MeshBuilder& builder) {
    tinygltf::Mesh mesh;
    mesh.name = name;
    // Each part becomes a primitive with its own vertices and material, so its indices count from
    // the part's first vertex.
    for (const MeshPart& part : builder.parts()) {
        if (part.indices.empty()) continue;  // a colour chosen but never used
        std::vector<float> positions, normals;
        for (size_t v = 0; v < part.positions.size(); ++v) {
            positions.insert(positions.end(),
                             {part.positions[v].x, part.positions[v].y, part.positions[v].z});
            normals.insert(normals.end(), {part.normals[v].x, part.normals[v].y, part.normals[v].z});
        }
        tinygltf::Primitive primitive;
        primitive.attributes["POSITION"] = Floats(kVectors, positions, TINYGLTF_TYPE_VEC3, 3);
        // Readers need the bounds of positions.
        auto& accessor = model_.accessors.back();
        glm::vec3 low(1e9f), high(-1e9f);
        for (const glm::vec3& p : part.positions) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        accessor.minValues = {low.x, low.y, low.z};
        accessor.maxValues = {high.x, high.y, high.z};
        primitive.attributes["NORMAL"] = Floats(kVectors, normals, TINYGLTF_TYPE_VEC3, 3);
        if (!part.joints.empty()) {
            primitive.attributes["JOINTS_0"] =
                Add(kBytes, part.joints.data(), part.joints.size() * 4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                    TINYGLTF_TYPE_VEC4, part.joints.size());
            // Normalized bytes are read as fractions, 255 being 1.0, so a vertex's four weights
            // should add up to 255. The joints above are plain numbers and are not normalized.
            primitive.attributes["WEIGHTS_0"] =
                Add(kBytes, part.weights.data(), part.weights.size() * 4,
                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, part.weights.size(), true);
        }
        // Indices are written as two bytes each, which limits how many vertices a single part can
        // address.
        primitive.indices =
            Add(kIndices, part.indices.data(), part.indices.size() * 2,
                TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, part.indices.size());
        primitive.material = Material(part.paint);
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        mesh.primitives.push_back(primitive);
    }
    model_.meshes.push_back(mesh);
    return static_cast<int>(model_.meshes.size() - 1);
}

void GltfWriter::AttachMesh(int node, int mesh, const SkeletonNodes* skeleton) {
    model_.nodes[static_cast<size_t>(node)].mesh = mesh;
    if (!skeleton) return;
    tinygltf::Skin skin;
    skin.name = model_.meshes[static_cast<size_t>(mesh)].name;
    std::vector<float> inverseBinds;
    for (int bone = 0; bone < kBoneCount; ++bone) {
        skin.joints.push_back((*skeleton)[static_cast<size_t>(bone)]);
        // Bind bones are unturned, so each inverse bind matrix only moves back from the bone.
        const glm::vec3 at = Skeleton::BindPosition(bone);
        inverseBinds.insert(inverseBinds.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -at.x, -at.y, -at.z, 1});
    }
    skin.inverseBindMatrices = Floats(kInverseBinds, inverseBinds, TINYGLTF_TYPE_MAT4, 16);
    skin.skeleton = (*skeleton)[Hips];
    model_.skins.push_back(skin);
    model_.nodes[static_cast<size_t>(node)].skin = static_cast<int>(model_.skins.size() - 1);
}

void GltfWriter::AddChannel(tinygltf::Animation& clip, int times, int node, const char* path,
                            const std::vector<float>& values, int type) {
    tinygltf::AnimationSampler sampler;
    sampler.input = times;
    sampler.output = Floats(kKeys, values, type, type == TINYGLTF_TYPE_VEC4 ? 4 : 3);
    sampler.interpolation = "LINEAR";
    clip.samplers.push_back(sampler);
    tinygltf::AnimationChannel channel;
    channel.sampler = static_cast<int>(clip.samplers.size() - 1);
    channel.target_node = node;
    channel.target_path = path;
    clip.channels.push_back(channel);
}

void GltfWriter::AddClips(const std::vector<Clip>& clips, const SkeletonNodes& skeleton) {
    std::array<bool, kBoneCount> turned{};
    for (const Clip& clip : clips) {
        for (const Key& key : clip.keys) {
            for (int bone = 0; bone < kBoneCount; ++bone) {
                const glm::quat q = key.pose.turns[static_cast<size_t>(bone)];
                // w is the cosine of half the angle, so 1 and -1 both mean unturned. The tolerance
                // ignores turns below roughly 0.16 degrees.
                if (std::abs(std::abs(q.w) - 1.0f) > 1e-6f) turned[static_cast<size_t>(bone)] = true;
            }
        }
    }
    // Needs the finished table from the loop above: a bone turned in one clip gets a channel in
    // all of them, so a clip that leaves it at rest says so instead of keeping the last clip's
    // turn.
    for (const Clip& clip : clips) AddClip(clip, skeleton, turned);
}

void GltfWriter::AddClip(const Clip& clip, const SkeletonNodes& skeleton,
                         const std::array<bool, kBoneCount>& turned) {
    tinygltf::Animation animation;
    animation.name = clip.name;
    std::vector<float> times;
    for (const Key& key : clip.keys) times.push_back(key.time);
    const int input = Floats(kKeys, times, TINYGLTF_TYPE_SCALAR, 1);
    model_.accessors.back().minValues = {times.front()};
    model_.accessors.back().maxValues = {times.back()};
    std::vector<float> hips;
    for (const Key& key : clip.keys) {
        const glm::vec3 at = Skeleton::Offset(Hips) + key.pose.hips;
        hips.insert(hips.end(), {at.x, at.y, at.z});
    }
    AddChannel(animation, input, skeleton[Hips], "translation", hips, TINYGLTF_TYPE_VEC3);
    for (int bone = 0; bone < kBoneCount; ++bone) {
        if (!turned[static_cast<size_t>(bone)]) continue;
        std::vector<float> turns;
        glm::quat previous(1, 0, 0, 0);
        for (const Key& key : clip.keys) {
            glm::quat q = key.pose.turns[static_cast<size_t>(bone)];
            if (glm::dot(q, previous) < 0) q = -q;  // the short way between keys
            previous = q;
            turns.insert(turns.end(), {q.x, q.y, q.z, q.w});
        }
        AddChannel(animation, input, skeleton[static_cast<size_t>(bone)], "rotation", turns,
                   TINYGLTF_TYPE_VEC4);
    }
    model_.animations.push_back(animation);
}

void GltfWriter::AddNodeClip(const std::string& name, const std::vector<float>& times,
                             const std::vector<std::pair<int, std::vector<glm::quat>>>& turns) {
    tinygltf::Animation animation;
    animation.name = name;
    const int input = Floats(kKeys, times, TINYGLTF_TYPE_SCALAR, 1);
    model_.accessors.back().minValues = {times.front()};
    model_.accessors.back().maxValues = {times.back()};
    for (const auto& [node, keys] : turns) {
        std::vector<float> values;
        for (const glm::quat& q : keys) values.insert(values.end(), {q.x, q.y, q.z, q.w});
        AddChannel(animation, input, node, "rotation", values, TINYGLTF_TYPE_VEC4);
    }
    model_.animations.push_back(animation);
}

bool GltfWriter::Save(const std::filesystem::path& file) {
    PackViews();
    tinygltf::TinyGLTF writer;
    // The flags leave images unembedded, embed the buffer, skip pretty printing and choose the
    // binary form. The result is false when writing fails.
    return writer.WriteGltfSceneToFile(&model_, file.string(), false, true, false, true);
}

}  // namespace pelmora::models
