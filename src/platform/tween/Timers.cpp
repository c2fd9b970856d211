/*
 * Hands registrations to a single TimerManager, found or made on demand, and wraps each completion
 * to count it. Manager only looks, while EnsureManager also creates, so the calls that cancel,
 * pause or resume everything do not bring a manager into being.
 */
#include "platform/tween/Timers.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timer.h"
#include "platform/tween/TimerManager.h"

namespace Engine {

Timers::Timers(Runtime& runtime) : runtime_(runtime) {}

TimerManager* Timers::Manager() {
    // An ended manager can still be referenced, and a timer added to it would come back cancelled.
    if (auto* m = manager_.Get(); m && !m->HasEnded()) return m;
    manager_.Reset();
    for (auto* m : runtime_.Scenes().FindObjectsOfType<TimerManager>(true)) {
        if (m->HasEnded()) continue;
        manager_ = m->SelfRef<TimerManager>();
        return m;
    }
    return nullptr;
}

TimerManager& Timers::EnsureManager() {
    if (auto* m = Manager()) return *m;
    auto& scenes = runtime_.Scenes();
    // Before any scene exists the keep-alive scene holds it (as for objects made from templates).
    Scene* scene = scenes.GetActiveScene();
    if (!scene) scene = &scenes.KeepAliveScene();
    auto& object = scene->CreateObject(TimerManager::kObjectName);
    auto& manager = object.AddComponent<TimerManager>(runtime_);
    manager_ = manager.SelfRef<TimerManager>();
    return manager;
}

std::shared_ptr<Timer> Timers::Register(double duration, std::function<void()> onComplete,
                                        std::function<void(double)> onUpdate, bool looped, bool realTime,
                                        Async::Lifetime owner) {
    // With NaN the due test in Timer::Check would not hold the timer back, so it would fire at its
    // first check. Zero and negative durations are accepted and do just that.
    if (std::isnan(duration)) throw std::invalid_argument("Timers::Register: the duration is not a number");
    if (stats_->enabled) ++stats_->counts.Registered;
    // Wrapped even while counting is off, so switching it on later counts timers already
    // registered. The count comes first and includes a callback that throws.
    auto counted = [stats = stats_, onComplete = std::move(onComplete)] {
        if (stats->enabled) ++stats->counts.Fired;
        if (onComplete) onComplete();
    };
    return EnsureManager().Add(duration, std::move(counted), std::move(onUpdate), looped, realTime, std::move(owner));
}

void Timers::Cancel(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Cancel();
}

void Timers::CancelAll() {
    if (auto* m = Manager()) m->CancelAll();
}

void Timers::PauseAll() {
    if (auto* m = Manager()) m->PauseAll();
}

void Timers::ResumeAll() {
    if (auto* m = Manager()) m->ResumeAll();
}

}  // namespace Engine
