#pragma once
// Base of the widgets the player presses (button, toggle, slider): whether it reacts, and the
// colour tint of its target graphic while pressed or disabled.
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // default: the graphic on this object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }

    template <class T>
    static void AddFields(ComponentRegistry::Builder<T>& b) {
        b.Field("interactable", static_cast<bool T::*>(&Selectable::interactable));
        b.Field("targetGraphic", static_cast<Ref<Graphic> T::*>(&Selectable::targetGraphic));
        b.Field("normalColor", static_cast<Color T::*>(&Selectable::normalColor));
        b.Field("pressedColor", static_cast<Color T::*>(&Selectable::pressedColor));
        b.Field("disabledColor", static_cast<Color T::*>(&Selectable::disabledColor));
    }

protected:
    Graphic* Target() const;
    void ApplyTint();

private:
    bool pressed_ = false;
};

}  // namespace Engine
