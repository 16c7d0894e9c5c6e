// Meshes as the greybox game uses them: built-in primitives, and models composed of placed primitives.
#pragma once

#include "platform/math/MathTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace pelmora {

/// Unit-sized primitives centred on the origin: box and sphere 1 across, capsule and cylinder 1 across and
/// 2 tall (y), plane 10 x 10 in x-z facing up, quad 1 x 1 in x-y facing -z (towards a camera behind it).
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };
inline constexpr int kPrimitiveTypeCount = 6;

/// One placed primitive of a model; submesh picks the renderer's material (clamped to the last one).
struct MeshPart {
    PrimitiveType primitive = PrimitiveType::Box;
    Matrix4x4 local{1.0f};
    int submesh = 0;
};

/// Immutable once built, so renderers can share one.
class Mesh {
  public:
    /// The shared mesh of one primitive (one part, identity placement).
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    /// A model made of placed primitives.
    static std::shared_ptr<const Mesh> Compose(std::string name, std::vector<MeshPart> parts);

    const std::string& name() const { return name_; }
    const std::vector<MeshPart>& parts() const { return parts_; }
    /// Number of materials the mesh uses (highest submesh + 1).
    int subMeshCount() const { return subMeshCount_; }

    Mesh(std::string name, std::vector<MeshPart> parts);

  private:
    std::string name_;
    std::vector<MeshPart> parts_;
    int subMeshCount_ = 1;
};

/// Placement matrix of a model part (position, Euler degrees, scale), for Mesh::Compose.
Matrix4x4 PartPlacement(const Vector3& position, const Vector3& eulerDegrees = Vector3(0.0f),
                        const Vector3& scale = Vector3(1.0f));

}  // namespace pelmora
