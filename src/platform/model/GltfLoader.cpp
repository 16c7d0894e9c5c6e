// Loads glTF 2.0 models (.glb and .gltf) into the engine's own model data; the file format stays here.
#include "platform/model/GltfLoader.h"

#include "platform/core/Debug.h"
#include "platform/math/Quat.h"
#include "platform/model/ModelCache.h"
#include "platform/storage/MappedFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>

#include <glm/gtx/matrix_decompose.hpp>
// The parser is built here rather than linked from its shared library: one library fewer to load at
// start, and the fuzzing sees its branches. Pictures are never decoded, so no image code is built.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

namespace pelmora {
namespace fs = std::filesystem;
namespace {

namespace tg = tinygltf;

// Bounds that keep a hostile file from exhausting memory or the stack before any other check runs.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
// RootsOf searches its own list for each root, so its cost can grow with the square of the node
// count; this bound caps it.
constexpr size_t kMaxNodes = 65536;
// Roots count as level 0, so a node at depth 256 still passes and one at 257 is refused.
constexpr size_t kMaxDepth = 256;
// Vertex joints are stored in 16 bits, 0 to 65535, so a longer skin would have joints that no
// vertex could name.
constexpr size_t kMaxJoints = 65536;

/// Thrown inside the loader only; LoadBytes turns it into a refusal with the message.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string N(size_t value) {
    return std::to_string(value);
}

// Being noreturn lets functions such as ReadInterpolation end in a refusal without returning a
// value.
[[noreturn]] void Refuse(const std::string& message) {
    throw Refused(message);
}

// glTF is right-handed with +Z the asset's front; the game is left-handed with +Z forward. Mirroring x
// keeps up and front and makes the file's right the game's right.
Vector3 Mirror(const Vector3& v) {
    return Vector3(-v.x, v.y, v.z);
}
// Mirroring x reverses turns about y and z and keeps those about x, so y and z change sign. A
// quarter turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
Vector4 MirrorRotation(const Vector4& xyzw) {
    return Vector4(xyzw.x, -xyzw.y, -xyzw.z, xyzw.w);
}
// Computes S * m * S, where S flips x, so the matrix takes mirrored input to mirrored output. In a
// product of such matrices the inner S pairs cancel, which keeps mirrored node and inverse bind
// matrices consistent.
Matrix4x4 Mirror(Matrix4x4 m) {
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            // Row 0 and column 0 change sign except where they meet, as that element is flipped
            // twice. The translation's x, m[3][0], is negated while m[0][0] is kept.
            if ((col == 0) != (row == 0)) m[col][row] = -m[col][row];
        }
    }
    return m;
}

// ---- Accessors: every byte range is checked against its view and buffer before it is read.

int ComponentBytes(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
    }
    return 0;
}

// Multiplied by ComponentBytes this gives the element size: a VEC3 of floats takes 3 * 4 = 12
// bytes. Unlisted types give 0, and the callers' type lists leave them out.
int ComponentsOf(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        case TINYGLTF_TYPE_MAT4:
            return 16;
    }
    return 0;
}

// Copies with memcpy because the file may place an element at an address not aligned for T. A
// double holds floats and integers of up to 32 bits exactly, so one return type serves them all.
template <class T>
double Load(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return static_cast<double>(value);
}

// Normalised integers are divided by their largest positive value. The signed types reach one step
// further below zero: -128 / 127 is about -1.008, so the result is held at -1.
double ReadComponent(const unsigned char* at, int componentType, bool normalized) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return normalized ? std::max(Load<std::int8_t>(at) / 127.0, -1.0) : Load<std::int8_t>(at);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return Load<std::uint8_t>(at) / (normalized ? 255.0 : 1.0);
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return normalized ? std::max(Load<std::int16_t>(at) / 32767.0, -1.0) : Load<std::int16_t>(at);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return Load<std::uint16_t>(at) / (normalized ? 65535.0 : 1.0);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return Load<std::uint32_t>(at) / (normalized ? 4294967295.0 : 1.0);
        default:
            return Load<float>(at);
    }
}

/// What an accessor may hold where it is used: element types and component types.
struct AccessorUse {
    const char* what;
    // An initializer_list only refers to its elements, so an AccessorUse should live no longer
    // than the call or scope that wrote its lists.
    std::initializer_list<int> types;
    std::initializer_list<int> componentTypes;
};

// Gives back a reference into file once the index, the types and the buffer view index have
// passed. CheckedBytes relies on that last check, as it indexes bufferViews directly.
const tg::Accessor& CheckedAccessor(const tg::Model& file, int index, const AccessorUse& use) {
    const std::string where = std::string(use.what) + " (accessor " + std::to_string(index) + ")";
    if (index < 0 || static_cast<size_t>(index) >= file.accessors.size()) Refuse(where + " does not exist");
    const tg::Accessor& accessor = file.accessors[static_cast<size_t>(index)];
    // A sparse accessor replaces some elements with data stored elsewhere, so reading its base
    // bytes alone would give wrong values without any sign.
    if (accessor.sparse.isSparse) Refuse(where + " is sparse; sparse accessors are not supported");
    if (std::find(use.types.begin(), use.types.end(), accessor.type) == use.types.end() ||
        std::find(use.componentTypes.begin(), use.componentTypes.end(), accessor.componentType) ==
            use.componentTypes.end()) {
        Refuse(where + " has an element or component type that does not fit its use");
    }
    if (accessor.bufferView < 0 || static_cast<size_t>(accessor.bufferView) >= file.bufferViews.size()) {
        Refuse(where + " has no valid buffer view");
    }
    return accessor;
}

/// The accessor's bytes: where its elements start, their stride, checked to lie inside view and buffer.
struct ElementBytes {
    // Points into the buffer held by the tg::Model, so it is valid only while that model lives and
    // its data is unchanged.
    const unsigned char* first = nullptr;
    std::uint64_t stride = 0;
};

// Works from the outside in: the buffer must exist, the view must lie in the buffer, and the
// elements must lie in the view.
ElementBytes CheckedBytes(const tg::Model& file, const tg::Accessor& accessor, const std::string& where) {
    const tg::BufferView& view = file.bufferViews[static_cast<size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= file.buffers.size()) {
        Refuse(where + " reads a buffer that does not exist");
    }
    const std::vector<unsigned char>& data = file.buffers[static_cast<size_t>(view.buffer)].data;
    const std::uint64_t viewEnd = std::uint64_t{view.byteOffset} + view.byteLength;
    // Offset and length are each compared alone first, because their 64-bit sum could wrap round
    // and look small.
    if (view.byteOffset > data.size() || view.byteLength > data.size() || viewEnd > data.size()) {
        Refuse(where + " reads a buffer view that runs past the end of its buffer");
    }
    const std::uint64_t element =
        std::uint64_t(ComponentsOf(accessor.type)) * ComponentBytes(accessor.componentType);
    // A byteStride of 0 means tightly packed elements. A larger one steps over interleaved data:
    // float positions stored together with normals take 12 bytes each at a stride of 24.
    const std::uint64_t stride = view.byteStride ? view.byteStride : element;
    if (stride < element) Refuse(where + " has a byte stride shorter than its elements");
    // An empty accessor reads nothing, and count - 1 would wrap for it.
    if (accessor.count > 0) {
        // The last element needs only its own size, not a full stride. Three 12-byte elements at
        // stride 24 and offset 0 end at 24 * 2 + 12 = 60, so a 60-byte view is enough. Count and
        // offset are bounded by the view before they enter the sum.
        if (accessor.count > view.byteLength || accessor.byteOffset > view.byteLength ||
            accessor.byteOffset + stride * (accessor.count - 1) + element > view.byteLength) {
            Refuse(where + " reads past the end of its buffer view");
        }
    }
    return {data.data() + view.byteOffset + accessor.byteOffset, stride};
}

/// Reads every component of an accessor as T (integers normalised when the file says so); returns the
/// number of components per element.
/// Bytes that the accessors of the file being converted may still decode to. Many meshes can point at one
/// big accessor, so without this a small file could ask for gigabytes. Set by Convert, one load at a time
/// per thread.
thread_local std::uint64_t decodeBudget = 0;

// Must run before the first ReadAccessor of a load, since the budget starts at 0 on each thread
// and otherwise holds what the previous load left.
void SetDecodeBudget(const tg::Model& file) {
    std::uint64_t bytes = 0;
    for (const tg::Buffer& buffer : file.buffers) bytes += buffer.data.size();
    // Bytes widen to floats (4x), and files share accessors a little: ample for real models.
    decodeBudget = 16 * bytes + (64u << 10);
}

// Replaces out with count * components values, packed in file order whatever the stride: three
// VEC3 elements give nine values. A failed check throws Refused, and out may then be partly
// filled.
template <class T>
int ReadAccessor(const tg::Model& file, int index, const AccessorUse& use, std::vector<T>& out) {
    const tg::Accessor& accessor = CheckedAccessor(file, index, use);
    const std::string where = std::string(use.what) + " (accessor " + std::to_string(index) + ")";
    const ElementBytes bytes = CheckedBytes(file, accessor, where);
    const int components = ComponentsOf(accessor.type);
    const int size = ComponentBytes(accessor.componentType);
    // Charged at the decoded size: 1000 VEC3 elements read as float cost 1000 * 3 * 4 = 12000
    // bytes, whatever their component type in the file.
    const std::uint64_t decoded =
        std::uint64_t{accessor.count} * static_cast<std::uint64_t>(components) * sizeof(T);
    if (decoded > decodeBudget)
        Refuse("reads its data over and over, more than a model of its size can hold");
    // Taken off before reserve, so memory is asked for only when the budget covers it. Reading one
    // accessor again is charged again.
    decodeBudget -= decoded;
    out.clear();
    out.reserve(accessor.count * static_cast<size_t>(components));
    for (size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* element = bytes.first + i * bytes.stride;
        for (int c = 0; c < components; ++c) {
            const double value =
                ReadComponent(element + c * size, accessor.componentType, accessor.normalized);
            // Stopping NaN here also matters further on: the sort check in ReadKeyTimes needs
            // numbers that can be ordered.
            if (!std::isfinite(value)) Refuse(where + " holds a value that is not a finite number");
            out.push_back(static_cast<T>(value));
        }
    }
    return components;
}

constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;
constexpr int kUByte = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
constexpr int kUShort = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
constexpr int kByte = TINYGLTF_COMPONENT_TYPE_BYTE;
constexpr int kShort = TINYGLTF_COMPONENT_TYPE_SHORT;

// ---- Features: anything the game cannot show faithfully is refused by name.

void CheckFeatures(const tg::Model& file, const std::string& name) {
    // Only required extensions refuse the file. Those merely listed as used pass, since glTF
    // expects files to stay loadable without them.
    if (!file.extensionsRequired.empty()) {
        std::string names;
        for (const std::string& name : file.extensionsRequired) names += (names.empty() ? "" : ", ") + name;
        Refuse("needs the extension(s) " + names + ", which the game does not support");
    }
    // A model taken from ModelCache skips Convert, and with it this warning.
    if (!file.textures.empty()) {
        Debug::LogWarning("model \"" + name +
                          "\": textures are not supported yet, so it is drawn with its base colours.");
    }
}

const char* ModeName(int mode) {
    switch (mode) {
        case TINYGLTF_MODE_POINTS:
            return "points";
        case TINYGLTF_MODE_LINE:
        case TINYGLTF_MODE_LINE_LOOP:
        case TINYGLTF_MODE_LINE_STRIP:
            return "lines";
        case TINYGLTF_MODE_TRIANGLE_STRIP:
            return "triangle strips";
        case TINYGLTF_MODE_TRIANGLE_FAN:
            return "triangle fans";
    }
    return "an unknown primitive mode";
}

// Runs before any data of the primitive is read, and the readers build on it: POSITION exists for
// ReadPositionsAndNormals, and joints come with weights for ReadSkinWeights.
void CheckPrimitiveFeatures(const tg::Primitive& primitive, const std::string& where) {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES) {
        Refuse(where + " draws " + ModeName(primitive.mode) + "; only triangle lists are supported");
    }
    if (!primitive.targets.empty()) Refuse(where + " has morph targets, which are not supported");
    if (primitive.attributes.count("JOINTS_1") || primitive.attributes.count("WEIGHTS_1")) {
        Refuse(where + " has more than 4 joint weights per vertex; at most 4 are supported");
    }
    if (primitive.attributes.count("JOINTS_0") != primitive.attributes.count("WEIGHTS_0")) {
        Refuse(where + " has joints without weights or weights without joints");
    }
    if (!primitive.attributes.count("POSITION")) Refuse(where + " has no POSITION attribute");
}

// ---- Meshes.

int Attribute(const tg::Primitive& primitive, const char* name) {
    auto it = primitive.attributes.find(name);
    return it == primitive.attributes.end() ? -1 : it->second;
}

/// Reads an optional vertex attribute; it must have one element per vertex.
template <class T>
bool ReadVertexAttribute(const tg::Model& file, const tg::Primitive& primitive, const AccessorUse& use,
                         size_t vertices, std::vector<T>& out, int& components) {
    // For a missing attribute, out and components keep what they held, so callers must look at the
    // result before using them.
    const int index = Attribute(primitive, use.what);
    if (index < 0) return false;
    components = ReadAccessor(file, index, use, out);
    // out counts components, not elements: 24 vertices with VEC2 texture coordinates need 48
    // values. ReadSkinWeights indexes by vertex on the strength of this check.
    if (out.size() != vertices * static_cast<size_t>(components)) {
        Refuse(std::string(use.what) + " has " + N(out.size() / components) + " elements for " + N(vertices) +
               " vertices");
    }
    return true;
}

// Comes first among the readers because sub.positions sets the vertex count the others compare
// with. Normals are optional and stay empty when the file has none.
void ReadPositionsAndNormals(const tg::Model& file, const tg::Primitive& primitive, ModelSubmesh& sub) {
    std::vector<float> values;
    ReadAccessor(file, Attribute(primitive, "POSITION"), {"POSITION", {TINYGLTF_TYPE_VEC3}, {kFloat}},
                 values);
    for (size_t i = 0; i + 2 < values.size(); i += 3) {
        sub.positions.push_back(Mirror(Vector3(values[i], values[i + 1], values[i + 2])));
    }
    int components = 0;
    const AccessorUse normals{"NORMAL", {TINYGLTF_TYPE_VEC3}, {kFloat}};
    if (ReadVertexAttribute(file, primitive, normals, sub.positions.size(), values, components)) {
        for (size_t i = 0; i < values.size(); i += 3) {
            sub.normals.push_back(Mirror(Vector3(values[i], values[i + 1], values[i + 2])));
        }
    }
}

// Both attributes are optional and leave their list empty when missing. Texture coordinates are
// not mirrored, since they lie on a picture and not in space.
void ReadUvsAndColours(const tg::Model& file, const tg::Primitive& primitive, ModelSubmesh& sub) {
    std::vector<float> values;
    int components = 0;
    const AccessorUse uvs{"TEXCOORD_0", {TINYGLTF_TYPE_VEC2}, {kFloat, kUByte, kUShort}};
    if (ReadVertexAttribute(file, primitive, uvs, sub.positions.size(), values, components)) {
        for (size_t i = 0; i < values.size(); i += 2) sub.uvs.emplace_back(values[i], values[i + 1]);
    }
    const AccessorUse colours{"COLOR_0", {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, {kFloat, kUByte, kUShort}};
    // Steps by 3 or 4, depending on whether the file stores alpha; a colour without it becomes
    // opaque.
    if (ReadVertexAttribute(file, primitive, colours, sub.positions.size(), values, components)) {
        for (size_t i = 0; i < values.size(); i += static_cast<size_t>(components)) {
            sub.colors.push_back(
                {values[i], values[i + 1], values[i + 2], components == 4 ? values[i + 3] : 1.0f});
        }
    }
}

// Fills joints and weights side by side, one entry per vertex, or leaves both empty. The joint
// numbers index a skin's joint list, not the nodes, and CheckSkinnedMeshes compares them with its
// length once the skins are read.
void ReadSkinWeights(const tg::Model& file, const tg::Primitive& primitive, ModelSubmesh& sub) {
    std::vector<std::uint32_t> joints;
    std::vector<float> weights;
    int components = 0;
    const size_t vertices = sub.positions.size();
    if (!ReadVertexAttribute(file, primitive, {"JOINTS_0", {TINYGLTF_TYPE_VEC4}, {kUByte, kUShort}}, vertices,
                             joints, components)) {
        return;
    }
    // The result needs no test: CheckPrimitiveFeatures has made sure that WEIGHTS_0 is there
    // whenever JOINTS_0 is.
    ReadVertexAttribute(file, primitive, {"WEIGHTS_0", {TINYGLTF_TYPE_VEC4}, {kFloat, kUByte, kUShort}},
                        vertices, weights, components);
    for (size_t v = 0; v < vertices; ++v) {
        const size_t i = v * 4;
        sub.joints.push_back(
            {static_cast<std::uint16_t>(joints[i]), static_cast<std::uint16_t>(joints[i + 1]),
             static_cast<std::uint16_t>(joints[i + 2]), static_cast<std::uint16_t>(joints[i + 3])});
        // Negative weights count as 0, and the rest are then scaled to add up to 1: (0.6, -0.1,
        // 0.2, 0) becomes (0.6, 0, 0.2, 0) with the sum 0.8, and ends as (0.75, 0, 0.25, 0).
        Vector4 w(std::max(weights[i], 0.0f), std::max(weights[i + 1], 0.0f), std::max(weights[i + 2], 0.0f),
                  std::max(weights[i + 3], 0.0f));
        const float sum = w.x + w.y + w.z + w.w;
        // Exporters round weights; an all-zero vertex stays zero and follows its mesh's own node.
        sub.weights.push_back(sum > 0.0f ? w / sum : Vector4(0.0f));
    }
}

// Gives the submesh an index list whether the file has one or not, made of whole triangles with
// every index inside the vertices. The corner swap at the end covers both cases: 0, 1, 2 becomes
// 0, 2, 1. The messages leave out the mesh, which ReadMesh puts in front.
void ReadIndices(const tg::Model& file, const tg::Primitive& primitive, ModelSubmesh& sub) {
    const size_t vertices = sub.positions.size();
    if (primitive.indices < 0) {
        if (vertices % 3 != 0) Refuse("has " + N(vertices) + " vertices, not a whole number of triangles");
        for (size_t i = 0; i < vertices; ++i) sub.indices.push_back(static_cast<std::uint32_t>(i));
    } else {
        ReadAccessor(
            file, primitive.indices,
            {"indices", {TINYGLTF_TYPE_SCALAR}, {kUByte, kUShort, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT}},
            sub.indices);
        if (sub.indices.size() % 3 != 0)
            Refuse("has " + N(sub.indices.size()) + " indices, not whole triangles");
        for (std::uint32_t index : sub.indices) {
            if (index >= vertices)
                Refuse("has index " + N(index) + " beyond its " + N(vertices) + " vertices");
        }
    }
    // Mirroring x turns the winding over; swapping two corners turns it back.
    for (size_t t = 0; t + 2 < sub.indices.size(); t += 3) std::swap(sub.indices[t + 1], sub.indices[t + 2]);
}

// A primitive without a material keeps the submesh's default name and colour. A factor that does
// not have four numbers leaves the colour alone too.
void ReadMaterial(const tg::Model& file, int index, ModelSubmesh& sub) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= file.materials.size())
        Refuse("uses material " + N(index) + ", which does not exist");
    const tg::Material& material = file.materials[static_cast<size_t>(index)];
    const std::vector<double>& factor = material.pbrMetallicRoughness.baseColorFactor;
    sub.materialName = material.name;
    if (factor.size() == 4) {
        sub.baseColor = {static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                         static_cast<float>(factor[2]), static_cast<float>(factor[3])};
    }
}

// Turns each primitive into one submesh, in file order. The features are checked before the
// submesh is added, and positions are read before the rest because the other readers need their
// count.
ModelMesh ReadMesh(const tg::Model& file, size_t index) {
    const tg::Mesh& mesh = file.meshes[index];
    ModelMesh out{mesh.name, {}};
    for (size_t p = 0; p < mesh.primitives.size(); ++p) {
        const tg::Primitive& primitive = mesh.primitives[p];
        const std::string where = "mesh " + N(index) + " primitive " + N(p);
        try {
            CheckPrimitiveFeatures(primitive, where);
            ModelSubmesh& sub = out.submeshes.emplace_back();
            ReadPositionsAndNormals(file, primitive, sub);
            ReadUvsAndColours(file, primitive, sub);
            ReadSkinWeights(file, primitive, sub);
            ReadIndices(file, primitive, sub);
            ReadMaterial(file, primitive.material, sub);
        } catch (const Refused& refused) {
            const std::string message = refused.what();
            // Some messages already open with the primitive's place and others do not. "has 4
            // indices, not whole triangles" turns into "mesh 0 primitive 1: has 4 indices, not
            // whole triangles", while one that starts with the place is passed on as it is.
            Refuse(message.rfind(where, 0) == 0 ? message : where + ": " + message);
        }
    }
    return out;
}

// ---- Nodes: a tree (one parent each, no cycles, bounded depth), stored parents first.

NodePose ReadNodePose(const tg::Node& node, size_t index) {
    const std::string where = "node " + N(index);
    NodePose pose;
    // A node gives either a matrix or separate translation, rotation and scale. The matrix is
    // split into those three, the only parts NodePose can hold; skew and perspective are not kept.
    if (node.matrix.size() == 16) {
        Matrix4x4 m;
        // The 16 numbers come column by column, as glm stores them: i = 12 lands in m[3][0], the x
        // of the translation.
        for (int i = 0; i < 16; ++i)
            m[i / 4][i % 4] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
        Vector3 skew;
        Vector4 perspective;
        if (!glm::decompose(Mirror(m), pose.scale, pose.rotation, pose.position, skew, perspective)) {
            Refuse(where + " has a matrix that is not a placement");
        }
    } else {
        if (!node.matrix.empty()) Refuse(where + " has a matrix without 16 numbers");
        // Parts the node leaves out keep the defaults of NodePose: no offset, no turn and a scale
        // of 1.
        if (node.translation.size() == 3) {
            pose.position = Mirror(Vector3(node.translation[0], node.translation[1], node.translation[2]));
        }
        if (node.rotation.size() == 4) {
            const Vector4 q = MirrorRotation(
                Vector4(node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]));
            // The file orders a quaternion x, y, z, w, while this constructor takes w first.
            pose.rotation = Quat::Normalize(Quaternion(q.w, q.x, q.y, q.z));
        }
        // Scale is not mirrored: flipping x on both sides of a diagonal matrix cancels out.
        if (node.scale.size() == 3) pose.scale = Vector3(node.scale[0], node.scale[1], node.scale[2]);
    }
    const Vector3 r(pose.rotation.x, pose.rotation.y, pose.rotation.z);
    // One sum covers all ten numbers, since a NaN or infinity in any of them carries through.
    // Magnitudes whose square overflows a float, such as 1e30, are refused as well.
    if (!std::isfinite(glm::dot(pose.position, pose.position) + glm::dot(pose.scale, pose.scale) +
                       glm::dot(r, r) + pose.rotation.w)) {
        Refuse(where + " has a placement that is not made of finite numbers");
    }
    return pose;
}

std::vector<int> ParentsOf(const tg::Model& file) {
    std::vector<int> parents(file.nodes.size(), -1);
    for (size_t i = 0; i < file.nodes.size(); ++i) {
        for (int child : file.nodes[i].children) {
            if (child < 0 || static_cast<size_t>(child) >= file.nodes.size()) {
                Refuse("node " + N(i) + " has child " + std::to_string(child) + ", which does not exist");
            }
            // A child listed twice by the same node fails here too. Cycles of two or more nodes
            // can pass, as each node in them has just one parent; NodeOrder finds those.
            if (parents[static_cast<size_t>(child)] != -1 || static_cast<size_t>(child) == i) {
                Refuse("node " + std::to_string(child) + " has more than one parent");
            }
            parents[static_cast<size_t>(child)] = static_cast<int>(i);
        }
    }
    return parents;
}

/// Root nodes: the default scene's first, then any other parentless node.
std::vector<int> RootsOf(const tg::Model& file, const std::vector<int>& parents) {
    std::vector<int> roots;
    if (!file.scenes.empty()) {
        // defaultScene is negative when the file names none, and the first scene then stands in.
        const size_t scene = file.defaultScene >= 0 ? static_cast<size_t>(file.defaultScene) : 0;
        if (scene >= file.scenes.size()) Refuse("the default scene " + N(scene) + " does not exist");
        for (int node : file.scenes[scene].nodes) {
            // A scene may list only parentless nodes, each once. NodeOrder starts from this list,
            // so a repeated or nested node would end up in the order twice.
            if (node < 0 || static_cast<size_t>(node) >= parents.size() ||
                parents[static_cast<size_t>(node)] != -1 ||
                std::find(roots.begin(), roots.end(), node) != roots.end()) {
                Refuse("scene " + N(scene) + " lists node " + std::to_string(node) +
                       ", which is not a root node");
            }
            roots.push_back(node);
        }
    }
    // Nodes outside the chosen scene are kept, because skins and animations may still refer to
    // them by index.
    for (size_t i = 0; i < parents.size(); ++i) {
        if (parents[i] == -1 && std::find(roots.begin(), roots.end(), static_cast<int>(i)) == roots.end()) {
            roots.push_back(static_cast<int>(i));
        }
    }
    return roots;
}

/// Node order with parents first (breadth first from the roots); nodes never reached sit in a cycle.
std::vector<int> NodeOrder(const tg::Model& file) {
    if (file.nodes.size() > kMaxNodes)
        Refuse("has " + N(file.nodes.size()) + " nodes; at most " + N(kMaxNodes) + " are supported");
    const std::vector<int> parents = ParentsOf(file);
    // Serves as result and queue at once: next reads from the front while children are appended,
    // so a parent always stands before its children. With root 2 holding 0, and 0 holding 1, it
    // grows from 2 to 2, 0 and then 2, 0, 1.
    std::vector<int> order = RootsOf(file, parents);
    std::vector<size_t> depth(file.nodes.size(), 0);
    for (size_t next = 0; next < order.size(); ++next) {
        // Copied out by value, since push_back below may move the list's storage.
        const int node = order[next];
        for (int child : file.nodes[static_cast<size_t>(node)].children) {
            depth[static_cast<size_t>(child)] = depth[static_cast<size_t>(node)] + 1;
            if (depth[static_cast<size_t>(child)] > kMaxDepth)
                Refuse("has a node hierarchy deeper than " + N(kMaxDepth) + " levels");
            order.push_back(child);
        }
    }
    // Each node has at most one parent, so none is appended twice, and a shorter order means that
    // some nodes have no root above them.
    if (order.size() != file.nodes.size()) Refuse("has nodes that are their own ancestors");
    return order;
}

/// remap[file index] = index in the model.
std::vector<int> Remap(const std::vector<int>& order) {
    // Inverts the order: 2, 0, 1 gives remap[2] = 0, remap[0] = 1 and remap[1] = 2. Each node
    // occurs once in a finished order, so every entry is set.
    std::vector<int> remap(order.size());
    for (size_t i = 0; i < order.size(); ++i) remap[static_cast<size_t>(order[i])] = static_cast<int>(i);
    return remap;
}

// -1 means none and is returned as it is; lower values and those at or past count are refused.
int CheckedIndex(int index, size_t count, const std::string& what) {
    if (index < -1 || (index >= 0 && static_cast<size_t>(index) >= count)) {
        Refuse(what + " " + std::to_string(index) + " does not exist");
    }
    return index;
}

// An index that must name something: -1, "none" for CheckedIndex, is refused as well.
int RequiredIndex(int index, size_t count, const std::string& what) {
    if (index < 0) Refuse(what + " " + std::to_string(index) + " does not exist");
    return CheckedIndex(index, count, what);
}

// Entry i of the result is node order[i] of the file, and links between nodes are rewritten
// through remap. Mesh and skin numbers stay as they are, because Convert keeps those lists in file
// order.
std::vector<ModelNode> ReadNodes(const tg::Model& file, const std::vector<int>& order,
                                 const std::vector<int>& remap) {
    std::vector<ModelNode> nodes;
    nodes.reserve(order.size());
    for (int fileIndex : order) {
        const tg::Node& node = file.nodes[static_cast<size_t>(fileIndex)];
        ModelNode& out = nodes.emplace_back();
        out.name = node.name;
        out.pose = ReadNodePose(node, static_cast<size_t>(fileIndex));
        out.mesh =
            CheckedIndex(node.mesh, file.meshes.size(), "node " + std::to_string(fileIndex) + " uses mesh");
        out.skin =
            CheckedIndex(node.skin, file.skins.size(), "node " + std::to_string(fileIndex) + " uses skin");
        for (int child : node.children) out.children.push_back(remap[static_cast<size_t>(child)]);
    }
    // Needs a second pass, because children stand after their parent and do not exist yet when it
    // is read.
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (int child : nodes[i].children) nodes[static_cast<size_t>(child)].parent = static_cast<int>(i);
    }
    return nodes;
}

// ---- Skins.

ModelSkin ReadSkin(const tg::Model& file, size_t index, const std::vector<int>& remap) {
    const tg::Skin& skin = file.skins[index];
    const std::string where = "skin " + N(index);
    if (skin.joints.empty() || skin.joints.size() > kMaxJoints)
        Refuse(where + " has " + N(skin.joints.size()) + " joints");
    ModelSkin out{skin.name, {}, {}, -1};
    for (int joint : skin.joints) {
        out.joints.push_back(
            remap[static_cast<size_t>(RequiredIndex(joint, remap.size(), where + " joint node"))]);
    }
    const int skeleton = CheckedIndex(skin.skeleton, remap.size(), where + " skeleton node");
    out.skeleton = skeleton < 0 ? -1 : remap[static_cast<size_t>(skeleton)];
    out.inverseBindMatrices.assign(out.joints.size(), Matrix4x4(1.0f));
    if (skin.inverseBindMatrices < 0) return out;
    std::vector<float> values;
    ReadAccessor(file, skin.inverseBindMatrices, {"inverse bind matrices", {TINYGLTF_TYPE_MAT4}, {kFloat}},
                 values);
    if (values.size() < out.joints.size() * 16)
        Refuse(where + " has fewer inverse bind matrices than joints");
    for (size_t j = 0; j < out.joints.size(); ++j) {
        Matrix4x4 m;
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = values[j * 16 + static_cast<size_t>(i)];
        out.inverseBindMatrices[j] = Mirror(m);
    }
    return out;
}

/// The highest vertex joint of each mesh (-1 without joints), found once per mesh so that many nodes
/// sharing a big mesh cost no more than one.
std::vector<int> HighestJoints(const std::vector<ModelMesh>& meshes) {
    std::vector<int> highest(meshes.size(), -1);
    for (size_t m = 0; m < meshes.size(); ++m) {
        for (const ModelSubmesh& sub : meshes[m].submeshes) {
            for (const auto& vertex : sub.joints) {
                // All four slots count, even those with weight 0, so an unused slot with a high
                // number raises the result too.
                for (std::uint16_t joint : vertex) highest[m] = std::max(highest[m], static_cast<int>(joint));
            }
        }
    }
    return highest;
}

/// Every vertex joint of a skinned node's mesh must name a joint of its skin.
void CheckSkinnedMeshes(const std::vector<ModelNode>& nodes, const std::vector<ModelMesh>& meshes,
                        const std::vector<ModelSkin>& skins) {
    const std::vector<int> highest = HighestJoints(meshes);
    for (const ModelNode& node : nodes) {
        // The joints of a mesh drawn without a skin are not compared with anything. ReadNodes has
        // already checked both indices against their lists.
        if (node.mesh < 0 || node.skin < 0) continue;
        const int joint = highest[static_cast<size_t>(node.mesh)];
        const size_t joints = skins[static_cast<size_t>(node.skin)].joints.size();
        // A skin with 3 joints accepts joints 0 to 2. The first test keeps -1 from turning into a
        // huge size_t.
        if (joint >= 0 && static_cast<size_t>(joint) >= joints) {
            Refuse("mesh " + N(static_cast<size_t>(node.mesh)) + " uses joint " +
                   N(static_cast<size_t>(joint)) + " but skin " + N(static_cast<size_t>(node.skin)) +
                   " has only " + N(joints) + " joints");
        }
    }
}

// ---- Animations.

ClipInterpolation ReadInterpolation(const std::string& name, const std::string& where) {
    if (name == "STEP") return ClipInterpolation::Step;
    // An empty name counts as linear, which is glTF's default.
    if (name == "LINEAR" || name.empty()) return ClipInterpolation::Linear;
    if (name == "CUBICSPLINE") return ClipInterpolation::CubicSpline;
    Refuse(where + " uses the interpolation \"" + name + "\", which is not supported");
}

// Animated morph target weights end in the refusal here, in line with CheckPrimitiveFeatures,
// which refuses the targets themselves.
ClipChannelPath ReadPath(const std::string& path, const std::string& where) {
    if (path == "translation") return ClipChannelPath::Translation;
    if (path == "rotation") return ClipChannelPath::Rotation;
    if (path == "scale") return ClipChannelPath::Scale;
    Refuse(where + " animates \"" + path + "\"; only translation, rotation and scale are supported");
}

// Leaves at least one key in the channel, so there is always a first and a last time. Equal
// neighbouring times pass; only a step backwards is refused.
void ReadKeyTimes(const tg::Model& file, int accessor, ClipChannel& channel, const std::string& where) {
    ReadAccessor(file, accessor, {"key times", {TINYGLTF_TYPE_SCALAR}, {kFloat}}, channel.times);
    if (channel.times.empty()) Refuse(where + " has no keys");
    if (!std::is_sorted(channel.times.begin(), channel.times.end()))
        Refuse(where + " has key times out of order");
}

// Depends on the channel's path, interpolation and times being set already, which is why ReadClip
// calls it last.
void ReadKeyValues(const tg::Model& file, int accessor, ClipChannel& channel, const std::string& where) {
    const bool rotation = channel.path == ClipChannelPath::Rotation;
    std::vector<float> values;
    const int components =
        rotation
            ? ReadAccessor(file, accessor,
                           {"rotation keys", {TINYGLTF_TYPE_VEC4}, {kFloat, kByte, kShort, kUByte, kUShort}},
                           values)
            : ReadAccessor(file, accessor, {"key values", {TINYGLTF_TYPE_VEC3}, {kFloat}}, values);
    // A cubic key has an in-tangent, a value and an out-tangent. Two cubic translation keys thus
    // need 2 * 3 * 3 = 18 floats, which make 6 entries in channel.values.
    const size_t perKey = channel.interpolation == ClipInterpolation::CubicSpline ? 3 : 1;
    if (values.size() != channel.times.size() * perKey * static_cast<size_t>(components)) {
        Refuse(where + " has " + N(values.size() / components) + " values for " + N(channel.times.size()) +
               " keys");
    }
    // Tangents take the same mirroring as values. Mirroring only flips signs, so a mirrored curve
    // has mirrored tangents.
    for (size_t i = 0; i < values.size(); i += static_cast<size_t>(components)) {
        const Vector3 xyz(values[i], values[i + 1], values[i + 2]);
        switch (channel.path) {
            case ClipChannelPath::Translation:
                channel.values.emplace_back(Mirror(xyz), 0.0f);
                break;
            case ClipChannelPath::Rotation:
                channel.values.push_back(MirrorRotation(Vector4(xyz, values[i + 3])));
                break;
            case ClipChannelPath::Scale:  // mirroring keeps scales
                channel.values.emplace_back(xyz, 0.0f);
                break;
        }
    }
}

// Each channel gets its own copy of the sampler's keys, even where several share one sampler, and
// the decode budget is charged for every copy.
AnimationClip ReadClip(const tg::Model& file, size_t index, const std::vector<int>& remap) {
    const tg::Animation& animation = file.animations[index];
    std::vector<ClipChannel> channels;
    for (size_t c = 0; c < animation.channels.size(); ++c) {
        const tg::AnimationChannel& source = animation.channels[c];
        const std::string where = "animation " + N(index) + " channel " + N(c);
        ClipChannel& channel = channels.emplace_back();
        channel.path = ReadPath(source.target_path, where);
        // A channel without a target node, stored as -1, is refused here as well.
        if (source.target_node < 0 || static_cast<size_t>(source.target_node) >= remap.size()) {
            Refuse(where + " targets a node that does not exist");
        }
        channel.node = remap[static_cast<size_t>(source.target_node)];
        if (source.sampler < 0 || static_cast<size_t>(source.sampler) >= animation.samplers.size()) {
            Refuse(where + " uses a sampler that does not exist");
        }
        const tg::AnimationSampler& sampler = animation.samplers[static_cast<size_t>(source.sampler)];
        channel.interpolation = ReadInterpolation(sampler.interpolation, where);
        ReadKeyTimes(file, sampler.input, channel, where);
        ReadKeyValues(file, sampler.output, channel, where);
    }
    return AnimationClip(animation.name, std::move(channels));
}

// The order of steps matters: the budget is set before the first accessor is read, remap exists
// before nodes, skins and clips use it, and CheckSkinnedMeshes waits for nodes, meshes and skins.
// A Refused from any step ends the conversion, and no partly built model gets out.
std::shared_ptr<const Model> Convert(const tg::Model& file, const std::string& name) {
    CheckFeatures(file, name);
    SetDecodeBudget(file);
    const std::vector<int> order = NodeOrder(file);
    const std::vector<int> remap = Remap(order);
    std::vector<ModelNode> nodes = ReadNodes(file, order, remap);
    std::vector<ModelMesh> meshes;
    for (size_t i = 0; i < file.meshes.size(); ++i) meshes.push_back(ReadMesh(file, i));
    std::vector<ModelSkin> skins;
    for (size_t i = 0; i < file.skins.size(); ++i) skins.push_back(ReadSkin(file, i, remap));
    CheckSkinnedMeshes(nodes, meshes, skins);
    std::vector<AnimationClip> clips;
    for (size_t i = 0; i < file.animations.size(); ++i) clips.push_back(ReadClip(file, i, remap));
    return std::make_shared<const Model>(name, std::move(nodes), std::move(meshes), std::move(skins),
                                         std::move(clips));
}

// ---- Parsing with tinygltf, behind file callbacks that keep external buffers beside the model.

bool NoImageDecoding(tg::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                     void*) {
    return true;  // textures are not drawn yet, so their pictures are never decoded
}

// Compares paths as text after resolving . and .. steps, so only a direct child of the folder
// passes. For the folder /m, /m/a.bin passes while /m/sub/a.bin and /m/../a.bin do not. A null
// folder lets nothing through.
bool IsBesideModel(const std::string& file, void* folder) {
    if (!folder) return false;
    const fs::path path = fs::path(file).lexically_normal();
    const std::string leaf = path.filename().string();
    return !leaf.empty() && leaf != "." && leaf != ".." &&
           path.parent_path() == static_cast<const fs::path*>(folder)->lexically_normal();
}

// Every path "exists" to the parser, so that reading it is the one gate and says why a file is refused.
bool AnyPathExists(const std::string&, void*) {
    return true;
}

// Leaves the path as the parser joined it, without expanding variables or a home folder, so
// IsBesideModel judges the same string that is opened.
std::string KeepPath(const std::string& file, void*) {
    return file;
}

bool ReadBesideModel(std::vector<unsigned char>* out, std::string* error, const std::string& file,
                     void* folder) {
    std::error_code failed;
    if (!IsBesideModel(file, folder) || !fs::is_regular_file(file, failed)) {
        *error = "external file \"" + file + "\" refused: only plain files beside the model are read\n";
        return false;
    }
    // The size is needed first, because the whole file is read into memory at once. It is used
    // only if failed stays clear.
    const std::uintmax_t size = fs::file_size(file, failed);
    std::ifstream stream(file, std::ios::binary);
    if (failed || size > kMaxFileBytes || !stream) {
        *error = "external file \"" + file + "\" cannot be read or is too large\n";
        return false;
    }
    out->resize(static_cast<size_t>(size));
    stream.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(size));
    // A file that ends before the expected size leaves the stream failed, so a partial read counts
    // as a failure.
    return static_cast<bool>(stream);
}

bool NeverWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    *error = "the model loader writes no files";
    return false;
}

// Chooses between binary and text by content, not by file extension. On failure error carries the
// reason, without trailing line breaks because Refusal sets it inside a sentence.
bool Parse(std::span<const std::uint8_t> bytes, const fs::path& folder, tg::Model& out, std::string& error) {
    tg::TinyGLTF parser;
    parser.SetImageLoader(NoImageDecoding, nullptr);
    // The callbacks keep a pointer to this copy, so it must outlive the parsing. An empty folder
    // passes null instead, and ReadBesideModel then refuses every external file.
    fs::path allowed = folder;
    parser.SetFsCallbacks(
        {AnyPathExists, KeepPath, ReadBesideModel, NeverWrite, folder.empty() ? nullptr : &allowed});
    std::string warning;
    const std::string base = folder.string();
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    if (bytes.size() > kMaxFileBytes) {
        error = "is larger than " + N(kMaxFileBytes >> 20) + " MB";
        return false;
    }
    // The parser takes its length as an unsigned int; the size check above keeps this cast exact.
    const auto length = static_cast<unsigned int>(bytes.size());
    const bool parsed =
        binary ? parser.LoadBinaryFromMemory(&out, &error, &warning, bytes.data(), length, base)
               : parser.LoadASCIIFromString(&out, &error, &warning,
                                            reinterpret_cast<const char*>(bytes.data()), length, base);
    if (!parsed && error.empty()) error = "is not a glTF 2.0 file";
    while (!error.empty() && error.back() == '\n') error.pop_back();
    return parsed;
}

// Logs the reason and returns the same line as the failure. The message should come without a full
// stop, as one is added.
RecordResult<std::shared_ptr<const Model>> Refusal(const std::string& name, const std::string& message) {
    const std::string line = "model \"" + name + "\" refused: " + message + ".";
    Debug::LogError(line);
    return RecordResult<std::shared_ptr<const Model>>::Failure(line);
}

// Shared by both entry points; `external` tells whether the file drew on buffers outside itself.
RecordResult<std::shared_ptr<const Model>> Decode(std::span<const std::uint8_t> bytes,
                                                  const std::string& name, const fs::path& folder,
                                                  bool& external) {
    try {
        tg::Model file;
        std::string error;
        if (!Parse(bytes, folder, file, error)) return Refusal(name, error);
        // Any buffer with a uri counts. LoadFile must not cache such a model, since its data could
        // change while its own bytes, and so its key, stay the same.
        external = std::any_of(file.buffers.begin(), file.buffers.end(),
                               [](const tg::Buffer& buffer) { return !buffer.uri.empty(); });
        return RecordResult<std::shared_ptr<const Model>>::Success(Convert(file, name));
    } catch (const Refused& refused) {
        // Refused has to be caught before std::exception, its base, or its message would be
        // wrapped as a file that could not be read.
        return Refusal(name, refused.what());
    } catch (const std::exception& failure) {
        // The parser's own failures (memory, malformed numbers) end the load, never the game.
        return Refusal(name, std::string("it could not be read (") + failure.what() + ")");
    }
}

bool IsBinary(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
}

}  // namespace

// Works on bytes already in memory and leaves ModelCache out, so what Decode reports about
// external buffers is dropped.
RecordResult<std::shared_ptr<const Model>> GltfLoader::LoadBytes(std::span<const std::uint8_t> bytes,
                                                                 const std::string& name,
                                                                 const fs::path& folder) {
    bool external = false;
    return Decode(bytes, name, folder, external);
}

RecordResult<std::shared_ptr<const Model>> GltfLoader::LoadFile(const fs::path& file) {
    const std::string name = file.stem().string();
    // Mapped, not read: most loads only hash the file's bytes to find its cache entry.
    const MappedFile mapped(file);
    if (!mapped.ok()) return Refusal(name, "the file " + file.string() + " cannot be read");
    if (mapped.bytes().size() > kMaxFileBytes)
        return Refusal(name, "the file is larger than " + N(kMaxFileBytes >> 20) + " MB");
    const std::span<const std::uint8_t> bytes = mapped.bytes();
    // Only a self-contained binary file is all its entry's key covers.
    const bool cacheable = IsBinary(bytes);
    const std::uint64_t key = cacheable ? ModelCache::Key(bytes, name) : 0;
    if (cacheable) {
        if (auto cached = ModelCache::Read(key))
            return RecordResult<std::shared_ptr<const Model>>::Success(cached);
    }
    bool external = false;
    std::error_code failed;
    // Absolute, so the parser's joined paths compare with it as they are.
    auto loaded = Decode(bytes, name, fs::absolute(file, failed).parent_path(), external);
    if (loaded && cacheable && !external) ModelCache::Write(key, *loaded.value());
    return loaded;
}

}  // namespace pelmora
