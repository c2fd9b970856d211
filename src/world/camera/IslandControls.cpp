/*
 * Takes the Player map, the avatar's body and the rig's lock together for the board, and gives the
 * same three back with the rig's zoom. The body and the rig are looked at on each call and skipped
 * when absent, so either call works before the avatar is there.
 */
#include "world/camera/IslandControls.h"

#include "platform/ui/Rigidbody2D.h"
#include "world/camera/CameraControl.h"
#include "world/camera/Controls.h"
#include "world/camera/InputManager.h"

namespace Pebblefen::World {

IslandControls::IslandControls(std::shared_ptr<InputManager> input, Di::Optional<CameraControl> cameraControl)
    : input_(std::move(input)), cameraControl_(std::move(cameraControl)) {}

void IslandControls::SetPlayerInputEnabled(bool enabled) {
    auto* controls = input_->GetControls();
    // The request is dropped, not remembered, while there are no maps.
    if (!controls) return;
    if (enabled)
        controls->Player().Enable();
    else
        controls->Player().Disable();
}

void IslandControls::TakeForBoard() {
    SetPlayerInputEnabled(false);
    if (auto* body = AvatarBody.Get()) body->simulated = false;
    if (cameraControl_) cameraControl_->IsLocked = true;
}

void IslandControls::GiveBackFromBoard() {
    SetPlayerInputEnabled(true);
    if (auto* body = AvatarBody.Get()) body->simulated = true;
    if (cameraControl_) {
        cameraControl_->IsLocked = false;
        cameraControl_->RestoreZoom(CameraControl::Capture::Board);
    }
}

}  // namespace Pebblefen::World
