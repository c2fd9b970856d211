/*
 * Drives its timers from one LateUpdate hook. New timers wait in added_ until Check moves them to
 * timers_, walks a copy and then drops the finished ones. End does its work once, from OnDestroy
 * or the destructor, whichever comes first, and freezes the timers that are left. After it Add
 * still returns a timer, but one already cancelled.
 */
#include "platform/tween/TimerManager.h"

#include <algorithm>
#include <exception>

#include "platform/base/Log.h"
#include "platform/tween/Timer.h"

namespace Engine {

TimerManager::TimerManager(Runtime& runtime)
    : runtime_(runtime),
      hook_(runtime.AddFrameHook(
          FramePhase::LateUpdate, [this] { Check(); }, kFrameOrder)) {}

TimerManager::~TimerManager() { End(); }

void TimerManager::OnDestroy() { End(); }

double TimerManager::Now(bool realTime) const {
    const auto& t = runtime_.GetTime();
    return realTime ? t.unscaledTime : t.time;
}

std::shared_ptr<Timer> TimerManager::Add(double duration, std::function<void()> onComplete,
                                         std::function<void(double)> onUpdate, bool looped, bool realTime,
                                         Async::Lifetime owner) {
    // Needs a shared_ptr owner, so Add cannot be called from the constructor. The timer keeps only
    // a weak reference, so no ownership cycle forms.
    auto self = std::static_pointer_cast<TimerManager>(shared_from_this());
    std::shared_ptr<Timer> timer(new Timer(self, duration, std::move(onComplete), std::move(onUpdate), looped, realTime,
                                           std::move(owner), Now(realTime)));
    if (ended_)
        timer->End(Now(realTime));
    else
        added_.push_back(timer);
    return timer;
}

std::vector<std::shared_ptr<Timer>> TimerManager::All() const {
    auto all = timers_;
    all.insert(all.end(), added_.begin(), added_.end());
    return all;
}

void TimerManager::CancelAll() {
    for (auto& t : All()) t->Cancel();
}

void TimerManager::PauseAll() {
    for (auto& t : All()) t->Pause();
}

void TimerManager::ResumeAll() {
    for (auto& t : All()) t->Resume();
}

std::size_t TimerManager::Count() const {
    auto all = All();
    return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [](auto& t) { return !t->IsDone(); }));
}

void TimerManager::Check() {
    if (ended_ || !IsActiveAndEnabled()) return;
    timers_.insert(timers_.end(), added_.begin(), added_.end());
    added_.clear();

    // A callback may cancel or register timers, or destroy this manager: walk a copy (in the
    // room kept from the last check; a check inside a callback takes room of its own).
    std::vector<std::shared_ptr<Timer>> checking = std::move(spare_);
    checking.assign(timers_.begin(), timers_.end());
    try {
        for (auto& t : checking) {
            // A callback may have ended this manager, and End has then stopped the remaining
            // timers already.
            if (ended_) break;
            t->Check(Now(t->UsesRealTime()));
        }
    } catch (const std::exception& e) {
        Log::Exception(e, "TimerManager");
    } catch (...) {
        Log::Exception("unknown exception", "TimerManager");
    }
    // Releases the timers but keeps the capacity for the next check.
    checking.clear();
    spare_ = std::move(checking);
    // Also reached after a caught exception, so a one-shot whose callback threw is removed.
    std::erase_if(timers_, [](auto& t) { return t->IsDone(); });
}

void TimerManager::End() {
    if (ended_) return;
    ended_ = true;
    hook_.Reset();
    // Copied before the lists are emptied, so each timer can still be given its final time on its
    // own clock.
    auto all = All();
    timers_.clear();
    added_.clear();
    const auto& t = runtime_.GetTime();
    for (auto& timer : all) timer->End(timer->UsesRealTime() ? t.unscaledTime : t.time);
}

}  // namespace Engine
