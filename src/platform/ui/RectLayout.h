#pragma once
// Rectangle layout of UI objects.
//
// Rect fields follow the usual UI convention: inside a parent rectangle x grows to the right
// and y grows UP, anchors (0, 0) are the parent's bottom-left corner and (1, 1) its top-right,
// a pivot (0, 1) is the object's top-left corner, and a positive anchoredPosition.y moves the
// object up. Screen rectangles (Engine::Rect) have y growing down from the window's top-left.
//
//   parent 400 x 200, anchors (0,1)-(0,1), pivot (0,1), size (100, 50), pos (10, -20)
//   -> local rect x 10, y 130 (bottom), w 100, h 50: 10 px from the left, 20 px from the top
//
// Rectangles are computed from the transforms on demand, walking from the root canvas; the
// canvas pass (UiSystem) keeps each root canvas's screen size and scale current and applies
// layout groups before input routing and drawing, so the result is never stale.
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace Engine {

class Canvas;

// Maps a point of a UI space to the screen: screen = (x * sx + tx, y * sy + ty). sy is
// negative, since UI y grows up. Rotation is not part of UI layout.
struct RectMapping {
    float sx = 1, sy = -1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    Vec2 Inverse(Vec2 s) const { return {(s.x - tx) / sx, (s.y - ty) / sy}; }
    // A rectangle of this space (x, y = bottom-left) as a screen rectangle.
    Rect Apply(const Rect& r) const;
    // A screen offset as an offset in this space.
    Vec2 InverseDelta(Vec2 d) const { return {d.x / sx, d.y / sy}; }
    // The same mapping, scaled by `scale` around `origin` (a point of this space).
    RectMapping ScaledAround(Vec2 origin, Vec2 scale) const;
};

// Where a UI object is: its rectangle in its own space (x, y = bottom-left corner, y up) and
// the mapping of that space to the screen.
struct RectPlacement {
    Rect rect;
    RectMapping toScreen;
    Rect ScreenRect() const { return toScreen.Apply(rect); }
    Vec2 ToLocal(Vec2 screen) const { return toScreen.Inverse(screen); }
};

// The rectangle a transform takes inside its parent's rectangle (both in the parent's space).
// A transform without rect fields fills its parent.
Rect LayoutRect(const Rect& parent, const Transform& t);

// The placement of a child given its parent's placement (local scale applies around the pivot).
RectPlacement ChildPlacement(const RectPlacement& parent, const Transform& child);

// The placement of a root canvas on a screen of `screenSize` pixels at `scaleFactor`.
RectPlacement CanvasPlacement(Vec2 screenSize, float scaleFactor);

// The root canvas an object draws on (the top-most Canvas above or on it), or null.
Canvas* RootCanvasOf(const GameObject& object);

// The placement of a UI object (on or below a canvas), from the root canvas's last screen size.
std::optional<RectPlacement> PlacementOf(const GameObject& object);
// Its rectangle on screen, in pixels from the window's top-left corner.
std::optional<Rect> ScreenRectOf(const GameObject& object);

}  // namespace Engine
