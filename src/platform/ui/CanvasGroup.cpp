/*
 * Links the group to its object's RectTransform, adding one if needed, and unlinks it on
 * destruction.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace pelmora {

void CanvasGroup::Awake() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) rect = &gameObject().AddComponent<RectTransform>();
    rect->SetGroup(this);
}

void CanvasGroup::OnDestroy() {
    // Another group may have taken the link since; that one is kept.
    if (RectTransform* rect = GetComponent<RectTransform>(); rect && rect->group() == this)
        rect->SetGroup(nullptr);
}

}  // namespace pelmora
