#pragma once
// The state behind a Tween handle: settings, play position and the arithmetic of delay and
// loops, shared by value tweens and sequences. Used by the tween library only.
//
// A tween's own clock ("position") counts from its creation and includes the delay:
//
//   |-- delay --|-- pass 0 --|-- pass 1 --| ... |-- pass loops-1 --|
//               ^ starts: the start value is read here
//
// A Yoyo tween runs odd passes backwards; a Restart tween starts each pass from the start value.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenTarget.h"

namespace Engine {

class TweenCore {
public:
    explicit TweenCore(TweenTarget t) : target(std::move(t)) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- Settings ----
    Ease ease = Ease::OutQuad;
    double delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool realTime = false;  // runs on unscaled time (roots only; a sequence drives its children)
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    TweenTarget target;

    // ---- State ----
    bool began = false;     // past the delay at least once: the start value has been read
    bool complete = false;  // at its end
    bool killed = false;
    bool paused = false;
    bool nested = false;                        // driven by a sequence instead of the Tweener
    double position = 0;                        // own seconds since creation, delay included
    double lastGameTime = 0, lastRealTime = 0;  // the Tweener's clocks at this root's last step

    bool IsActive() const { return !killed && !complete; }
    // The length of one pass.
    virtual double LoopDuration() const = 0;
    // Delay plus every pass; infinity for endless loops.
    double FullDuration() const;

    // Moves to `pos` on its own clock: renders, calls OnUpdate, and OnComplete on reaching the
    // end. Lets callback and setter exceptions through (the caller kills the root tween).
    void Goto(double pos);
    // Puts the start value back without any callback (a sequence starting its next pass).
    void Rewind();
    // Kills it; with `jumpToEnd`, first jumps to the end (OnComplete runs) and then counts as
    // completed, not killed, unless it is inside a sequence. A root that already completed
    // stays completed. Exceptions from the callbacks are logged, never thrown.
    void Kill(bool jumpToEnd);
    // Kills this tween when its target matches, or else the nested tweens that match; returns
    // how many were killed.
    virtual int KillTarget(const TweenTarget& match, bool jumpToEnd);
    // Marks it (and what it contains) killed, without callbacks.
    virtual void MarkKilled() { killed = true; }

protected:
    // Once, when the delay has passed for the first time.
    virtual void Begin() {}
    // Shows pass `loop` at `local` seconds into it.
    virtual void Render(std::int64_t loop, double local) = 0;
    // Shows the start, without callbacks.
    virtual void ShowStart() { Render(0, 0); }
    bool Backwards(std::int64_t loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }

private:
    void JumpToEnd();
    bool completeFired_ = false;
};

}  // namespace Engine
