/*
 * Forwards handle calls to the shared TweenCore, with neutral answers and no effect when there is
 * none, though bad arguments still throw. The setters write fields that the core reads as it
 * plays, so the handle holds no playing state of its own and copies stay in agreement.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <stdexcept>

#include "platform/async/Scheduler.h"
#include "platform/tween/TweenCore.h"

namespace Engine {

namespace {
// Takes the core by value so the coroutine keeps it alive after the handle is gone; the scheduler
// is held by reference and must outlive the wait.
Async::Task<bool> WaitForEnd(std::shared_ptr<TweenCore> core, Async::Scheduler& scheduler) {
    if (!core) co_return false;
    // Named on purpose: g++ 12 destroys a capturing lambda temporary inside a co_await operand
    // twice, which would release `core` one time too many.
    auto ended = [core] { return !core->IsActive(); };
    co_await scheduler.WaitUntil(ended);
    co_return core->complete && !core->killed;
}
}  // namespace

bool Tween::IsActive() const { return core_ && core_->IsActive(); }
// A nested tween killed with a jump to its end can have both flags set and then counts as killed.
bool Tween::IsComplete() const { return core_ && core_->complete && !core_->killed; }
bool Tween::IsKilled() const { return core_ && core_->killed; }
bool Tween::IsPaused() const { return core_ && core_->paused; }
double Tween::Elapsed() const { return core_ ? core_->position : 0.0; }
double Tween::FullDuration() const { return core_ ? core_->FullDuration() : 0.0; }

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    // The negated form refuses NaN as well.
    if (!(seconds >= 0)) throw std::invalid_argument("Tween::SetDelay: the delay must be zero or more");
    if (core_ && core_->nested)
        throw std::logic_error("Tween::SetDelay: the tween is in a sequence; set it before adding");
    // Once the tween has begun the request is ignored without an error, since a new delay would
    // shift a pass already playing.
    if (core_ && !core_->began) core_->delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (loops < -1) throw std::invalid_argument("Tween::SetLoops: loops must be -1 (forever) or more");
    if (core_ && core_->nested)
        throw std::logic_error("Tween::SetLoops: the tween is in a sequence; set it before adding");
    if (core_ && !core_->began) {
        // Zero is stored as one pass, so only -1 remains as a special value.
        core_->loops = loops == 0 ? 1 : loops;
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (core_) core_->realTime = realTime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

void Tween::Pause() const {
    if (core_) core_->paused = true;
}

void Tween::Play() const {
    if (core_) core_->paused = false;
}

void Tween::Kill(bool complete) const {
    if (core_) core_->Kill(complete);
}

Async::Task<bool> Tween::Completion(Async::Scheduler& scheduler) const { return WaitForEnd(core_, scheduler); }

}  // namespace Engine
