/*
 * Adapts the world's camera and fox to the interfaces the tutorial code uses, so it need not know
 * either class. Both are optional, and each call checks its pointer and falls back to a neutral
 * answer.
 */
#include "tutorial/world/IslandTutorialPorts.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/WorldTransform.h"
#include "world/avatar/FoxController.h"
#include "world/camera/ICameraControl.h"

namespace Pebblefen::Tutorial {

IslandTutorialCamera::IslandTutorialCamera(Di::Optional<World::ICameraControl> camera) : camera_(std::move(camera)) {}

// Only x and y are passed on. Without a camera the call does nothing and onComplete is not run.
void IslandTutorialCamera::MoveTo(Data::Float3 position, float seconds, std::function<void()> onComplete,
                                  std::string_view reason) {
    if (camera_) camera_->MoveTo({position.x, position.y}, seconds, std::move(onComplete), reason);
}

FoxAvatarPosition::FoxAvatarPosition(Di::Optional<World::FoxController> fox) : fox_(std::move(fox)) {}

Data::Float2 FoxAvatarPosition::AvatarPosition() const {
    // A fox component without an owning object has no world position, so it is treated like no
    // fox.
    if (!fox_ || !fox_->Owner()) return {};
    const Engine::Vec2 at = Engine::WorldPositionOf(*fox_->Owner());
    return {at.x, at.y};
}

double FoxAvatarPosition::LastMoveTime() const { return fox_ ? fox_->LastMoveTime : 0.0; }

bool FoxAvatarPosition::UsesStick() const { return !fox_ || fox_->Movement() == World::MovementType::Stick; }

}  // namespace Pebblefen::Tutorial
