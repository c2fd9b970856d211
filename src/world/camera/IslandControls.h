#pragma once
// The island's input, avatar body and camera lock as the board screen and the dialog player take
// and give them back: the Player input map, the avatar's physics body (once the avatar is there)
// and the free rig's lock, with the rig's capture zoom given back when the board closes.
#include <memory>

#include "board/IIslandControls.h"
#include "platform/di/Deps.h"
#include "platform/engine/Ref.h"
#include "tasks/dialog/IPlayerInput.h"

namespace Engine {
class Rigidbody2D;
}

namespace Pebblefen::World {

class CameraControl;
class InputManager;

class IslandControls final : public Board::IIslandControls, public Tasks::IPlayerInput {
public:
    using Deps = Di::Deps<InputManager, Di::Optional<CameraControl>>;
    using Interfaces = Di::Interfaces<Board::IIslandControls, Tasks::IPlayerInput>;
    IslandControls(std::shared_ptr<InputManager> input, Di::Optional<CameraControl> cameraControl);

    void TakeForBoard() override;
    void GiveBackFromBoard() override;
    void SetPlayerInputEnabled(bool enabled) override;

    // The avatar's physics body (the avatar names it when it starts; gone with the avatar).
    Engine::Ref<Engine::Rigidbody2D> AvatarBody;

private:
    std::shared_ptr<InputManager> input_;
    std::shared_ptr<CameraControl> cameraControl_;
};

}  // namespace Pebblefen::World
