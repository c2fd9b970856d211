#pragma once
// The component that keeps and checks timers. It lives on a scene object named "TimerManager";
// when that object goes (its scene is unloaded), every timer it kept ends with it.
//
// Once per frame, in the LateUpdate hooks before the tweens, it checks each timer in the order
// they were registered. Timers registered during a check wait for the next frame's check. An
// exception from a timer's callback ends that frame's check (the timers after it are looked at
// next frame); it is logged at the exception level and the frame goes on. While the object is
// inactive no check runs; time goes on, so timers that fell due fire at the first check after.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/async/Lifetime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Runtime.h"

namespace Engine {

class Timer;

class TimerManager : public Component {
public:
    // Order among the LateUpdate frame hooks: timers run before tweens (Tweener::kFrameOrder).
    static constexpr int kFrameOrder = -200;
    static constexpr const char* kObjectName = "TimerManager";

    explicit TimerManager(Runtime& runtime);
    ~TimerManager() override;

    std::shared_ptr<Timer> Add(double duration, std::function<void()> onComplete, std::function<void(double)> onUpdate,
                               bool looped, bool realTime, Async::Lifetime owner);

    void CancelAll();
    void PauseAll();
    void ResumeAll();
    // Timers that are not done, including those waiting for their first check.
    std::size_t Count() const;
    bool HasEnded() const { return ended_; }

    // The current time on a timer's clock.
    double Now(bool realTime) const;

    void OnDestroy() override;

private:
    void Check();
    void End();
    std::vector<std::shared_ptr<Timer>> All() const;

    Runtime& runtime_;
    FrameHook hook_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Timer>> added_;  // registered since the last check began
    std::vector<std::shared_ptr<Timer>> spare_;  // room for the copy a check walks, kept
    bool ended_ = false;
};

}  // namespace Engine
