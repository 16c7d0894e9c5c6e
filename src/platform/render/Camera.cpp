// Camera projection and the world/screen conversions (no drawing here).
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {

// Each plane of the view volume is a sum or difference of the last row of the view-projection matrix
// and one of the others (OpenGL clip range).
std::array<Vector4, 6> FrustumPlanes(const Matrix4x4& worldToCamera, const Matrix4x4& projection) {
    // GLM matrices are indexed by column, so transposing makes m[i] the i-th row. A point is
    // inside when -w <= x <= w, which gives the planes row 3 + row 0 and row 3 - row 0; y and z
    // work the same way.
    const Matrix4x4 m = glm::transpose(projection * worldToCamera);  // rows as columns
    std::array<Vector4, 6> planes{m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                  m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vector4& plane : planes) {
        const float length = glm::length(Vector3(plane));
        // A unit normal makes the plane equation a distance in world units, which SeesSphere
        // compares with a radius. A zero normal is left as it is to avoid dividing by zero.
        if (length > 0.0f) plane /= length;
    }
    return planes;
}

}  // namespace

// Prefers the first camera tagged MainCamera and otherwise takes the first one listed. The result
// is null without a current engine, a renderer or a camera, so callers must check it.
Camera* Camera::main() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    Renderer* renderer = engine->FindModule<Renderer>();
    if (!renderer) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : renderer->cameras()) {
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

int Camera::pixelWidth() const {
    // The lower bound of 1 keeps aspect() and the screen conversions from dividing by zero when
    // the screen reports no size.
    return targetTexture ? targetTexture->width() : std::max(1, Screen::width());
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : std::max(1, Screen::height());
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The inverse of a turn and a move, written out: the transposed turn, then the move undone in its axes
    // (a general 4 x 4 inverse costs several times as much and differs only by rounding).
    Matrix4x4 worldToCamera = glm::mat4_cast(glm::conjugate(transform().rotation()));
    worldToCamera[3] = Vector4(-Vector3(worldToCamera * Vector4(transform().position(), 0.0f)), 1.0f);
    return worldToCamera;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // The size is half the visible height: size 5 with aspect 2 shows 10 units vertically and
        // 20 horizontally.
        const float h = orthographicSize;
        const float w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    // The left-handed form looks along +z, and its -1 to 1 depth range is the one FrustumPlanes
    // relies on for the near and far planes.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

// Rebuilds the matrices and planes only when an input has changed. Anything new that affects the
// projection must join both this comparison and the cached key, or stale matrices would be
// returned.
const Camera::ProjectionCache& Camera::CurrentProjection() const {
    const Vector3 position = transform().position();
    const Quaternion rotation = transform().rotation();
    const Vector4 lens(orthographic ? orthographicSize : fieldOfView, aspect(), nearClipPlane, farClipPlane);
    // The orthographic flag is compared separately because the first lens component holds either a
    // size or an angle, and the two may be equal.
    if (position != cache_.position || rotation != cache_.rotation || lens != cache_.lens ||
        orthographic != cache_.orthographic) {
        const Matrix4x4 worldToCamera = worldToCameraMatrix();
        const Matrix4x4 projection = projectionMatrix();
        cache_ = {position,
                  rotation,
                  lens,
                  orthographic,
                  worldToCamera,
                  projection,
                  FrustumPlanes(worldToCamera, projection)};
    }
    return cache_;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const ProjectionCache& matrices = CurrentProjection();
    const Vector4 view = matrices.worldToCamera * Vector4(world, 1.0f);
    const Vector4 clip = matrices.projection * view;
    // Keeps the division finite for points in the camera's own plane, where w is zero in
    // perspective.
    const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    // x and y run from 0 to 1 across the view, while z is the distance along the view direction,
    // not the clip depth. ViewportToWorldPoint expects that same z.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    // Half the visible height at the given depth. In perspective it grows with z: 60 degrees at
    // depth 10 gives 10 * tan(30°), about 5.77. In orthographic mode it is constant.
    const float halfHeight =
        orthographic ? orthographicSize : viewport.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vector3 local(ndcX * halfHeight * aspect(), ndcY * halfHeight, viewport.z);
    return transform().position() + transform().rotation() * local;
}

float Camera::ViewDepth(const Vector3& world) const {
    const Transform& t = transform();
    return glm::dot(t.rotation() * Vector3(0.0f, 0.0f, 1.0f), world - t.position());
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()),
                                 screen.y / static_cast<float>(pixelHeight()), screen.z});
}

bool Camera::SeesSphere(const Vector3& center, float radius) const {
    return CurrentView().SeesSphere(center, radius);
}

// Lets a caller test many spheres against one view without comparing the cache key for each of
// them.
Camera::View Camera::CurrentView() const {
    const ProjectionCache& current = CurrentProjection();
    return {current.position, current.planes};
}

bool Camera::View::SeesSphere(const Vector3& center, float radius) const {
    for (const Vector4& plane : planes) {
        // The normals point inwards, so a negative result is the distance outside. At -3 a sphere
        // of radius 2 is rejected and one of radius 4 is kept. A sphere near a corner can pass all
        // planes and still lie outside the view.
        if (glm::dot(Vector3(plane), center) + plane.w < -radius) return false;
    }
    return true;
}

void Camera::OnEnable() {
    engine().GetModule<Renderer>().Register(*this);
}
void Camera::OnDisable() {
    engine().GetModule<Renderer>().Unregister(*this);
}

}  // namespace pelmora
