/*
 * Flips a switch and keeps its checkmark in step; SetIsOn updates the graphic before it tells
 * listeners, and setting the current value again does nothing.
 */
#include "platform/ui/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool on, bool notify) {
    if (isOn == on) return;
    isOn = on;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // A loaded isOn bypasses SetIsOn, so the checkmark is matched to it here.
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (auto* g = graphic.Get()) g->SetEnabled(isOn);
}

namespace {
[[maybe_unused]] const bool registered = [] {
    auto b = ComponentRegistry::Global().Register<Toggle>("Toggle");
    Selectable::AddFields(b);
    b.Field("isOn", &Toggle::isOn).Field("graphic", &Toggle::graphic);
    return true;
}();
}  // namespace

}  // namespace Engine
