#pragma once
// The camera control bound to ICameraControl: it moves nothing (the tutorial's camera snap goes
// through it and leaves the camera where it is); the rig itself is CameraControl.
#include "platform/di/Deps.h"
#include "world/camera/ICameraControl.h"

namespace Pebblefen::World {

class DummyCameraControl final : public ICameraControl {
public:
    using Interfaces = Di::Interfaces<ICameraControl>;
    void MoveTo(Engine::Vec2, float, std::function<void()>, std::string_view) override {}
};

}  // namespace Pebblefen::World
