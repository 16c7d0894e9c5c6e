// Places a door's sign over the door on screen and fades it with the door.
#include "content/DoorSign.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace pelmora {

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
    // The sign's anchors sit at the canvas's bottom left, so canvas units are window pixels over the scale.
    rect->SetAnchoredPosition(Vector2(screen.x, screen.y) / canvas->scaleFactor());
    // Farther doors get smaller signs, as the door itself does.
    rect->transform().SetLocalScale(Vector3(12.0f / std::max(screen.z, 6.0f)));
    if (MeshRenderer* part = frame.Get())
        Fade(part->sharedMaterial() ? part->sharedMaterial()->color().a : 1.0f);
}

void DoorSign::Fade(float alpha) {
    if (auto* group = sign->gameObject().GetComponent<CanvasGroup>()) group->alpha = alpha;
}

}  // namespace pelmora
