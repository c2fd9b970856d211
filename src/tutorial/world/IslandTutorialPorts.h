#pragma once
// What the runner needs of the island, served by the world: the camera a step's snap moves (the
// world's ICameraControl, the inert one, so a snap leaves the camera where it is) and where the
// fox stands (kept in the progress record with each ended step), when it last moved and how it
// is walked (for the move prompt).
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/engine/IAvatarPosition.h"
#include "tutorial/engine/ITutorialCamera.h"
#include "tutorial/pointers/IMovePromptAvatar.h"

namespace Pebblefen::World {
class FoxController;
class ICameraControl;
}  // namespace Pebblefen::World

namespace Pebblefen::Tutorial {

class IslandTutorialCamera final : public ITutorialCamera {
public:
    using Deps = Di::Deps<Di::Optional<World::ICameraControl>>;
    using Interfaces = Di::Interfaces<ITutorialCamera>;
    explicit IslandTutorialCamera(Di::Optional<World::ICameraControl> camera);
    void MoveTo(Data::Float3 position, float seconds, std::function<void()> onComplete,
                std::string_view reason) override;

private:
    std::shared_ptr<World::ICameraControl> camera_;
};

class FoxAvatarPosition final : public IAvatarPosition, public IMovePromptAvatar {
public:
    using Deps = Di::Deps<Di::Optional<World::FoxController>>;
    using Interfaces = Di::Interfaces<IAvatarPosition, IMovePromptAvatar>;
    explicit FoxAvatarPosition(Di::Optional<World::FoxController> fox);
    // (0, 0) while there is no fox (a scene without the island).
    Data::Float2 AvatarPosition() const override;
    // Never moved, and walked with the stick, while there is no fox.
    double LastMoveTime() const override;
    bool UsesStick() const override;

private:
    std::shared_ptr<World::FoxController> fox_;
};

}  // namespace Pebblefen::Tutorial
