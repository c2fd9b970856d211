#pragma once
// A handle to a tween made by Engine::Tweener. Settings chain:
//
//   tweener.MoveLocal(coin, {0, 120}, 0.4).SetEase(Ease::OutBack).SetDelay(0.1).OnComplete([&] { Land(); });
//
// A tween starts at the first Tweener step after it was made (the start value is read then, or
// once its delay has passed), runs on scaled game time unless SetRealTime, and ends when it
// completes, is killed, or its target is destroyed. Copies refer to the same tween; a handle
// outliving its tween only answers questions.
#include <functional>
#include <memory>

#include "platform/async/Task.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace Async {
class Scheduler;
}

namespace Engine {

class TweenCore;

class Tween {
public:
    Tween() = default;  // refers to no tween

    bool IsValid() const { return static_cast<bool>(core_); }
    // Not yet completed or killed.
    bool IsActive() const;
    // Played to its end (or killed with complete = true).
    bool IsComplete() const;
    bool IsKilled() const;
    bool IsPaused() const;
    // Seconds on the tween's own clock since it was made, delay included.
    double Elapsed() const;
    // Delay plus every loop; infinity for endless loops.
    double FullDuration() const;

    // Settings take effect from the next step; delay and loops only before the tween starts.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(double seconds);
    // loops: how many passes (1 = play once, -1 = forever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time: goes on while the game's time scale is 0.
    Tween& SetRealTime(bool realTime = true);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    void Pause() const;
    void Play() const;
    // See Tweener::Kill.
    void Kill(bool complete = false) const;

    // For Async chains: `bool done = co_await tween.Completion(scheduler);` resumes in the
    // first scheduler frame after the tween ended; true when it completed, false when it was
    // killed (or never existed).
    Async::Task<bool> Completion(Async::Scheduler& scheduler) const;

    bool operator==(const Tween& other) const { return core_ == other.core_; }

protected:
    friend class Tweener;
    friend class Sequence;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    const std::shared_ptr<TweenCore>& Core() const { return core_; }

private:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace Engine
