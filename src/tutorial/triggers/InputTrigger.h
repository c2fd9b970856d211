#pragma once
// Any touch (Triggers::AnyTouch): true once a tap arrived since it started listening, which it
// does on its first evaluation; reading true consumes the tap. Until the first true answer it
// also takes taps on the highlight mask; after it, only touches of the cutscene map and the
// camera. It is ticked by the trigger factory for as long as it lives, and its mask callback
// goes with it: a phase rebuilt for a replay drops its old triggers and leaves nothing behind.
#include <cstdint>
#include <functional>
#include <memory>

#include "tutorial/engine/Trigger.h"

namespace Engine {
class Object;
}

namespace Pebblefen::Tutorial {

class ITutorialTaps;
class TutorialMaskListener;

class InputTrigger final : public Trigger, public std::enable_shared_from_this<InputTrigger> {
public:
    explicit InputTrigger(std::shared_ptr<ITutorialTaps> taps);
    ~InputTrigger() override;
    bool IsTriggered() override;
    // Each frame.
    void Tick();
    bool IsListening() const { return isActive_; }

private:
    void StopHearingMask();
    std::shared_ptr<ITutorialTaps> taps_;
    bool isActive_ = false;
    bool isTriggered_ = false;
    std::weak_ptr<Engine::Object> mask_;  // the mask heard, while it lives
    std::uint64_t maskListener_ = 0;
};

}  // namespace Pebblefen::Tutorial
