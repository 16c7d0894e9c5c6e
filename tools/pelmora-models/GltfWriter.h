// A glTF 2.0 binary being built: nodes, the shared skeleton, meshes from a MeshBuilder, skins and clips.
#pragma once

#include "MeshBuilder.h"
#include "Pose.h"
#include "Skeleton.h"

#include <tiny_gltf.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace pelmora::models {

/// Node indices of one copy of the skeleton, in bone order.
using SkeletonNodes = std::array<int, kBoneCount>;

class GltfWriter {
  public:
    explicit GltfWriter(const std::string& sceneName);

    /// A node under `parent` (-1: a root of the scene). Returns its index.
    int AddNode(const std::string& name, int parent, glm::vec3 translation = glm::vec3(0.0f),
                glm::vec3 scale = glm::vec3(1.0f), glm::quat rotation = glm::quat(1, 0, 0, 0));
    /// A copy of the skeleton in its bind pose, its hips under `parent` (-1: a root).
    SkeletonNodes AddSkeleton(int parent = -1);
    /// A mesh made of the builder's parts; skinned meshes carry joints and weights.
    int AddMesh(const std::string& name, const MeshBuilder& builder);
    /// Gives the node the mesh, skinned to the skeleton when `skeleton` is set.
    void AttachMesh(int node, int mesh, const SkeletonNodes* skeleton = nullptr);
    /// Clips animating the skeleton: the hips' translation and, at every key, the rotation of every bone
    /// that any of the clips turns (bones none of them turns stay in their bind placement).
    void AddClips(const std::vector<Clip>& clips, const SkeletonNodes& skeleton);

    /// A clip of static nodes: each listed node's rotations at the shared key times (props, doors).
    void AddNodeClip(const std::string& name, const std::vector<float>& times,
                     const std::vector<std::pair<int, std::vector<glm::quat>>>& turns);

    bool Save(const std::filesystem::path& file);

  private:
    /// The buffer views, one per kind of data, so the file lists a handful of views, not one per accessor.
    /// Readers tell a view's use from its accessors, so skins and clips each keep views of their own.
    enum View { kVectors, kBytes, kIndices, kInverseBinds, kKeys, kViewCount };

    int Add(View view, const void* data, size_t bytes, int componentType, int type, size_t count,
            bool normalized = false);
    int Floats(View view, const std::vector<float>& values, int type, int components);
    /// Lays the views out in the buffer and points every accessor at its view.
    void PackViews();
    int Material(const Paint& paint);
    void AddClip(const Clip& clip, const SkeletonNodes& skeleton, const std::array<bool, kBoneCount>& turned);
    void AddChannel(tinygltf::Animation& clip, int times, int node, const char* path,
                    const std::vector<float>& values, int type);

    tinygltf::Model model_;
    std::vector<unsigned char> views_[kViewCount];
    std::vector<View> accessorViews_;
};

}  // namespace pelmora::models
