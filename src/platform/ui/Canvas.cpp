#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    const float byWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(byWidth, byHeight));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes doubling and halving cancel out. For a 1080 x 3840 window and a
    // 1080 x 1920 reference the logs are 0 and 1: match 0.5 gives about 1.41, Expand gives 1.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

float Canvas::ScaleFactorOfScreen(int screenWidth, int screenHeight) {
    const ScaleInputs inputs{screenWidth, screenHeight, referenceResolution, screenMatchMode,
                             matchWidthOrHeight};
    if (!scaleKnown_ || !(inputs == scaleInputs_)) {
        scaleInputs_ = inputs;
        scaleKnown_ = true;
        return ScaleFactorFor(screenWidth, screenHeight);
    }
    return scaleFactor_;
}

void Canvas::ApplyScreen(int screenWidth, int screenHeight) {
    RectTransform* rect = rect_.Get();
    if (!rect) return;
    scaleFactor_ = ScaleFactorOfScreen(screenWidth, screenHeight);
    const float s = scaleFactor_;
    const Vector2 size{static_cast<float>(screenWidth) / s, static_cast<float>(screenHeight) / s};
    Transform& t = transform();
    // This runs every frame: a canvas that nobody moved or resized since it was fitted to this very
    // screen is fitted already.
    const Fit fit{screenWidth, screenHeight, s};
    if (fit == fitted_ && rect->sizeDelta() == size && t.worldVersion() == fittedVersion_) return;
    rect->SetSizeDelta(size);
    const Vector3 center(screenWidth * 0.5f, screenHeight * 0.5f, 0.0f);
    if (t.position() != center) t.SetPosition(center);
    if (t.localScale() != Vector3(s)) t.SetLocalScale(Vector3(s));
    if (t.rotation() != Quaternion(1, 0, 0, 0)) t.SetRotation(Quaternion(1, 0, 0, 0));
    fitted_ = fit;
    fittedVersion_ = t.worldVersion();
}

void Canvas::Awake() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) rect = &gameObject().AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect_ = rect;
    // The pointer module creates the interface system first, so layout runs before pointer handling.
    engine().GetModule<EventSystem>();
    // Gives a root canvas a valid size before the first frame's layout.
    if (isRootCanvas()) ApplyScreen(engine().config().screenWidth, engine().config().screenHeight);
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    // The search starts at the parent so that this canvas does not find itself.
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

void Canvas::OnEnable() {
    engine().GetModule<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = engine().FindModule<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace pelmora
