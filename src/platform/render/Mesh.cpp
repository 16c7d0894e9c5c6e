// Shared primitive meshes and composed models.
#include "platform/render/Mesh.h"

#include "platform/math/Quat.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

namespace pelmora {

// Builds immutable meshes out of placed primitives: Primitive hands out one shared instance per
// type, Compose makes a new mesh on each call, and PartPlacement supplies the matrices for its
// parts.
Mesh::Mesh(std::string name, std::vector<MeshPart> parts) : name_(std::move(name)), parts_(std::move(parts)) {
    // Parts on submeshes 0 and 2 give 3; a mesh without parts keeps the initial 1.
    for (const MeshPart& part : parts_) subMeshCount_ = std::max(subMeshCount_, part.submesh + 1);
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static const std::array<std::shared_ptr<const Mesh>, kPrimitiveTypeCount> shared = [] {
        static const char* names[] = {"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};
        std::array<std::shared_ptr<const Mesh>, kPrimitiveTypeCount> meshes;
        for (int i = 0; i < kPrimitiveTypeCount; ++i) {
            meshes[i] = std::make_shared<const Mesh>(names[i],
                                                     std::vector<MeshPart>{{static_cast<PrimitiveType>(i)}});
        }
        return meshes;
    }();
    return shared[static_cast<int>(type)];
}

std::shared_ptr<const Mesh> Mesh::Compose(std::string name, std::vector<MeshPart> parts) {
    return std::make_shared<const Mesh>(std::move(name), std::move(parts));
}

Matrix4x4 PartPlacement(const Vector3& position, const Vector3& eulerDegrees, const Vector3& scale) {
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(Quat::Euler(eulerDegrees));
    // Scale applies first, then rotation, then translation: unrotated, x 1 scaled by 2 and moved
    // by 5 lands at 7.
    return glm::scale(m, scale);
}

}  // namespace pelmora
