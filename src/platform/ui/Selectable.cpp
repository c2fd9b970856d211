/*
 * Keeps the target graphic's tint in step with the pressed flag and with whether the widget may
 * react; the late update recomputes it, so a change in a canvas group above shows without a
 * notification.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    auto* o = Owner();
    return interactable && o && CanvasGroup::GroupsAllowInteraction(*o);
}

Graphic* Selectable::Target() const {
    if (auto* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
    auto* g = Target();
    if (!g) return;
    if (!IsInteractable())
        g->SetTint(disabledColor);
    else
        g->SetTint(pressed_ ? pressedColor : normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

// Clears the press as well, so that one whose release does not arrive is gone when the widget is
// enabled again.
void Selectable::OnDisable() {
    pressed_ = false;
    if (auto* g = Target()) g->SetTint(normalColor);
}

}  // namespace Engine
