#pragma once
// The fox moved next to a task (the task markers' port): its faded teleport.
#include <memory>

#include "platform/di/Deps.h"
#include "tasks/ITeleportPlayerToTask.h"

namespace Pebblefen::World {

class FoxController;

class FoxTeleport final : public Tasks::ITeleportPlayerToTask {
public:
    using Deps = Di::Deps<Di::Optional<FoxController>>;
    using Interfaces = Di::Interfaces<Tasks::ITeleportPlayerToTask>;
    explicit FoxTeleport(Di::Optional<FoxController> player) : player_(std::move(player)) {}

    void TeleportTo(Engine::Vec2 position) override;
    std::optional<Engine::Vec2> PlayerPosition() const override;

private:
    std::shared_ptr<FoxController> player_;
};

}  // namespace Pebblefen::World
