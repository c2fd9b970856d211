#pragma once
// The base of the components that animate their element by themselves: they start tweens from
// the injected tween library, register them with the animation manager under the component, and
// every one of them is cancelled when the component is destroyed.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Tweener;
}

namespace Pebblefen::Framework::Ui {

class AnimationManager;

class ManagedAnimation : public Engine::Component {
public:
    void Construct(std::shared_ptr<AnimationManager> animationManager, std::shared_ptr<Engine::Tweener> tweener);
    void OnDestroy() override { CancelAll(); }

protected:
    // Both services are there (a component never injected animates nothing).
    bool CanAnimate() const { return animationManager_ && tweener_ && Owner(); }
    Engine::Tweener& Tweens() const { return *tweener_; }
    void Register(const Engine::Tween& tween);
    void CancelAll();

private:
    std::shared_ptr<AnimationManager> animationManager_;
    std::shared_ptr<Engine::Tweener> tweener_;
};

}  // namespace Pebblefen::Framework::Ui
