/*
 * Listens for world loads from Initialize until Dispose drops the subscription. The handler skips
 * the input map, the avatar's camera or the main camera when one is absent, but needs the rig, the
 * world source and the runtime.
 */
#include "world/camera/NoMovementCameraControl.h"

#include "data/cloud/IWorldLoaded.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "world/camera/CameraControl.h"
#include "world/camera/Controls.h"
#include "world/camera/InputManager.h"
#include "world/camera/PlayerCamera.h"

namespace Pebblefen::World {

NoMovementCameraControl::NoMovementCameraControl(std::shared_ptr<InputManager> input,
                                                 std::shared_ptr<CameraControl> cameraControl,
                                                 Di::Optional<PlayerCamera> playerCamera,
                                                 std::shared_ptr<Data::IWorldLoaded> worldLoaded,
                                                 std::shared_ptr<Engine::Runtime> runtime)
    : input_(std::move(input)),
      cameraControl_(std::move(cameraControl)),
      playerCamera_(std::move(playerCamera)),
      worldLoaded_(std::move(worldLoaded)),
      runtime_(std::move(runtime)) {}

void NoMovementCameraControl::Initialize() {
    // The callback captures this, so loaded_ must be released before the object goes.
    loaded_ = worldLoaded_->OnWorldLoaded([this] { OnWorldLoaded(); });
}

void NoMovementCameraControl::OnWorldLoaded() {
    if (auto* controls = input_->GetControls()) controls->Player().Disable();
    if (playerCamera_ && playerCamera_->Owner()) playerCamera_->Owner()->SetActive(false);
    // The zoom is handed over before the rig is switched on below; without a tagged main camera
    // the rig keeps the zoom it has.
    if (auto* tagged = runtime_->Scenes().FindWithTag("MainCamera"))
        if (auto* main = tagged->GetComponent<Engine::Camera>()) cameraControl_->SetZoom(main->orthographicSize);
    if (auto* rig = cameraControl_->Owner()) rig->SetActive(true);
    // The object's active state and the component's enabled state are separate switches, so both
    // are set.
    cameraControl_->SetEnabled(true);
}

}  // namespace Pebblefen::World
