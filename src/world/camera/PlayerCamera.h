#pragma once
// The virtual camera that follows the avatar (the camera regime of walking about): it can be
// sent after another object, or put somewhere at once, which it announces.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class VirtualCamera;
}

namespace Pebblefen::World {

class PlayerCamera : public Engine::Component {
public:
    struct ForcePositionSignal {
        Engine::Vec2 Position;
    };

    Engine::Ref<Engine::VirtualCamera> virtualCamera;

    void Construct(std::shared_ptr<Di::SignalBus> signalBus);
    // Follows and looks at that object.
    void PanToTarget(Engine::GameObject& objectTransform);
    void ForcePosition(Engine::Vec2 pos);

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::World
