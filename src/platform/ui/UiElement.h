#pragma once
// One graphic of the laid-out UI, in draw order: where it is, what cuts it, how opaque it is
// and whether the pointer can hit it. Valid until the next canvas pass.
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectLayout.h"

namespace Engine {

class Graphic;
class Canvas;

struct UiElement {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas whose order it draws in
    RectPlacement placement;
    Rect screenRect;
    std::optional<Rect> clip;  // masks above it, intersected
    float alpha = 1;           // canvas groups above it, multiplied
    bool raycastable = false;  // a raycast target not under a group that lets rays through
    bool visible = true;       // false for a mask's own graphic it hides
    // Screen pixels per UI unit (text size, nine-slice borders).
    float PixelScale() const { return std::abs(placement.toScreen.sx); }
    bool Hit(Vec2 p) const { return screenRect.Contains(p) && (!clip || clip->Contains(p)); }
};

}  // namespace Engine
