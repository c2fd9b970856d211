#pragma once
// A wait, for routines that wait across frames, that ends on the first signal of type T the
// condition accepts (any signal without a condition) or when `timeoutSeconds` of game time have
// passed, whichever comes first; once complete it stays complete.
//
//   AwaitSignal<ScoreSignal> wait(bus, timers, 10, [](const ScoreSignal& s) { return s.value % 2; });
//   auto done = [&] { return !wait.KeepWaiting(); };
//   co_await scheduler.WaitUntil(done);
//
// The subscription and the timer end with the wait, so neither calls back into a wait that is
// gone.
#include <functional>
#include <memory>
#include <utility>

#include "platform/di/SignalBus.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Timer.h"
#include "platform/tween/Timers.h"

namespace Pebblefen::Core {

template <class T>
class AwaitSignal {
public:
    AwaitSignal(Di::SignalBus& signalBus, Engine::Timers& timers, float timeoutSeconds = 30,
                std::function<bool(const T&)> accepts = {})
        : condition(std::move(accepts)), timers_(timers) {
        subscription_ = signalBus.Subscribe<T>([this](const T& signal) {
            if (!this->condition || this->condition(signal)) isComplete = true;
        });
        timer_ = timers_.Register(timeoutSeconds, [this] { isComplete = true; });
    }
    ~AwaitSignal() { timers_.Cancel(timer_); }
    AwaitSignal(const AwaitSignal&) = delete;
    AwaitSignal& operator=(const AwaitSignal&) = delete;

    bool KeepWaiting() const { return !isComplete; }

    bool isComplete = false;
    std::function<bool(const T&)> condition;

private:
    Engine::Timers& timers_;
    std::shared_ptr<Engine::Timer> timer_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Core
