#pragma once
// Conversions between screen points, world points and rectangles of the UI canvas, taking the
// canvas's camera into account: an overlay canvas has none (its units map straight onto screen
// pixels), a camera canvas is seen through the camera tagged "CanvasCamera". Tutorial pointers,
// hints and masks find their targets with it. Screen points are pixels from the top-left corner.
#include <optional>

#include "platform/engine/Math.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Pebblefen::Ui {

struct CanvasSpace {
    // The camera of the root canvas above the object (inactive ones included); none for an
    // overlay canvas or an object on no canvas.
    static Engine::Camera* GetCanvasCamera(const Engine::GameObject& object);
    // The screen point of a canvas object's centre; none for an object on no canvas.
    static std::optional<Engine::Vec2> GetScreenPoint(const Engine::GameObject& target);
    // The point in the plane of `space` under a screen point: the screen point itself on an
    // overlay canvas, the camera's world point on a camera canvas.
    static Engine::Vec2 ScreenToWorldPointInRect(Engine::Vec2 screenPoint, const Engine::GameObject& space);
    // `target`'s rectangle in `space`'s local units (origin at its pivot, y up); none when either
    // is on no canvas.
    static std::optional<Engine::Rect> GetRectInLocalSpace(const Engine::GameObject& target,
                                                           const Engine::GameObject& space);
};

}  // namespace Pebblefen::Ui
