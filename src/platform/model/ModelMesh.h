// Mesh data of a loaded model: submeshes with their vertices, triangles, skin weights and base colour.
#pragma once

#include "platform/math/MathTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pelmora {

/// One primitive of a mesh, drawn with one material. Every vertex array is either empty or as long as
/// positions; indices are triangle lists into them, all checked in range when the model was loaded.
struct ModelSubmesh {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    /// Up to four joints per vertex, as indices into the skin's joint list, with their weights (sum 1, or
    /// all 0 for a vertex that follows the mesh's own node).
    std::vector<std::array<std::uint16_t, 4>> joints;
    std::vector<Vector4> weights;
    std::vector<std::uint32_t> indices;
    std::string materialName;
    Color baseColor = Color::White();
};

/// A mesh of a model: its name and submeshes. Shared, read-only, by every instance of the model.
struct ModelMesh {
    std::string name;
    std::vector<ModelSubmesh> submeshes;
};

}  // namespace pelmora
