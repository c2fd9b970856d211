#pragma once
// A slow float: from where the element rests up by `HoverHeight` and back, endlessly, each way
// over `HoverInterval` seconds with a sine ease. Elements on a canvas move their anchored
// position, others their local position. The tween is the animation manager's under this
// component, and ends with it.
//
// Template fields: "HoverHeight" (local units, 0.1), "HoverInterval" (seconds, 1).
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class Tweener;
}

namespace Tesk::Core::Views {

class AnimationManager;

class AnimateHover final : public Engine::Component {
public:
    void Construct(std::shared_ptr<AnimationManager> animationManager, std::shared_ptr<Engine::Tweener> tweener);

    void Start() override;
    void OnDestroy() override;

    float HoverHeight = 0.1f;
    float HoverInterval = 1;

private:
    std::shared_ptr<AnimationManager> animationManager_;
    std::shared_ptr<Engine::Tweener> tweener_;
};

}  // namespace Tesk::Core::Views
