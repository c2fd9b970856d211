/*
 * Routes pointer clicks and clicks from code through Press, so both need the button active,
 * enabled and interactable.
 */
#include "platform/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

namespace {
[[maybe_unused]] const bool registered = [] {
    auto b = ComponentRegistry::Global().Register<Button>("Button");
    Selectable::AddFields(b);
    return true;
}();
}  // namespace

}  // namespace Engine
