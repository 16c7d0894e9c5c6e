// Places a door's sign over the door on screen and fades it with the door.
#include "content/DoorSign.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace pelmora {
namespace {

constexpr float kGap = 20.0f;  // canvas units between the two signs of a fork

}  // namespace

void DoorSign::OnDisable() {
    if (RectTransform* rect = sign.Get()) rect->gameObject().SetActive(false);
}

void DoorSign::LateUpdate() {
    RectTransform* rect = sign.Get();
    Camera* camera = Camera::main();
    if (!rect || !camera || !canvas || canvas->scaleFactor() <= 0.0f) return;
    const Vector3 point = transform().TransformPoint(signOffset);
    // Most doors of a level lie behind the camera: those skip the projection.
    const bool ahead = camera->ViewDepth(point) > 0.0f;
    const Vector3 screen = ahead ? camera->WorldToScreenPoint(point) : Vector3(0.0f);
    const bool inFront = screen.z > 0.0f;
    rect->gameObject().SetActive(inFront);
    if (!inFront) return;
    // Farther doors get smaller signs, as the door itself does, down to a size still read at a glance.
    const float scale = std::max(12.0f / std::max(screen.z, 6.0f), kMinScale);
    // The sign's anchors sit at the canvas's bottom left, so canvas units are window pixels over the scale.
    const Vector2 at = Vector2(screen.x, screen.y) / canvas->scaleFactor();
    rect->SetAnchoredPosition({PlaceAcross(at.x, scale, *camera), at.y});
    rect->transform().SetLocalScale(Vector3(scale));
    if (MeshRenderer* part = frame.Get())
        Fade(part->sharedMaterial() ? part->sharedMaterial()->color().a : 1.0f);
}

float DoorSign::PlaceAcross(float x, float scale, const Camera& camera) const {
    const float half = kSignSize.x * 0.5f * scale;
    const float units = canvas->scaleFactor();
    const Transform* fork = transform().parent();
    if (side != 0.0f && fork) {
        const Vector3 centre = fork->TransformPoint(signOffset);
        const float middle = camera.WorldToScreenPoint(centre).x / units;
        const float clear = half + kGap * 0.5f;
        x = side < 0.0f ? std::min(x, middle - clear) : std::max(x, middle + clear);
    }
    const float width = static_cast<float>(Screen::width()) / units;
    return std::clamp(x, half, std::max(half, width - half));
}

void DoorSign::Fade(float alpha) {
    if (auto* group = sign->gameObject().GetComponent<CanvasGroup>()) group->alpha = alpha;
}

}  // namespace pelmora
