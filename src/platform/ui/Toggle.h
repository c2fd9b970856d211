#pragma once
// An on/off switch: a click flips isOn; the checkmark graphic shows while it is on.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = true;
    Ref<Graphic> graphic;  // the checkmark
    UiEvent<bool> onValueChanged;

    void SetIsOn(bool on, bool notify = true);
    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;

private:
    void ShowGraphic();
};

}  // namespace Engine
