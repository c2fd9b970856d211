#pragma once
// Moving the fox next to a task, as a marker does when the story says to place the player for
// it: the fox fades out, stands at the position and fades in. The world, above the tasks, serves
// it.
#include <optional>

#include "platform/engine/Math.h"

namespace Pebblefen::Tasks {

class ITeleportPlayerToTask {
public:
    virtual ~ITeleportPlayerToTask() = default;
    virtual void TeleportTo(Engine::Vec2 position) = 0;
    // Where the fox stands now (none without a fox).
    virtual std::optional<Engine::Vec2> PlayerPosition() const { return std::nullopt; }
};

}  // namespace Pebblefen::Tasks
