// Loaded meshes on the GPU: one vertex and index buffer per shared mesh, joints from a float texture.
#include "platform/sdl/GlModelPass.h"

#include "platform/model/ModelMesh.h"
#include "platform/render/ModelDrawList.h"

#include "platform/sdl/GlApi.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace pelmora {
namespace {

// A joint past the skin's list, and every vertex without weights, follows the mesh's own node.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uvec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform sampler2D uJoints;
uniform int uJointBase;
uniform int uJointCount;
uniform vec4 uColor;
out vec4 vColor;
// A matrix is four texels of one row; the rows hold a whole number of matrices.
mat4 Joint(uint joint) {
    if (int(joint) >= uJointCount) return uModel;
    int index = uJointBase + int(joint);
    int perRow = textureSize(uJoints, 0).x / 4;
    ivec2 at = ivec2(index % perRow * 4, index / perRow);
    return mat4(texelFetch(uJoints, at, 0), texelFetch(uJoints, at + ivec2(1, 0), 0),
                texelFetch(uJoints, at + ivec2(2, 0), 0), texelFetch(uJoints, at + ivec2(3, 0), 0));
}
void main() {
    mat4 skin = uModel;
    if (uJointCount > 0 && dot(aWeights, vec4(1.0)) > 0.0) {
        skin = aWeights.x * Joint(aJoints.x) + aWeights.y * Joint(aJoints.y) + aWeights.z * Joint(aJoints.z) +
               aWeights.w * Joint(aJoints.w);
    }
    vec4 world = skin * vec4(aPosition, 1.0);
    vec3 n = WorldNormal(skin, aNormal);
    vColor = vec4(Shade(aColor.rgb * uColor.rgb, vec3(0.0), n, world.xyz), 1.0);
    gl_Position = uViewProjection * world;
}
)";

constexpr GLuint kJointUnit = 1;  // unit 0 belongs to the font atlas and pictures
// Matrices in one row of the joint texture: 1,024 texels wide, which every GL 3.3 and WebGL2 allows.
constexpr int kJointsPerRow = 256;

// Matches the shader's five inputs in order, and DescribeVertex gives the GPU the same layout
// through offsetof. A field added or retyped here needs its attribute changed there too. Weights
// that are all zero mark a vertex as unskinned.
struct Vertex {
    Vector3 position;
    Vector3 normal;
    std::uint8_t color[4];
    std::uint16_t joints[4];
    Vector4 weights;
};

// Files without normals get smooth ones from their triangles, weighted by area.
std::vector<Vector3> NormalsOf(const ModelSubmesh& sub) {
    // Normals are taken from the file only when there is one per position; any other count has
    // them all rebuilt from the triangles.
    if (sub.normals.size() == sub.positions.size()) return sub.normals;
    std::vector<Vector3> normals(sub.positions.size(), Vector3(0.0f));
    // An incomplete triple at the end of the indices is ignored: 7 indices make two triangles.
    for (size_t t = 0; t + 2 < sub.indices.size(); t += 3) {
        // The cross product is twice as long as the triangle's area, so adding it without
        // normalizing gives the weighting. Corners (0,0,0), (2,0,0), (0,2,0) add (0,0,4) for an
        // area of 2. Only triangles that share a vertex index are smoothed together.
        const std::uint32_t a = sub.indices[t], b = sub.indices[t + 1], c = sub.indices[t + 2];
        const Vector3 face =
            glm::cross(sub.positions[b] - sub.positions[a], sub.positions[c] - sub.positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // A vertex with no triangle, or with faces that cancel out, has a zero sum; normalizing that
    // would divide by zero, so it points up instead.
    for (Vector3& n : normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : Vector3(0, 1, 0);
    return normals;
}

// Clamping first keeps the cast in range, and adding 0.5 rounds to nearest: 0.5 becomes 128, and
// 1.0 becomes 255.5, cut to 255.
std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Appends one vertex per position in the submesh's own order, so its indices stay valid once the
// draw adds the base vertex.
void AppendVertices(const ModelSubmesh& sub, std::vector<Vertex>& out) {
    const std::vector<Vector3> normals = NormalsOf(sub);
    // Joints and weights count only when both cover every position. Otherwise the weights stay
    // zero and the shader places the vertex with uModel.
    const bool skinned =
        sub.joints.size() == sub.positions.size() && sub.weights.size() == sub.positions.size();
    for (size_t v = 0; v < sub.positions.size(); ++v) {
        const Color c = v < sub.colors.size() ? sub.colors[v] : Color::White();
        Vertex& vertex = out.emplace_back();
        vertex = {sub.positions[v],
                  normals[v],
                  {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
                  {0, 0, 0, 0},
                  Vector4(0.0f)};
        if (!skinned) continue;
        std::copy(sub.joints[v].begin(), sub.joints[v].end(), vertex.joints);
        vertex.weights = sub.weights[v];
    }
}

// Attribute pointers are recorded in the bound vertex array and refer to the buffer bound to
// GL_ARRAY_BUFFER at the time of the call, so both must be bound beforehand.
void DescribeVertex() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    for (GLuint a = 0; a < 5; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
    // Normalized, so a stored 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
    glVertexAttribIPointer(3, 4, GL_UNSIGNED_SHORT, stride, at(offsetof(Vertex, joints)));
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, weights)));
}

}  // namespace

GlModelPass::~GlModelPass() {
    for (auto& [mesh, buffers] : meshes_) Release(buffers);
    glDeleteTextures(1, &jointTexture_);
}

bool GlModelPass::Init(std::string& error) {
    if (!program_.Build(GlShading::VertexShader(kVertexBody).c_str(), GlShading::FragmentShader(), error))
        return false;
    shading_.Locate(program_);
    uViewProjection_ = program_.Uniform("uViewProjection");
    uModel_ = program_.Uniform("uModel");
    uJointBase_ = program_.Uniform("uJointBase");
    uJointCount_ = program_.Uniform("uJointCount");
    uColor_ = program_.Uniform("uColor");
    program_.Use();
    glUniform1i(program_.Uniform("uJoints"), static_cast<GLint>(kJointUnit));
    GLint rows = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &rows);
    maxJoints_ = rows * kJointsPerRow;
    glGenTextures(1, &jointTexture_);
    glBindTexture(GL_TEXTURE_2D, jointTexture_);
    // Read with texelFetch only; nearest sampling and no mipmaps keep a float texture complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    ResizeJoints(1);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void GlModelPass::ResizeJoints(int rows) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kJointsPerRow * 4, rows, 0, GL_RGBA, GL_FLOAT, nullptr);
    jointRows_ = rows;
}

void GlModelPass::Upload(const ModelDrawList& list) {
    ReleaseUnused();
    const std::vector<Matrix4x4>& joints = list.joints();
    if (joints.empty()) return;
    // Matrices beyond what the texture can address are not sent; their meshes draw in the bind pose.
    const int count = static_cast<int>(std::min(joints.size(), static_cast<size_t>(maxJoints_)));
    const int fullRows = count / kJointsPerRow, rest = count % kJointsPerRow;
    const int rows = fullRows + (rest ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, jointTexture_);
    // Grows by doubling and is then only overwritten, so the driver keeps its storage from frame to frame.
    if (rows > jointRows_) ResizeJoints(std::min(std::max(rows, jointRows_ * 2), maxJoints_ / kJointsPerRow));
    const float* data = &joints[0][0][0];
    if (fullRows)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kJointsPerRow * 4, fullRows, GL_RGBA, GL_FLOAT, data);
    if (rest)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fullRows, rest * 4, 1, GL_RGBA, GL_FLOAT,
                        data + static_cast<size_t>(fullRows) * kJointsPerRow * 16);
    glBindTexture(GL_TEXTURE_2D, 0);
}

int GlModelPass::Draw(const ModelDrawList& list, unsigned cullingMask, const Matrix4x4& viewProjection,
                      const GlLighting& lighting, const Vector3& cameraPosition) {
    instanceCount_ = 0;
    if (list.draws().empty()) return 0;
    program_.Use();
    shading_.Apply(lighting, cameraPosition);
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    glActiveTexture(GL_TEXTURE0 + kJointUnit);
    glBindTexture(GL_TEXTURE_2D, jointTexture_);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    int calls = 0;
    for (const ModelDraw& draw : list.draws()) {
        if (!(cullingMask & (1u << draw.layer))) continue;
        // Beyond what the joint texture addresses the mesh is drawn in its bind pose.
        const bool fits = draw.firstJoint + draw.jointCount <= maxJoints_;
        const Buffers& buffers = BuffersFor(*draw.mesh);
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, &draw.model[0][0]);
        glUniform1i(uJointBase_, draw.firstJoint);
        glUniform1i(uJointCount_, fits ? draw.jointCount : 0);
        glBindVertexArray(buffers.vao);
        for (const Submesh& sub : buffers.submeshes) {
            const Color& tint = draw.tint;
            glUniform4f(uColor_, sub.color.r * tint.r, sub.color.g * tint.g, sub.color.b * tint.b,
                        sub.color.a * tint.a);
            glDrawElements(GL_TRIANGLES, sub.indexCount, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(sub.firstIndex) * 4));
            ++calls;
        }
        ++instanceCount_;
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    return calls;
}

const GlModelPass::Buffers& GlModelPass::BuffersFor(const std::shared_ptr<const ModelMesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && it->second.owner.lock() == mesh) return it->second;
    ReleaseUnused();
    Buffers& buffers = meshes_[mesh.get()];
    buffers.owner = mesh;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const ModelSubmesh& sub : mesh->submeshes) {
        buffers.submeshes.push_back(
            {static_cast<int>(indices.size()), static_cast<int>(sub.indices.size()), sub.baseColor});
        // Indices point into the mesh's one vertex buffer (WebGL has no base-vertex draws).
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const std::uint32_t index : sub.indices) indices.push_back(base + index);
        AppendVertices(sub, vertices);
    }
    glGenVertexArrays(1, &buffers.vao);
    glBindVertexArray(buffers.vao);
    glGenBuffers(1, &buffers.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    DescribeVertex();
    glGenBuffers(1, &buffers.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return buffers;
}

// Resetting the entry clears its GL names, so releasing it again would do nothing. It stays in the
// map; ReleaseUnused does the erasing.
void GlModelPass::Release(Buffers& buffers) {
    glDeleteBuffers(1, &buffers.vertices);
    glDeleteBuffers(1, &buffers.indices);
    glDeleteVertexArrays(1, &buffers.vao);
    buffers = Buffers{};
}

// Once a frame, and before a new mesh takes a freed mesh's address: unloaded models give their buffers back.
void GlModelPass::ReleaseUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        Release(it->second);
        // erase returns the next entry, so the loop goes on without touching the removed one.
        it = meshes_.erase(it);
    }
}

}  // namespace pelmora
