#pragma once
// A pressable widget: onClick runs on a click (press and release on it, not dragged away).
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code (keyboard shortcuts, tutorials); does nothing when not interactable.
    void Press();
};

}  // namespace Engine
