#pragma once
// The virtual camera of an area's completion sequence: it follows the area it is given, and
// like the free rig it takes the capture zoom while a reward popup shows.
#include <memory>
#include <vector>

#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::World {

class AreaCompletionCamera : public Engine::Component {
public:
    void Construct(std::shared_ptr<Di::SignalBus> signals);
    void SetTarget(Engine::GameObject& target);
    void CaptureZoom();
    void RestoreZoom();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    float savedZoom_ = 0;
    bool captured_ = false;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::World
