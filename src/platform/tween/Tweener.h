#pragma once
// Makes and plays the tweens of one running game: built once per Runtime by its owner, it
// steps every tween in the LateUpdate frame hooks, after the timers.
//
//   Engine::Tweener tweener(runtime);
//   tweener.To([&] { return bar.fill; }, [&](float v) { bar.fill = v; }, 1.0f, 0.3, bar)
//       .SetEase(Engine::Ease::OutCubic);
//
// Tweens made during a step are first stepped in the next frame. Before each step a tween
// whose target is destroyed is killed, without callbacks. An exception from a tween's getter,
// setter or callback is logged at the exception level and kills that tween (the whole
// sequence, for a tween inside one); the other tweens go on.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTarget.h"

namespace Engine {

class GameObject;
class TweenCore;

class Tweener {
public:
    // Order among the LateUpdate frame hooks: after the timers (TimerManager::kFrameOrder).
    static constexpr int kFrameOrder = -100;

    explicit Tweener(Runtime& runtime);
    // Kills every tween left, without callbacks.
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // From the getter's value at the start to `endValue` over `duration` seconds.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, double duration,
             TweenTarget target = {});
    Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, double duration,
             TweenTarget target = {});
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, double duration,
             TweenTarget target = {});

    // The object's local placement; the object is the target.
    Tween MoveLocal(GameObject& object, Vec2 endValue, double duration);
    Tween ScaleLocal(GameObject& object, Vec2 endValue, double duration);
    Tween RotateLocal(GameObject& object, float endDegrees, double duration);

    Sequence CreateSequence(TweenTarget target = {});

    // Ends the tween. With complete, it first jumps to its end and calls OnComplete, and then
    // counts as completed. Without, it stops where it is and no callback runs.
    void Kill(const Tween& tween, bool complete = false);
    // Kills every tween made for `target`, and the tweens for it inside sequences; returns how many.
    int KillTarget(const TweenTarget& target, bool complete = false);
    void KillAll(bool complete = false);

    // Tweens and sequences playing or waiting for their first step (not counting nested ones).
    std::size_t ActiveCount() const;

private:
    Tween Adopt(std::shared_ptr<TweenCore> core);
    void Step();
    std::vector<std::shared_ptr<TweenCore>> All() const;

    Runtime& runtime_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_;  // made since the last step began
    std::vector<std::shared_ptr<TweenCore>> spare_;  // room for the copy a step walks, kept
    FrameHook hook_;
};

}  // namespace Engine
