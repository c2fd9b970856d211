#pragma once
// Hands the island to the free camera rig after every world load: the Player map goes off (the
// avatar does not walk until something switches it on), the camera that follows the avatar
// goes out, and the rig comes on at the main camera's zoom.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Engine {
class Runtime;
}
namespace Pebblefen::Data {
class IWorldLoaded;
}

namespace Pebblefen::World {

class CameraControl;
class InputManager;
class PlayerCamera;

class NoMovementCameraControl final : public Di::IInitializable, public Di::IDisposable {
public:
    using Deps = Di::Deps<InputManager, CameraControl, Di::Optional<PlayerCamera>, Data::IWorldLoaded, Engine::Runtime>;
    NoMovementCameraControl(std::shared_ptr<InputManager> input, std::shared_ptr<CameraControl> cameraControl,
                            Di::Optional<PlayerCamera> playerCamera, std::shared_ptr<Data::IWorldLoaded> worldLoaded,
                            std::shared_ptr<Engine::Runtime> runtime);

    void Initialize() override;
    void Dispose() override { loaded_ = {}; }
    void OnWorldLoaded();

private:
    std::shared_ptr<InputManager> input_;
    std::shared_ptr<CameraControl> cameraControl_;
    std::shared_ptr<PlayerCamera> playerCamera_;
    std::shared_ptr<Data::IWorldLoaded> worldLoaded_;
    std::shared_ptr<Engine::Runtime> runtime_;
    Di::Subscription loaded_;
};

}  // namespace Pebblefen::World
