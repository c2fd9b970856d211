#pragma once
// A pulse: the element's width and height scale grow to `ScaleAmount` times what they are when it
// starts and shrink back, each way over half of `LoopDuration`, endlessly (two tweens, the tween
// library's default ease). The tweens are the animation manager's under this component, and end
// with it.
//
// Template fields: "ScaleAmount" (1.1), "LoopDuration" (seconds, 1).
#include <memory>

#include "platform/engine/Component.h"

namespace Engine {
class Tweener;
}

namespace Tesk::Core::Views {

class AnimationManager;

class AnimateScaleUpDown final : public Engine::Component {
public:
    void Construct(std::shared_ptr<AnimationManager> animationManager, std::shared_ptr<Engine::Tweener> tweener);

    void Start() override;
    void OnDestroy() override;

    float ScaleAmount = 1.1f;
    float LoopDuration = 1;

private:
    std::shared_ptr<AnimationManager> animationManager_;
    std::shared_ptr<Engine::Tweener> tweener_;
};

}  // namespace Tesk::Core::Views
