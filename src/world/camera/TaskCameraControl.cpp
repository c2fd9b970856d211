/*
 * Forwards each call to the rig unchanged; without one, the current position reads as the origin,
 * which a caller cannot tell from a rig standing there.
 */
#include "world/camera/TaskCameraControl.h"

#include "world/camera/CameraControl.h"

namespace Pebblefen::World {

Engine::Vec2 TaskCameraControl::CurrentPos() { return rig_ ? rig_->CurrentPos() : Engine::Vec2{}; }

void TaskCameraControl::ForcePosition(Engine::Vec2 position) {
    if (rig_) rig_->ForcePosition(position);
}

void TaskCameraControl::MoveTo(Engine::Vec2 position, float seconds, std::string_view reason) {
    if (rig_) rig_->MoveTo(position, seconds, {}, reason);
}

void TaskCameraControl::ZoomTo(float zoomLevel) {
    if (rig_) rig_->ZoomTo(zoomLevel);
}

}  // namespace Pebblefen::World
