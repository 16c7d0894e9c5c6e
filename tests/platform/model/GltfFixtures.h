// Small glTF files, one per feature, written as JSON with their buffer embedded: the model tests load
// them and the loader's fuzzing starts from them.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pelmora::test {

/// Builds a glTF document around one buffer; every accessor gets a buffer view of its own.
class GltfBuilder {
  public:
    GltfBuilder() { doc["asset"] = {{"version", "2.0"}}; }

    nlohmann::json doc;

    int Floats(const std::vector<float>& values, const char* type) {
        return Add(values.data(), values.size() * sizeof(float), 5126, type,
                   values.size() / Components(type));
    }
    int UShorts(const std::vector<std::uint16_t>& values, const char* type) {
        return Add(values.data(), values.size() * sizeof(std::uint16_t), 5123, type,
                   values.size() / Components(type));
    }
    int UBytes(const std::vector<std::uint8_t>& values, const char* type) {
        return Add(values.data(), values.size(), 5121, type, values.size() / Components(type));
    }

    /// The .gltf text, with the buffer as a base64 data URI.
    std::string Text() const {
        nlohmann::json out = doc;
        if (bin_.empty()) return out.dump();
        out["buffers"] = {
            {{"byteLength", bin_.size()}, {"uri", "data:application/octet-stream;base64," + Base64(bin_)}}};
        return out.dump();
    }

    /// The same model as a .glb: header, JSON chunk and binary chunk.
    std::vector<std::uint8_t> Binary() const {
        nlohmann::json out = doc;
        out["buffers"] = {{{"byteLength", bin_.size()}}};
        std::string json = out.dump();
        json.append((4 - json.size() % 4) % 4, ' ');
        std::vector<std::uint8_t> bin = bin_;
        bin.resize((bin.size() + 3) / 4 * 4, 0);
        std::vector<std::uint8_t> glb;
        Word(glb, 0x46546C67);  // "glTF"
        Word(glb, 2);
        Word(glb, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
        Word(glb, static_cast<std::uint32_t>(json.size()));
        Word(glb, 0x4E4F534A);  // "JSON"
        glb.insert(glb.end(), json.begin(), json.end());
        Word(glb, static_cast<std::uint32_t>(bin.size()));
        Word(glb, 0x004E4942);  // "BIN"
        glb.insert(glb.end(), bin.begin(), bin.end());
        return glb;
    }

    /// The buffer's bytes, for a .gltf that keeps them in a .bin beside it.
    const std::vector<std::uint8_t>& Buffer() const { return bin_; }

  private:
    std::vector<std::uint8_t> bin_;

    static size_t Components(const std::string& type) {
        if (type == "SCALAR") return 1;
        if (type == "VEC2") return 2;
        if (type == "VEC3") return 3;
        if (type == "MAT4") return 16;
        return 4;
    }

    int Add(const void* data, size_t bytes, int componentType, const char* type, size_t count) {
        while (bin_.size() % 4) bin_.push_back(0);
        const size_t offset = bin_.size();
        bin_.resize(offset + bytes);
        std::memcpy(bin_.data() + offset, data, bytes);
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
        doc["accessors"].push_back({{"bufferView", doc["bufferViews"].size() - 1},
                                    {"componentType", componentType},
                                    {"count", count},
                                    {"type", type}});
        return static_cast<int>(doc["accessors"].size() - 1);
    }

    static void Word(std::vector<std::uint8_t>& out, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    static std::string Base64(const std::vector<std::uint8_t>& bytes) {
        static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (size_t i = 0; i < bytes.size(); i += 3) {
            const std::uint32_t chunk = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                        (i + 2 < bytes.size() ? bytes[i + 2] : 0);
            out += kDigits[(chunk >> 18) & 63];
            out += kDigits[(chunk >> 12) & 63];
            out += i + 1 < bytes.size() ? kDigits[(chunk >> 6) & 63] : '=';
            out += i + 2 < bytes.size() ? kDigits[chunk & 63] : '=';
        }
        return out;
    }
};

/// "Hips" at (0, 1, 0) with "Spine" above it, "Head" on the spine, and a "HandMarker" one unit to the
/// file's +x (its right is the game's left: the game mirrors x).
inline GltfBuilder HierarchyFixture() {
    GltfBuilder b;
    b.doc["nodes"] = {{{"name", "Hips"}, {"translation", {0, 1, 0}}, {"children", {1}}},
                      {{"name", "Spine"}, {"translation", {0, 0.5, 0}}, {"children", {2, 3}}},
                      {{"name", "Head"}, {"translation", {0, 0.5, 0}}, {"scale", {2, 2, 2}}},
                      {{"name", "HandMarker"}, {"translation", {1, 0, 0}}}};
    b.doc["scenes"] = {{{"nodes", {0}}}};
    b.doc["scene"] = 0;
    return b;
}

/// One mesh of two primitives: a red indexed triangle with normals, UVs and vertex colours, and a blue
/// triangle without indices.
inline GltfBuilder PrimitivesFixture() {
    GltfBuilder b;
    const int positions = b.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    const int normals = b.Floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
    const int uvs = b.Floats({0, 0, 1, 0, 0, 1}, "VEC2");
    const int colours = b.UBytes({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255}, "VEC4");
    b.doc["accessors"][colours]["normalized"] = true;
    const int indices = b.UShorts({0, 1, 2}, "SCALAR");
    const int second = b.Floats({0, 0, 1, 1, 0, 1, 0, 1, 1}, "VEC3");
    b.doc["materials"] = {
        {{"name", "Red"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}},
        {{"name", "Blue"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0, 0, 1, 0.5}}}}}};
    b.doc["meshes"] = {
        {{"name", "Pair"},
         {"primitives",
          {{{"attributes",
             {{"POSITION", positions}, {"NORMAL", normals}, {"TEXCOORD_0", uvs}, {"COLOR_0", colours}}},
            {"indices", indices},
            {"material", 0}},
           {{"attributes", {{"POSITION", second}}}, {"material", 1}}}}}};
    b.doc["nodes"] = {{{"name", "Pair"}, {"mesh", 0}}};
    return b;
}

/// A skinned strip: "Body" carries the mesh, bound to "Root" at the origin and "Arm" at (0, 1, 0).
/// Vertex 0 (0, 0, 0) follows Root, vertex 1 (0, 2, 0) follows Arm, vertex 2 (0, 1, 0) both by half.
/// Accessor "badIndices" is not used; the refusal cases point the primitive at it.
inline GltfBuilder SkinFixture() {
    GltfBuilder b;
    const int positions = b.Floats({0, 0, 0, 0, 2, 0, 0, 1, 0}, "VEC3");
    const int joints = b.UBytes({0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}, "VEC4");
    const int weights = b.Floats({1, 0, 0, 0, 1, 0, 0, 0, 0.5, 0.5, 0, 0}, "VEC4");
    const int indices = b.UShorts({0, 1, 2}, "SCALAR");
    const int inverseBinds = b.Floats(
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1},
        "MAT4");
    b.UShorts({0, 1, 7}, "SCALAR");
    b.doc["meshes"] = {
        {{"name", "Strip"},
         {"primitives",
          {{{"attributes", {{"POSITION", positions}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}},
            {"indices", indices}}}}}};
    b.doc["skins"] = {
        {{"name", "Rig"}, {"joints", {1, 2}}, {"inverseBindMatrices", inverseBinds}, {"skeleton", 1}}};
    b.doc["nodes"] = {{{"name", "Body"}, {"mesh", 0}, {"skin", 0}},
                      {{"name", "Root"}, {"children", {2}}},
                      {{"name", "Arm"}, {"translation", {0, 1, 0}}}};
    b.doc["scenes"] = {{{"nodes", {0, 1}}}};
    return b;
}

/// "Box" with four clips over keys at 0, 1 and 2 s (x = 0, 2, 4): "Step" and "Linear" on translation,
/// "Cubic" from x 0 to 2 over 2 s leaving with slope 2, and "Turn" from identity to 90 degrees about the
/// file's y in 1 s.
inline GltfBuilder AnimationFixture() {
    GltfBuilder b;
    const int times = b.Floats({0, 1, 2}, "SCALAR");
    const int xs = b.Floats({0, 0, 0, 2, 0, 0, 4, 0, 0}, "VEC3");
    const int cubicTimes = b.Floats({0, 2}, "SCALAR");
    // in-tangent, value, out-tangent per key
    const int cubic = b.Floats({0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0}, "VEC3");
    const int turnTimes = b.Floats({0, 1}, "SCALAR");
    const int turn = b.Floats({0, 0, 0, 1, 0, 0.70710678f, 0, 0.70710678f}, "VEC4");
    auto clip = [](const char* name, const char* path, const char* interpolation, int input, int output) {
        return nlohmann::json{
            {"name", name},
            {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", path}}}}}},
            {"samplers", {{{"input", input}, {"output", output}, {"interpolation", interpolation}}}}};
    };
    b.doc["animations"] = {clip("Step", "translation", "STEP", times, xs),
                           clip("Linear", "translation", "LINEAR", times, xs),
                           clip("Cubic", "translation", "CUBICSPLINE", cubicTimes, cubic),
                           clip("Turn", "rotation", "LINEAR", turnTimes, turn)};
    b.doc["nodes"] = {{{"name", "Box"}, {"translation", {0, 5, 0}}}};
    return b;
}

}  // namespace pelmora::test
