#pragma once
// The task markers' camera (their port): the island's free camera rig, moved to a task whatever
// its lock and boundary. Without the rig (no island in view) it moves nothing.
#include <memory>

#include "platform/di/Deps.h"
#include "tasks/ITaskCamera.h"

namespace Pebblefen::World {

class CameraControl;

class TaskCameraControl final : public Tasks::ITaskCamera {
public:
    using Deps = Di::Deps<Di::Optional<CameraControl>>;
    using Interfaces = Di::Interfaces<Tasks::ITaskCamera>;
    explicit TaskCameraControl(Di::Optional<CameraControl> rig) : rig_(std::move(rig)) {}

    Engine::Vec2 CurrentPos() override;
    void ForcePosition(Engine::Vec2 position) override;
    void MoveTo(Engine::Vec2 position, float seconds, std::string_view reason) override;
    void ZoomTo(float zoomLevel) override;

private:
    std::shared_ptr<CameraControl> rig_;
};

}  // namespace Pebblefen::World
