// Primitive geometry (built once into one buffer) and instanced drawing with simple directional shading.
#include "platform/sdl/GlMeshPass.h"

#include "platform/render/Material.h"

#include "platform/sdl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pelmora {
namespace {

// Draws primitives in instanced batches from one shared vertex and index buffer. Init builds the
// program and every shape in two detail levels. For each view, Begin clears the lists, Add sorts
// each object into an opaque bucket per shape or the transparent list, then DrawOpaque and
// DrawTransparent draw them. DrawOpaque must run first, even with no opaque objects: it orders the
// transparent list, uploads all instances and sets the uniforms that DrawTransparent relies on.
// Shading is computed per vertex here and interpolated across the triangle.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iIridescence;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = WorldNormal(model, aNormal);
    vColor = vec4(Shade(iColor.rgb, iIridescence.rgb, n, world.xyz), iColor.a);
    gl_Position = uViewProjection * world;
}
)";

// Copied byte for byte into the vertex buffer; the attribute pointers in BuildGeometry describe
// this layout and must change with it.
struct Vertex {
    Vector3 position;
    Vector3 normal;
};

// Indices count from the shape's own first vertex; the base vertex in its range shifts them at
// draw time.
struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;
};

// Profile point of a surface of revolution about y: radius, height and the profile normal (r, y).
struct ProfilePoint {
    // Two points at the same place with different normals make a hard edge, as on the cylinder's
    // rim.
    float radius, y, normalR, normalY;
};

void AddTriangle(Geometry& g, unsigned a, unsigned b, unsigned c) {
    // Outward winding: the face normal agrees with the vertex normals (front faces are set to clockwise
    // on screen, which is what outward winding gives in the left-handed world).
    const Vector3 face = glm::cross(g.vertices[b].position - g.vertices[a].position,
                                    g.vertices[c].position - g.vertices[a].position);
    // Only the sign of the dot product matters, so the sum of the normals need not be averaged.
    const Vector3 normal = g.vertices[a].normal + g.vertices[b].normal + g.vertices[c].normal;
    if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
    g.indices.insert(g.indices.end(), {a, b, c});
}

// The corners must follow one another around the edge, in either direction: the quad is split
// along a-c and each triangle corrects its own winding.
void AddQuad(Geometry& g, unsigned a, unsigned b, unsigned c, unsigned d) {
    AddTriangle(g, a, b, c);
    AddTriangle(g, a, c, d);
}

Geometry Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    Geometry g;
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            const float phi = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(phi), sn = std::sin(phi);
            g.vertices.push_back({{p.radius * c, p.y, p.radius * sn},
                                  glm::normalize(Vector3(p.normalR * c, p.normalY, p.normalR * sn))});
        }
    }
    const auto row = static_cast<unsigned>(segments + 1);
    for (unsigned i = 0; i + 1 < profile.size(); ++i) {
        for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s) {
            const unsigned a = i * row + s, b = a + 1, c = a + row + 1, d = a + row;
            // Skip strips of zero area (the poles and the doubled rim points).
            const bool samePlace =
                profile[i].radius == profile[i + 1].radius && profile[i].y == profile[i + 1].y;
            if (samePlace) continue;
            if (profile[i].radius > 0.0f) AddTriangle(g, a, b, c);
            if (profile[i + 1].radius > 0.0f) AddTriangle(g, a, c, d);
        }
    }
    return g;
}

std::vector<ProfilePoint> Hemisphere(float yOffset, bool top, int rings) {
    std::vector<ProfilePoint> points;
    for (int k = 0; k <= rings; ++k) {
        const float theta = 1.5707963f * static_cast<float>(top ? k : rings + k) / static_cast<float>(rings);
        points.push_back(
            {0.5f * std::sin(theta), 0.5f * std::cos(theta) + yOffset, std::sin(theta), std::cos(theta)});
    }
    return points;
}

// Rings per hemisphere and segments around, for the near and the far detail level.
constexpr int kRings[2] = {7, 3};
constexpr int kSegments[2] = {20, 10};

// A sphere of diameter 1. The near one has 15 profile points on 21 columns, 315 vertices; the far
// one 7 on 11, 77 vertices.
Geometry Sphere(int lod) {
    std::vector<ProfilePoint> p = Hemisphere(0.0f, true, kRings[lod]);
    const std::vector<ProfilePoint> bottom = Hemisphere(0.0f, false, kRings[lod]);
    // The bottom half starts with the equator, which the top half already ended with, so its first
    // point is left out.
    p.insert(p.end(), bottom.begin() + 1, bottom.end());
    return Lathe(p, kSegments[lod]);
}

// The half spheres are moved apart by 0.5 each way, for a total height of 2. Both equators are
// kept, and the strip between them forms the straight side.
Geometry Capsule(int lod) {
    std::vector<ProfilePoint> p = Hemisphere(0.5f, true, kRings[lod]);
    const std::vector<ProfilePoint> bottom = Hemisphere(-0.5f, false, kRings[lod]);
    p.insert(p.end(), bottom.begin(), bottom.end());
    return Lathe(p, kSegments[lod]);
}

Geometry Cylinder(int lod) {
    return Lathe({{0.0f, 1.0f, 0.0f, 1.0f},
                  {0.5f, 1.0f, 0.0f, 1.0f},
                  {0.5f, 1.0f, 1.0f, 0.0f},
                  {0.5f, -1.0f, 1.0f, 0.0f},
                  {0.5f, -1.0f, 0.0f, -1.0f},
                  {0.0f, -1.0f, 0.0f, -1.0f}},
                 kSegments[lod]);
}

// A flat face: centre, normal, and the two half-extent axes.
void AddFace(Geometry& g, const Vector3& centre, const Vector3& normal, const Vector3& u, const Vector3& v) {
    // Taken before the corners are appended, so it is the index of the first of them.
    const auto base = static_cast<unsigned>(g.vertices.size());
    g.vertices.push_back({centre - u - v, normal});
    g.vertices.push_back({centre + u - v, normal});
    g.vertices.push_back({centre + u + v, normal});
    g.vertices.push_back({centre - u + v, normal});
    AddQuad(g, base, base + 1, base + 2, base + 3);
}

// A unit cube with four vertices of its own per face, 24 in all, because a shared corner could
// carry only one normal.
Geometry Box() {
    Geometry g;
    const Vector3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
    AddFace(g, x, {1, 0, 0}, y, z);
    AddFace(g, -x, {-1, 0, 0}, y, z);
    AddFace(g, y, {0, 1, 0}, x, z);
    AddFace(g, -y, {0, -1, 0}, x, z);
    AddFace(g, z, {0, 0, 1}, x, y);
    AddFace(g, -z, {0, 0, -1}, x, y);
    return g;
}

// The plane is 10 x 10 units and faces up; the other flat shape is 1 x 1 and faces -z.
Geometry Flat(PrimitiveType type) {
    Geometry g;
    if (type == PrimitiveType::Plane) {
        AddFace(g, Vector3(0.0f), {0, 1, 0}, {5, 0, 0}, {0, 0, 5});
    } else {
        AddFace(g, Vector3(0.0f), {0, 0, -1}, {0.5f, 0, 0}, {0, 0.5f, 0});
    }
    return g;
}

Geometry Build(PrimitiveType type, int lod) {
    switch (type) {
        case PrimitiveType::Box:
            return Box();
        case PrimitiveType::Sphere:
            return Sphere(lod);
        case PrimitiveType::Capsule:
            return Capsule(lod);
        case PrimitiveType::Cylinder:
            return Cylinder(lod);
        default:
            return Flat(type);
    }
}

}  // namespace

// Needs the GL context that owns these objects to be current.
GlMeshPass::~GlMeshPass() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

// Buffers are made only after the program builds, so a failure returns with the reason and no
// geometry.
bool GlMeshPass::Init(std::string& error) {
    if (!program_.Build(GlShading::VertexShader(kVertexBody).c_str(), GlShading::FragmentShader(), error))
        return false;
    uViewProjection_ = program_.Uniform("uViewProjection");
    shading_.Locate(program_);
    BuildGeometry();
    return true;
}

void GlMeshPass::BuildGeometry() {
    Geometry all;
    for (int i = 0; i < kShapes; ++i) {
        const Geometry g = Build(static_cast<PrimitiveType>(i / 2), i % 2);
        ranges_[static_cast<size_t>(i)] = {static_cast<int>(all.indices.size()),
                                           static_cast<int>(g.indices.size())};
        // Indices point into the shared buffer (WebGL has no base-vertex draws).
        const auto base = static_cast<unsigned>(all.vertices.size());
        for (const unsigned index : g.indices) all.indices.push_back(base + index);
        all.vertices.insert(all.vertices.end(), g.vertices.begin(), g.vertices.end());
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.vertices.size() * sizeof(Vertex)),
                 all.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.indices.size() * sizeof(unsigned)),
                 all.indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint a = 2; a < 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

void GlMeshPass::Begin(const Matrix4x4& viewProjection, const Vector3& cameraPosition,
                       const Vector3& cameraForward, float pixelsPerUnit) {
    viewProjection_ = viewProjection;
    pixelsPerUnit_ = pixelsPerUnit;
    cameraPosition_ = cameraPosition;
    cameraForward_ = cameraForward;
    for (auto& bucket : opaque_) bucket.clear();
    transparent_.clear();
    instanceCount_ = 0;
}

void GlMeshPass::Add(PrimitiveType primitive, const Matrix4x4& model, const Material* material) {
    GlMeshInstance instance{model, material ? material->color() : Color::White(),
                            material ? material->iridescenceColor() : Color::Black()};
    ++instanceCount_;
    const float distance = glm::dot(Vector3(model[3]) - cameraPosition_, cameraForward_);
    // Round shapes that cover few pixels use the coarse mesh: vertex work dominates under software GL.
    const float radius = std::max(
        {glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    const bool far = radius * pixelsPerUnit_ < kFarPixels * std::max(distance, 1e-3f);
    const int shape = static_cast<int>(primitive) * 2 + (far ? 1 : 0);
    if (material && material->transparent()) {
        if (instance.color.a <= 0.0f) return;  // fully faded: nothing to draw
        transparent_.push_back({distance, shape, instance});
        return;
    }
    instance.color.a = 1.0f;
    opaque_[static_cast<size_t>(shape)].push_back(instance);
}

void GlMeshPass::BindInstances(size_t firstInstance) const {
    const auto stride = static_cast<GLsizei>(sizeof(GlMeshInstance));
    const size_t base = firstInstance * sizeof(GlMeshInstance);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + column * sizeof(Vector4)));
    }
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(GlMeshInstance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(GlMeshInstance, iridescence)));
}

void GlMeshPass::DrawRange(int shape, size_t firstInstance, int count, int& calls) const {
    if (count <= 0) return;
    const Range& r = ranges_[static_cast<size_t>(shape)];
    BindInstances(firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, r.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(r.firstIndex) * sizeof(unsigned)),
                            count);
    ++calls;
}

int GlMeshPass::DrawOpaque(const GlLighting& lighting) {
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
    const auto nearer = [this](const GlMeshInstance& a, const GlMeshInstance& b) {
        return glm::dot(Vector3(a.model[3]) - cameraPosition_, cameraForward_) <
               glm::dot(Vector3(b.model[3]) - cameraPosition_, cameraForward_);
    };
    upload_.clear();
    // Front to back, so the depth test rejects hidden pixels before they are shaded.
    for (auto& bucket : opaque_) {
        std::sort(bucket.begin(), bucket.end(), nearer);
        upload_.insert(upload_.end(), bucket.begin(), bucket.end());
    }
    opaqueCount_ = upload_.size();
    for (const Transparent& t : transparent_) upload_.push_back(t.instance);
    if (upload_.empty()) return 0;

    program_.Use();
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &viewProjection_[0][0]);
    shading_.Apply(lighting, cameraPosition_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(GlMeshInstance)),
                 upload_.data(), GL_STREAM_DRAW);
    int calls = 0;
    size_t first = 0;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (int shape = 0; shape < kShapes; ++shape) {
        const auto count = static_cast<int>(opaque_[static_cast<size_t>(shape)].size());
        DrawRange(shape, first, count, calls);
        first += static_cast<size_t>(count);
    }
    glBindVertexArray(0);
    return calls;
}

int GlMeshPass::DrawTransparent() {
    if (transparent_.empty()) return 0;
    program_.Use();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glEnable(GL_BLEND);
    // Transparent surfaces leave the depth buffer unchanged, so one does not block another that is
    // drawn after it.
    glDepthMask(GL_FALSE);
    int calls = 0;
    // Runs of the same shape keep back-to-front order and still share a draw call.
    for (size_t i = 0; i < transparent_.size();) {
        size_t j = i;
        while (j < transparent_.size() && transparent_[j].shape == transparent_[i].shape) ++j;
        // Shapes 4, 4, 7, 4 take three draws, starting 0, 2 and 3 past opaqueCount_. Joining the
        // last 4 to the first two would draw it before the 7 that lies behind it.
        DrawRange(transparent_[i].shape, opaqueCount_ + i, static_cast<int>(j - i), calls);
        i = j;
    }
    // glClear obeys the depth mask too, so leaving it off would keep a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return calls;
}

}  // namespace pelmora
