// A view into the scene: projection, background, output (screen or a render texture), point conversions.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

#include <array>
#include <memory>

namespace pelmora {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// Cameras draw in order of depth (lowest first); cameras with a target texture draw before the
/// screen. The conversions use the projection alone, so they work headless too.
class Camera : public Component {
  public:
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    /// Half the view height in world units (orthographic).
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::FromBytes(49, 77, 121, 0);
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    float depth = 0.0f;
    /// Layers drawn: bit n set draws objects on layer n.
    unsigned cullingMask = 0xFFFFFFFFu;
    /// Null draws to the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    /// Output size in pixels: the target texture's, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// Camera space is x right, y up, z forward (the view direction).
    Matrix4x4 worldToCameraMatrix() const;
    /// Maps camera space to clip space (OpenGL clip range, z -1 at near to 1 at far).
    Matrix4x4 projectionMatrix() const;

    /// Pixels (origin bottom left) and z = distance in front of the camera in world units.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Viewport coordinates 0-1 (origin bottom left) and z = distance in front of the camera.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// Inverse of WorldToScreenPoint: pixel x, y and z = distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    /// Distance of a world point in front of the camera (negative behind), from the transform alone: a
    /// cheap test before a full conversion.
    float ViewDepth(const Vector3& world) const;
    /// True when a sphere (world centre and radius) lies at least partly inside the view volume.
    bool SeesSphere(const Vector3& center, float radius) const;

    /// Where the camera stands and its view volume, kept to test many spheres against one frame's view.
    struct View {
        Vector3 position{0.0f};
        /// World-space planes: xyz inward unit normal, w offset.
        std::array<Vector4, 6> planes{};
        bool SeesSphere(const Vector3& center, float radius) const;
    };
    View CurrentView() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    /// The last matrices built and what they were built from: many points convert in one frame.
    struct ProjectionCache {
        Vector3 position{0.0f};
        Quaternion rotation{0, 0, 0, 0};
        Vector4 lens{0.0f};
        bool orthographic = false;
        Matrix4x4 worldToCamera{1.0f};
        Matrix4x4 projection{1.0f};
        /// The view volume's six planes in world space (xyz inward unit normal, w offset).
        std::array<Vector4, 6> planes{};
    };
    const ProjectionCache& CurrentProjection() const;
    mutable ProjectionCache cache_;
};

}  // namespace pelmora
