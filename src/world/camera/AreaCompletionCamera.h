#pragma once
// The virtual camera of an area's completion sequence: it follows the area it is given, and
// like the free rig it takes the capture zoom while a reward popup shows. Its object is active
// while the sequence runs, which is what the rating prompt waits out.
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "tasks/world/ICelebrationCamera.h"
#include "ui/IAreaCompletionCamera.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::World {

class AreaCompletionCamera : public Engine::Component,
                             public Ui::IAreaCompletionCamera,
                             public Tasks::ICelebrationCamera {
public:
    using Interfaces = Di::Interfaces<Ui::IAreaCompletionCamera, Tasks::ICelebrationCamera>;

    bool IsCameraActive() const override;
    void Construct(std::shared_ptr<Di::SignalBus> signals);
    void SetTarget(Engine::GameObject& target);
    // The area's celebration: on (the camera brain cuts to it) and off again.
    void SetCelebrating(bool active) override;
    void FollowCelebration(Engine::GameObject& target) override { SetTarget(target); }
    void CaptureZoom();
    void RestoreZoom();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    float savedZoom_ = 0;
    bool captured_ = false;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::World
