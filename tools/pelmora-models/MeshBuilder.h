// Greybox geometry built from solids of revolution and boxes, one part per colour, each vertex following
// one bone or blending between two (or no bone, for static models).
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pelmora::models {

/// A named base colour; the parts of a mesh that share it become one primitive.
struct Paint {
    std::string name;
    glm::vec4 colour;
};

/// Which bones a solid follows: `from` at its start, `to` at its end, blending over [blendStart,
/// blendEnd] of its length. A single bone when both are the same; -1 for a static model.
struct Binding {
    int from = -1;
    int to = -1;
    float blendStart = 0.0f;
    float blendEnd = 1.0f;
};

/// The vertices and triangles of one colour.
struct MeshPart {
    Paint paint;
    std::vector<glm::vec3> positions, normals;
    std::vector<std::array<std::uint8_t, 4>> joints, weights;
    std::vector<std::uint16_t> indices;
};

/// A profile point of a solid of revolution: distance along the axis and radius there.
struct Ring {
    float along;
    float radius;
};

class MeshBuilder {
  public:
    /// The colour of the solids added next.
    void Use(const Paint& paint);
    /// A solid of revolution around the axis from `base` (towards `tip`, whose length scales the profile's
    /// `along`), its cross-section stretched by `squash` (side, depth), closed at both ends.
    void Lathe(Binding binding, glm::vec3 base, glm::vec3 tip, const std::vector<Ring>& profile,
               glm::vec2 squash = {1, 1}, int sides = 8);
    /// A capsule-like limb from a (radius ra) to b (radius rb).
    void Capsule(Binding binding, glm::vec3 a, glm::vec3 b, float ra, float rb);
    /// An ellipsoid with the given half sizes.
    void Ellipsoid(Binding binding, glm::vec3 centre, glm::vec3 radii, int sides = 6);
    /// A cone or tapered tube from base (radius rBase) to top (radius rTop).
    void Frustum(Binding binding, glm::vec3 base, glm::vec3 top, float rBase, float rTop,
                 glm::vec2 squash = {1, 1}, int sides = 8);
    /// A box, turned by `yawPitchRoll` degrees about its centre (y, then x, then z).
    void Box(Binding binding, glm::vec3 centre, glm::vec3 size, glm::vec3 yawPitchRoll = {0, 0, 0});

    const std::vector<MeshPart>& parts() const { return parts_; }

  private:
    void AddVertex(Binding binding, float along, glm::vec3 position, glm::vec3 normal);
    void AddTriangle(int a, int b, int c);

    std::vector<MeshPart> parts_;
    int current_ = -1;
};

/// One bone for the whole solid.
inline Binding Rigid(int bone) {
    return {bone, bone, 0.0f, 1.0f};
}

}  // namespace pelmora::models
