#pragma once
// The user interface's camera: effects on the UI scale themselves by CurrentZoom / DefaultZoom
// (the size it had when it started).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Camera;
}

namespace Pebblefen::World {

class UICamera : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> camera;  // this object's camera when not set

    void Start() override;
    float CurrentZoom() const;
    float DefaultZoom() const { return defaultOrthographicSize_; }

private:
    Engine::Camera* Cam() const;
    float defaultOrthographicSize_ = 0;
};

}  // namespace Pebblefen::World
