#pragma once
// One-second, two-second and one-minute ticks for the whole game, on looped game-time timers of
// the timer utility: registered when the container starts (1 s, 2 s, 60 s, in that order, so in
// a frame where several fall due the one-second tick comes first) and cancelled when it ends.
//
// Game time does not run while the app is in the background, and a looped timer restarts from
// the frame that fired it: after a long pause or a long frame each tick fires at most once,
// never once per missed period. A handler that throws is logged and the others still run; the
// timer goes on as usual.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/EventHandlers.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class Timer;
class Timers;
}  // namespace Engine

namespace Pebblefen::Framework::Core {

class IntervalTimers final : public Di::IInitializable, public Di::IDisposable {
public:
    using ListenerId = std::uint64_t;
    using Deps = Di::Deps<Engine::Timers>;

    explicit IntervalTimers(std::shared_ptr<Engine::Timers> timers);
    ~IntervalTimers() override;

    void Initialize() override;
    void Dispose() override;

    ListenerId AddOnOneSecond(std::function<void()> handler) { return onOneSecond_.Add(std::move(handler)); }
    void RemoveOnOneSecond(ListenerId id) { onOneSecond_.Remove(id); }
    ListenerId AddOnTwoSecond(std::function<void()> handler) { return onTwoSecond_.Add(std::move(handler)); }
    void RemoveOnTwoSecond(ListenerId id) { onTwoSecond_.Remove(id); }
    ListenerId AddOnOneMinute(std::function<void()> handler) { return onOneMinute_.Add(std::move(handler)); }
    void RemoveOnOneMinute(ListenerId id) { onOneMinute_.Remove(id); }

    // Raise the matching event now (the debug menu's add-a-day fires OneMinute on demand).
    void OneSecond();
    void TwoSecond();
    void OneMinute();

private:
    std::shared_ptr<Engine::Timers> timers_;
    std::shared_ptr<Engine::Timer> one_, two_, oneMinute_;
    EventHandlers<> onOneSecond_, onTwoSecond_, onOneMinute_;
};

}  // namespace Pebblefen::Framework::Core
