#pragma once
// The user interface's camera: pooled effects scale themselves by CurrentZoom / DefaultZoom
// (the size it had when it started) when they are spawned, so that they keep their size on the
// screen while the view is zoomed.
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "rewards/IEffectZoom.h"

namespace Engine {
class Camera;
}

namespace Pebblefen::World {

class UICamera : public Engine::Component, public Rewards::IEffectZoom {
public:
    using Interfaces = Di::Interfaces<Rewards::IEffectZoom>;

    Engine::Ref<Engine::Camera> camera;  // this object's camera when not set

    void Start() override;
    float CurrentZoom() const override;
    float DefaultZoom() const override { return defaultOrthographicSize_; }

private:
    Engine::Camera* Cam() const;
    float defaultOrthographicSize_ = 0;
};

}  // namespace Pebblefen::World
