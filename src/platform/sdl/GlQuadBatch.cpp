// Quad batch: one streaming vertex buffer, a shared quad index pattern, one small shader.
#include "platform/sdl/GlQuadBatch.h"

#include "platform/sdl/GlApi.h"

#include <cstddef>

namespace pelmora {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uCoverage;
out vec4 outColor;
void main() {
    // Flat quads carry a negative uv and skip the texture fetch (most interface pixels are flat).
    if (vUv.x < 0.0) {
        outColor = vColor;
        return;
    }
    vec4 texel = texture(uTexture, vUv);
    outColor = uCoverage ? vec4(vColor.rgb, vColor.a * texel.r) : vColor * texel;
}
)";

}  // namespace

GlQuadBatch::~GlQuadBatch() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

bool GlQuadBatch::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    uTransform_ = program_.Uniform("uTransform");
    uCoverage_ = program_.Uniform("uCoverage");
    uTexture_ = program_.Uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(GlQuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GlQuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GlQuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GlQuadVertex, color)));
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
    return true;
}

void GlQuadBatch::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                          const Vector2& uv0, const Vector2& uv1, const Color& color) {
    vertices_.push_back({a, uv0, color});
    vertices_.push_back({b, {uv1.x, uv0.y}, color});
    vertices_.push_back({c, uv1, color});
    vertices_.push_back({d, {uv0.x, uv1.y}, color});
}

void GlQuadBatch::AddRect(const Vector2& min, const Vector2& max, const Vector2& uv0, const Vector2& uv1,
                          const Color& color) {
    // uv0 is the top-left corner: walk top-left, top-right, bottom-right, bottom-left.
    AddQuad({min.x, max.y, 0.0f}, {max.x, max.y, 0.0f}, {max.x, min.y, 0.0f}, {min.x, min.y, 0.0f}, uv0, uv1,
            color);
}

void GlQuadBatch::Upload(const Matrix4x4& transform) {
    program_.Use();
    glUniformMatrix4fv(uTransform_, 1, GL_FALSE, &transform[0][0]);
    glUniform1i(uTexture_, 0);
    glBindVertexArray(vao_);
    if (quadCount() > indexedQuads_) {
        // The index pattern only grows, so steady frames upload nothing here.
        indexedQuads_ = quadCount() * 2;
        indices_.clear();
        for (unsigned q = 0; q < static_cast<unsigned>(indexedQuads_); ++q) {
            indices_.insert(indices_.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(unsigned)),
                     indices_.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GlQuadVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
}

// first and count are in quads and must lie within the last Upload. At six indices of four bytes,
// first = 2 starts at byte 48.
void GlQuadBatch::DrawRange(int first, int count, bool coverage) {
    if (count <= 0) return;
    program_.Use();
    glUniform1i(uCoverage_, coverage ? 1 : 0);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(first) * 6 * sizeof(unsigned)));
}

}  // namespace pelmora
