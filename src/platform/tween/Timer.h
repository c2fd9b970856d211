#pragma once
// One registered timer: fires its on-complete callback once its clock (scaled game time, or
// real time when asked) has run for its duration since it started. A looped timer then starts
// again from the time of the frame that fired it, so each period is rounded up to a frame.
//
// Timers are made by Engine::Timers::Register and checked by the scene's TimerManager; the
// handle stays valid after the timer is done (it then only answers questions).
#include <functional>
#include <memory>
#include <optional>

#include "platform/async/Lifetime.h"

namespace Engine {

class TimerManager;

class Timer {
public:
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    double Duration() const { return duration_; }
    bool IsLooped() const { return looped_; }
    bool UsesRealTime() const { return realTime_; }

    // Completed (a one-shot that fired), cancelled, its owner gone, or its manager ended.
    bool IsDone() const;
    bool IsCompleted() const { return completed_; }
    // Cancelled by hand or because its manager ended (its scene was unloaded).
    bool IsCancelled() const { return cancelled_; }
    bool IsOwnerDestroyed() const { return owner_.Expired(); }
    bool IsPaused() const { return pausedElapsed_.has_value(); }

    // Seconds on the timer's clock since it (re)started; frozen while paused and once done.
    double Elapsed() const;
    double Remaining() const;

    // Does nothing once the timer is done.
    void Cancel();
    // A paused timer does not advance and does not fire; Resume carries on from the same point.
    void Pause();
    void Resume();

private:
    friend class TimerManager;
    Timer(std::weak_ptr<TimerManager> manager, double duration, std::function<void()> onComplete,
          std::function<void(double)> onUpdate, bool looped, bool realTime, Async::Lifetime owner, double now);

    // One frame's check at `now` (this timer's clock). Lets a callback's exception through:
    // a looped timer then keeps its start time, a one-shot is done all the same.
    void Check(double now);
    // The manager ends: the timer is cancelled with its elapsed time frozen at `now`.
    void End(double now);
    std::optional<double> Now() const;

    std::weak_ptr<TimerManager> manager_;
    double duration_;
    std::function<void()> onComplete_;
    std::function<void(double)> onUpdate_;
    bool looped_;
    bool realTime_;
    Async::Lifetime owner_;
    double start_;
    std::optional<double> pausedElapsed_;
    std::optional<double> stoppedElapsed_;
    bool completed_ = false;
    bool cancelled_ = false;
};

}  // namespace Engine
