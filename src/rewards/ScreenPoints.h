#pragma once
// Points of the screen for everything that flies over the user interface: pixels from the
// window's top-left corner, y growing down (as the canvas lays out its rectangles). A board tile
// or island object is brought there through the camera that draws it.
#include <optional>

#include "platform/engine/Math.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Pebblefen::Rewards::ScreenPoints {

// The centre of a canvas object's rectangle, or of a world sprite as `camera` shows it; none for
// an object that is on no canvas (and no camera given).
std::optional<Engine::Vec2> CenterOf(const Engine::GameObject& object, const Engine::Camera* camera = nullptr);
// Where a canvas object's pivot stands.
std::optional<Engine::Vec2> PivotOf(const Engine::GameObject& object);
// Moves a canvas object so that its pivot stands at `screen`: its anchors become its parent's
// lower-left corner. Nothing for an object on no canvas.
void MoveTo(Engine::GameObject& object, Engine::Vec2 screen);

}  // namespace Pebblefen::Rewards::ScreenPoints
