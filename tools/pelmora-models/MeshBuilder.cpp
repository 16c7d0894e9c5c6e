#include "MeshBuilder.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace pelmora::models {
namespace {

/// Two unit vectors at right angles to the axis and to each other.
void Perpendiculars(glm::vec3 axis, glm::vec3& side, glm::vec3& depth) {
    // The cross product with y shrinks to nothing as the axis nears vertical, so such an axis
    // takes z as helper.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    side = glm::normalize(glm::cross(helper, axis));
    depth = glm::cross(axis, side);
    if (std::abs(axis.y) >= 0.9f) {  // vertical solids: side along x, depth along z, as the body expects
        side = {1, 0, 0};
        depth = glm::normalize(glm::cross(axis, side));
        if (depth.z < 0) depth = -depth;
    }
}

}  // namespace

// Paints are matched by name alone: using a known name again returns to its part and keeps the
// colour that was given first.
void MeshBuilder::Use(const Paint& paint) {
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].paint.name == paint.name) {
            current_ = static_cast<int>(i);
            return;
        }
    }
    parts_.push_back(MeshPart{paint, {}, {}, {}, {}, {}});
    current_ = static_cast<int>(parts_.size() - 1);
}

void MeshBuilder::AddVertex(Binding binding, float along, glm::vec3 position, glm::vec3 normal) {
    MeshPart& part = parts_[static_cast<size_t>(current_)];
    part.positions.push_back(position);
    part.normals.push_back(glm::normalize(normal));
    if (binding.from < 0) return;
    const float span = std::max(binding.blendEnd - binding.blendStart, 1e-4f);
    const float t = std::clamp((along - binding.blendStart) / span, 0.0f, 1.0f);
    const auto towards = static_cast<std::uint8_t>(std::lround(t * 255.0f));
    // A vertex wholly on one bone names that bone alone: a second joint of weight 0 still costs readers.
    if (binding.from == binding.to || towards == 0 || towards == 255) {
        const int bone = towards == 255 ? binding.to : binding.from;
        part.joints.push_back({static_cast<std::uint8_t>(bone), 0, 0, 0});
        part.weights.push_back({255, 0, 0, 0});
    } else {
        part.joints.push_back(
            {static_cast<std::uint8_t>(binding.from), static_cast<std::uint8_t>(binding.to), 0, 0});
        part.weights.push_back({static_cast<std::uint8_t>(255 - towards), towards, 0, 0});
    }
}

// Indices are stored in 16 bits, which limits how many vertices one part can hold.
void MeshBuilder::AddTriangle(int a, int b, int c) {
    auto& indices = parts_[static_cast<size_t>(current_)].indices;
    indices.insert(indices.end(), {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                                   static_cast<std::uint16_t>(c)});
}

// `base` and `tip` must differ, because their distance is a divisor, and the profile must not be
// empty.
void MeshBuilder::Lathe(Binding binding, glm::vec3 base, glm::vec3 tip, const std::vector<Ring>& profile,
                        glm::vec2 squash, int sides) {
    const glm::vec3 axisVector = tip - base;
    const float length = glm::length(axisVector);
    const glm::vec3 axis = axisVector / length;
    glm::vec3 side, depth;
    Perpendiculars(axis, side, depth);
    // Triangles wind counter-clockwise seen from outside whichever way the frame turns.
    const bool flip = glm::dot(glm::cross(side, depth), axis) < 0;
    // For an upright axis the frame is x and z, whose cross product points down, so b and c are
    // swapped. An axis pointing straight down gives the opposite sign and needs no swap.
    auto triangle = [&](int a, int b, int c) { flip ? AddTriangle(a, c, b) : AddTriangle(a, b, c); };
    const int first = static_cast<int>(parts_[static_cast<size_t>(current_)].positions.size());
    // An end of radius 0 is a point: the cap's centre, with no ring of its own.
    const int count = static_cast<int>(profile.size());
    // A capsule's four points have radius 0 at both ends, so begin is 1, end is 3 and two rings
    // remain.
    const int begin = profile.front().radius <= 0.0f ? 1 : 0;
    const int end = profile.back().radius <= 0.0f ? count - 1 : count;
    const int rings = end - begin;
    for (int r = begin; r < end; ++r) {
        // The profile's slope tilts the normals, so tapers and domes shade as they are shaped.
        const Ring& before = profile[static_cast<size_t>(std::max(r - 1, 0))];
        const Ring& after = profile[static_cast<size_t>(std::min(r + 1, count - 1))];
        // Radius lost per unit of length, measured between the neighbours on either side:
        // narrowing from 0.1 to 0.05 over 0.5 gives 0.1, which leans the normal towards the tip.
        const float slope =
            (before.radius - after.radius) / std::max((after.along - before.along) * length, 1e-4f);
        for (int s = 0; s < sides; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
            const float c = std::cos(angle), n = std::sin(angle);
            const glm::vec3 out = side * (c * squash.x) + depth * (n * squash.y);
            const glm::vec3 at = base + axis * (profile[static_cast<size_t>(r)].along * length) +
                                 out * profile[static_cast<size_t>(r)].radius;
            // Positions are multiplied by the squash but normals divided by it, as the normal of
            // an ellipse requires; both squash values must therefore be nonzero.
            const glm::vec3 normal = side * (c / squash.x) + depth * (n / squash.y) + axis * slope;
            AddVertex(binding, profile[static_cast<size_t>(r)].along, at, normal);
        }
    }
    // A cone that ends in a point may have only one ring; this loop then does nothing and the caps
    // form the whole surface.
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            const int a = first + r * sides + s, b = first + r * sides + (s + 1) % sides;
            triangle(a, b + sides, a + sides);
            triangle(a, b, b + sides);
        }
    }
    // Caps: a centre vertex at each end (flat, or the point) closes the solid.
    const int bottom = first + rings * sides;
    AddVertex(binding, profile.front().along, base + axis * (profile.front().along * length), -axis);
    const int top = bottom + 1;
    AddVertex(binding, profile.back().along, base + axis * (profile.back().along * length), axis);
    const int last = first + (rings - 1) * sides;
    for (int s = 0; s < sides; ++s) {
        triangle(bottom, first + (s + 1) % sides, first + s);
        triangle(top, last + s, last + (s + 1) % sides);
    }
}

void MeshBuilder::Capsule(Binding binding, glm::vec3 a, glm::vec3 b, float ra, float rb) {
    // The profile runs outside 0 to 1: with ra 0.1 and length 0.4 it starts at -0.225, which is
    // 0.09 before `a`. AddVertex clamps the blend there. The two ends must not coincide.
    const float length = glm::length(b - a);
    // Rounded past each end, so neighbouring limbs overlap at the joint.
    const std::vector<Ring> profile = {{-0.9f * ra / length, 0.0f},
                                       {-0.35f * ra / length, 0.92f * ra},
                                       {1.0f + 0.35f * rb / length, 0.92f * rb},
                                       {1.0f + 0.9f * rb / length, 0.0f}};
    Lathe(binding, a, b, profile, {1, 1}, 6);
}

void MeshBuilder::Ellipsoid(Binding binding, glm::vec3 centre, glm::vec3 radii, int sides) {
    // A unit sphere's profile along y, stretched: radii.x across, radii.z in depth.
    std::vector<Ring> profile;
    // Ten sides give six steps, so five rings between the poles; six sides give four steps and
    // three rings.
    const int steps = sides / 2 + 1;
    for (int i = 0; i <= steps; ++i) {
        const float angle = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(steps);
        // The poles are set to exactly 0 because Lathe tests the radius for that, and the sine of
        // pi is not exact in floats.
        const bool pole = i == 0 || i == steps;
        profile.push_back({0.5f - 0.5f * std::cos(angle), pole ? 0.0f : std::sin(angle) * radii.x});
    }
    // The rings carry radii.x, so the depth is scaled by the ratio to come out as radii.z; radii.x
    // must not be 0.
    Lathe(binding, centre - glm::vec3(0, radii.y, 0), centre + glm::vec3(0, radii.y, 0), profile,
          {1.0f, radii.z / radii.x}, sides);
}

void MeshBuilder::Frustum(Binding binding, glm::vec3 base, glm::vec3 top, float rBase, float rTop,
                          glm::vec2 squash, int sides) {
    Lathe(binding, base, top, {{0.0f, rBase}, {1.0f, rTop}}, squash, sides);
}

void MeshBuilder::Box(Binding binding, glm::vec3 centre, glm::vec3 size, glm::vec3 yawPitchRoll) {
    glm::mat4 turn(1.0f);
    // The angles are not in axis order: x of the vector turns about y, and y about x. Each rotate
    // multiplies on the right, so a point is rolled first, then pitched, then yawed.
    turn = glm::rotate(turn, glm::radians(yawPitchRoll.x), glm::vec3(0, 1, 0));
    turn = glm::rotate(turn, glm::radians(yawPitchRoll.y), glm::vec3(1, 0, 0));
    turn = glm::rotate(turn, glm::radians(yawPitchRoll.z), glm::vec3(0, 0, 1));
    const glm::vec3 half = size * 0.5f;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float face : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Every face has four vertices of its own, since the shared corners need a different
            // normal on each face: 24 vertices and 12 triangles per box.
            const int first = static_cast<int>(parts_[static_cast<size_t>(current_)].positions.size());
            glm::vec3 normal(0.0f);
            normal[axis] = face;
            for (const auto& corner : corners) {
                glm::vec3 p(0.0f);
                p[axis] = face * half[axis];
                p[u] = corner[0] * half[u];
                p[v] = corner[1] * half[v];
                // With `along` fixed at 0, a blend that starts at 0 or later leaves the whole box
                // on binding.from.
                AddVertex(binding, 0.0f, centre + glm::vec3(turn * glm::vec4(p, 1.0f)),
                          glm::vec3(turn * glm::vec4(normal, 0.0f)));
            }
            // Counter-clockwise seen from outside: u, v, axis form a right-handed frame.
            if (face > 0) {
                AddTriangle(first, first + 1, first + 2);
                AddTriangle(first, first + 2, first + 3);
            } else {
                AddTriangle(first, first + 2, first + 1);
                AddTriangle(first, first + 3, first + 2);
            }
        }
    }
}

}  // namespace pelmora::models
