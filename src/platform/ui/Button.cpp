/*
 * Keeps a button's pressed state, decides whether it may react and tints its graphic to match.
 * While enabled it is registered with UiSystem; EventSystem sets the pressed flag and calls Click
 * on release.
 */
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace pelmora {

bool GroupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        // One locking group anywhere up the chain is enough; an inner group cannot unlock it.
        if (group && group->isActiveAndEnabled() && !group->interactable) return false;
    }
    return true;
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() {
    engine().GetModule<UiSystem>().AddButton(*this);
}

void Button::OnDisable() {
    pressed_ = false;
    // Clears the tint that RefreshLook last left on the graphic.
    if (Graphic* g = targetGraphic.Get()) g->SetTint(Color::White());
    if (UiSystem* ui = engine().FindModule<UiSystem>()) ui->RemoveButton(*this);
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

bool Button::Click() {
    // Tested again here, so a button locked while held down does not fire.
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::RefreshLook() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!IsInteractable()) {
        g->SetTint(disabledColor);
    } else {
        g->SetTint(pressed_ ? pressedColor : normalColor);
    }
}

}  // namespace pelmora
