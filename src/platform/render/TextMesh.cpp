// Text mesh registration with the renderer, and where a camera draws the text.
#include "platform/render/TextMesh.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {

// Screen pixels per world unit at a distance in front of the camera.
float PixelsPerUnit(const Camera& camera, float depth) {
    const auto height = static_cast<float>(camera.pixelHeight());
    if (camera.orthographic) return height / (2.0f * camera.orthographicSize);
    return height / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f) * depth);
}

// How far a span [low, high] must move to lie within [from, to]; one wider than that room is centred
// in it instead.
float IntoRoom(float low, float high, float from, float to) {
    if (high - low > to - from) return (from + to) * 0.5f - (low + high) * 0.5f;
    if (low < from) return from - low;
    if (high > to) return to - high;
    return 0.0f;
}

}  // namespace

void TextMesh::OnEnable() {
    engine().GetModule<Renderer>().Register(*this);
}
void TextMesh::OnDisable() {
    engine().GetModule<Renderer>().Unregister(*this);
}

TextMesh::Placement TextMesh::PlaceFor(const Camera& camera, const Vector2& blockMin,
                                       const Vector2& blockMax) const {
    if (facing == TextFacing::Camera) return Labelled(camera, blockMin, blockMax);
    const Matrix4x4& m = transform().localToWorldMatrix();
    const Placement held{Vector3(m[3]), Vector3(m[0]), Vector3(m[1]), true};
    return facing == TextFacing::Readable ? Turned(held, camera) : held;
}

TextMesh::Placement TextMesh::Turned(const Placement& held, const Camera& camera) const {
    const Vector3 at = camera.WorldToScreenPoint(held.origin);
    if (at.z <= 0.0f) return held;
    // The screen direction of a step along a block axis, short enough to stay in front of the camera.
    const auto onScreen = [&](const Vector3& axis) {
        const float step = 0.01f * at.z / std::max(glm::length(axis), 1e-6f);
        const Vector3 s = camera.WorldToScreenPoint(held.origin + axis * step);
        return Vector2(s.x - at.x, s.y - at.y);
    };
    Placement p = held;
    Vector2 x = onScreen(p.right);
    const Vector2 y = onScreen(p.up);
    if (x.x * y.y - x.y * y.x < 0.0f) {  // seen from its back: half a turn about its up
        p.right = -p.right;
        x = -x;
    }
    if (x.x < 0.0f) {  // upside down: half a turn in its own plane
        p.right = -p.right;
        p.up = -p.up;
    }
    return p;
}

TextMesh::Placement TextMesh::Labelled(const Camera& camera, const Vector2& blockMin,
                                       const Vector2& blockMax) const {
    const Vector3 at = camera.WorldToScreenPoint(transform().position());
    if (at.z <= camera.nearClipPlane) return Placement{.visible = false};
    const auto width = static_cast<float>(camera.pixelWidth());
    const auto height = static_cast<float>(camera.pixelHeight());
    const float shorter = std::min(width, height);
    const float perUnit = PixelsPerUnit(camera, at.z);
    float fontPixels = worldFontSize() * perUnit;
    if (maxScreenSize > 0.0f) fontPixels = std::min(fontPixels, maxScreenSize * shorter);
    fontPixels = std::max(fontPixels, minScreenSize * shorter) * transform().localScale().y;
    const float pixelsPerBlockUnit = worldFontSize() > 0.0f ? fontPixels / worldFontSize() : 0.0f;
    Vector2 anchorAt(at.x, at.y);
    if (screenMargin >= 0.0f) {
        const Vector2 low = anchorAt + blockMin * pixelsPerBlockUnit;
        const Vector2 high = anchorAt + blockMax * pixelsPerBlockUnit;
        const float margin = screenMargin * shorter;
        anchorAt += Vector2(IntoRoom(low.x, high.x, margin, width - margin),
                            IntoRoom(low.y, high.y, margin, height * (1.0f - screenTopStrip) - margin));
    }
    // Points at one distance from the camera move on screen in step with the camera's right and up.
    const float unit = pixelsPerBlockUnit / perUnit;
    const Transform& view = camera.transform();
    return {camera.ScreenToWorldPoint({anchorAt.x, anchorAt.y, at.z}), view.right() * unit, view.up() * unit,
            true};
}

}  // namespace pelmora
