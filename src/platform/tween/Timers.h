#pragma once
// Registers per-frame timers for one running game.
//
//   Engine::Timers timers(runtime);
//   auto poll = timers.Register(60.0, [&] { PollSettings(); }, {}, /*looped*/ true);
//   ...
//   timers.Cancel(poll);
//
// The timers are kept by a TimerManager component on a scene object named "TimerManager". The
// first registration finds the one that exists or creates it in the active scene; when that
// scene is unloaded the manager and all its timers end, and the next registration makes a new
// one. Services that must outlive scene changes should pass an owner and register again when
// their timer ends, or keep their timers on a manager moved to the keep-alive scene.
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/async/Lifetime.h"
#include "platform/engine/Ref.h"

namespace Engine {

class Runtime;
class Timer;
class TimerManager;

class Timers {
public:
    explicit Timers(Runtime& runtime);

    // A timer of `duration` seconds, checked from the next TimerManager check on. onUpdate gets
    // the elapsed seconds at each check before the timer fires. With `realTime` the timer runs on
    // unscaled time (it goes on while the game is paused by a zero time scale). With an owner,
    // the timer is done, without calling back, once the owner is gone.
    std::shared_ptr<Timer> Register(double duration, std::function<void()> onComplete,
                                    std::function<void(double)> onUpdate = {}, bool looped = false,
                                    bool realTime = false, Async::Lifetime owner = {});
    // Accepts a null timer.
    void Cancel(const std::shared_ptr<Timer>& timer);

    void CancelAll();
    void PauseAll();
    void ResumeAll();

    // The manager in use, or null when there is none yet (or its scene was unloaded).
    TimerManager* Manager();

    // Counts kept while the statistics switch is on (off at start): timers registered and
    // completions fired through this instance. Turning it off keeps the counts; on again goes on
    // counting from them.
    struct Statistics {
        std::size_t Registered = 0;
        std::size_t Fired = 0;
    };
    void SetStatisticsEnabled(bool enabled) { stats_->enabled = enabled; }
    bool StatisticsEnabled() const { return stats_->enabled; }
    Statistics GetStatistics() const { return stats_->counts; }

private:
    TimerManager& EnsureManager();

    Runtime& runtime_;
    Ref<TimerManager> manager_;
    // Shared with the completions this instance wrapped, which may outlive it.
    struct StatisticsState {
        bool enabled = false;
        Statistics counts;
    };
    std::shared_ptr<StatisticsState> stats_ = std::make_shared<StatisticsState>();
};

}  // namespace Engine
