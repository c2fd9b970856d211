/*
 * Keeps time as a start stamp rather than a running count, so a check only compares the manager's
 * clock with start_. A pause parks the elapsed seconds in pausedElapsed_; cancelling, ending or
 * completing freezes them in stoppedElapsed_, which Elapsed reads first. The callbacks run by
 * Check may change the timer's state, so Check tests it again after they return.
 */
#include "platform/tween/Timer.h"

#include <algorithm>

#include "platform/tween/TimerManager.h"

namespace Engine {

namespace {
// Frame times are sums of deltas; a timer due at exactly 1.0 must fire at 0.1 * 10.
constexpr double kTolerance = 1e-9;
}  // namespace

Timer::Timer(std::weak_ptr<TimerManager> manager, double duration, std::function<void()> onComplete,
             std::function<void(double)> onUpdate, bool looped, bool realTime, Async::Lifetime owner, double now)
    : manager_(std::move(manager)),
      duration_(duration),
      onComplete_(std::move(onComplete)),
      onUpdate_(std::move(onUpdate)),
      looped_(looped),
      realTime_(realTime),
      owner_(std::move(owner)),
      start_(now) {}

bool Timer::IsDone() const { return completed_ || cancelled_ || owner_.Expired(); }

std::optional<double> Timer::Now() const {
    auto m = manager_.lock();
    if (!m || m->HasEnded()) return std::nullopt;
    return m->Now(realTime_);
}

double Timer::Elapsed() const {
    if (stoppedElapsed_) return *stoppedElapsed_;
    if (pausedElapsed_) return *pausedElapsed_;
    auto now = Now();
    return now ? *now - start_ : 0.0;
}

double Timer::Remaining() const { return std::max(0.0, duration_ - Elapsed()); }

void Timer::Cancel() {
    if (IsDone()) return;
    stoppedElapsed_ = Elapsed();
    cancelled_ = true;
}

void Timer::Pause() {
    if (IsPaused() || IsDone()) return;
    pausedElapsed_ = Elapsed();
}

void Timer::Resume() {
    if (!IsPaused() || IsDone()) return;
    // Shifts the start by the time spent paused: 2 s elapsed and a clock at 10 give a start of 8.
    if (auto now = Now()) start_ = *now - *pausedElapsed_;
    pausedElapsed_.reset();
}

void Timer::End(double now) {
    if (IsDone()) return;
    // Uses the time passed in, since the manager already reports HasEnded and Now() would be
    // empty.
    stoppedElapsed_ = pausedElapsed_ ? *pausedElapsed_ : now - start_;
    cancelled_ = true;
}

void Timer::Check(double now) {
    if (IsDone()) {
        // Only an expired owner gets here without a frozen time.
        if (!stoppedElapsed_) stoppedElapsed_ = now - start_;
        return;
    }
    if (IsPaused()) return;
    if (onUpdate_) onUpdate_(now - start_);
    if (IsDone() || IsPaused()) return;
    if (now - start_ + kTolerance < duration_) return;

    if (onComplete_) {
        try {
            onComplete_();
        } catch (...) {
            // A looped timer keeps its start and fires again next frame; a one-shot has fired.
            if (!looped_ && !IsDone()) {
                stoppedElapsed_ = duration_;
                completed_ = true;
            }
            throw;
        }
    }
    if (IsDone()) return;  // the callback cancelled it
    if (looped_) {
        start_ = now;
        // The callback paused the timer, which stored the finished period's time; zero makes
        // Resume start a full new period.
        if (pausedElapsed_) pausedElapsed_ = 0.0;
    } else {
        stoppedElapsed_ = duration_;
        completed_ = true;
    }
}

}  // namespace Engine
