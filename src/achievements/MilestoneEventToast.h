#pragma once
// A small toast of a running milestone event's progress, "{current}/{target}" toward its next
// milestone, tapped for the signal's click action. It slides in on its signal and hides after
// DisplayDuration seconds of game time (a new signal starts the time again and replaces the click
// action; hiding drops it). MilestoneEventToastFeed fires the signal when an event's points rise.
//
// Template fields: "Panel" (the part that shows, with the toast's button), "ProgressText",
// "DisplayDuration".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Text;
class Timer;
class Timers;
}  // namespace Engine

namespace Pebblefen::Achievements {

class MilestoneEventToast : public Engine::Component {
public:
    struct Signal {
        std::int64_t Current = 0;
        std::int64_t Max = 0;
        std::function<void()> OnClick;  // may be empty
    };

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Timers> timers);
    void Start() override;
    void OnDestroy() override;

    void Invoke(const Signal& signal);
    void Hide();
    // The toast's button: runs the click action of the signal shown, if any.
    void OnClick();

    bool IsShowing() const { return isShowing_; }
    const std::string& Progress() const { return progress_; }

    float DisplayDuration = 3;
    Engine::Ref<Engine::GameObject> Panel;
    Engine::Ref<Engine::Text> ProgressText;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::Timers> timers_;
    std::shared_ptr<Engine::Timer> hideTimer_;
    Di::Subscription subscription_;
    std::function<void()> onClick_;
    std::string progress_;
    bool isShowing_ = false;
};

}  // namespace Pebblefen::Achievements
