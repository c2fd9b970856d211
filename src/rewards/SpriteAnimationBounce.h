#pragma once
// A squash-and-stretch bounce of its object: `echoes` rounds of squashing (scale · squash) and
// stretching (scale / squash), each round shorter by `decay` and softer (squash − 1 shrinks by
// `decay`), then it settles at the asked scale. Starting again cancels the bounce that runs.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"

namespace Engine {
class Tweener;
}
namespace Pebblefen::Framework::Ui {
class AnimationManager;
}

namespace Pebblefen::Rewards {

class SpriteAnimationBounce : public Engine::Component {
public:
    int echoes = 2;
    float duration = 0.15f;
    float squashVal = 1.1f;
    float decay = 0.7f;
    float delay = 0;

    void Construct(std::shared_ptr<Engine::Tweener> tweener, Di::Optional<Framework::Ui::AnimationManager> animations);

    // Starts the bounce towards `scaling`; answers the delay after which its last tween (the
    // settle) starts.
    float Animate(float scaling);

private:
    std::shared_ptr<Engine::Tweener> tweener_;
    Di::Optional<Framework::Ui::AnimationManager> animations_;
};

}  // namespace Pebblefen::Rewards
