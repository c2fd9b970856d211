#pragma once
// A UI component that draws: a coloured rectangle or sprite (Image), text (Text). Graphics are
// what the pointer hits when they are raycast targets.
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Math.h"

namespace Engine {

class Painter;
struct UiElement;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // A multiplier over `color` that widgets set (a button darkens while pressed), so code and
    // files that set the colour are not overwritten.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // colour x tint, with the groups' alpha.
    Color DrawColor(float groupAlpha) const;

    virtual void Draw(Painter& painter, const UiElement& element) = 0;

    // Adds the fields every graphic has (color, raycastTarget) to a registration.
    template <class T>
    static void AddFields(ComponentRegistry::Builder<T>& b) {
        b.Field("color", static_cast<Color T::*>(&Graphic::color));
        b.Field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
    }

private:
    Color tint_ = Color::White();
};

}  // namespace Engine
