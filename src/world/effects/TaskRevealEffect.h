#pragma once
// The full-screen reveal of some task completions: the screen fills with dust clouds over a
// background that fades in (2.25 s), then the background fades out (0.25 s) as a burst and a
// sparkle play; half a second later the clouds go. PlaySignal starts it; a second signal while one
// runs starts a second sequence on the same objects.
#include <memory>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class CanvasGroup;
class Tweener;
}  // namespace Engine
namespace Pebblefen::Rewards {
class MergeTileEffect;
}

namespace Pebblefen::World {

class TaskRevealEffect : public Engine::Component {
public:
    struct PlaySignal {};

    static constexpr float FadeInSeconds = 2.25f;
    static constexpr float FadeOutSeconds = 0.25f;
    static constexpr float BurstSeconds = 0.5f;

    Engine::Ref<Engine::GameObject> DustClouds;
    Engine::Ref<Rewards::MergeTileEffect> UpgradeBurst, Sparkle;
    Engine::Ref<Engine::CanvasGroup> Background;

    void Construct(std::shared_ptr<Di::SignalBus> signalBus, std::shared_ptr<Engine::Tweener> tweener);
    void Start() override;
    void OnDestroy() override;

    // Starts the sequence (not awaited).
    void Play();
    int Running() const { return running_; }

private:
    Async::Task<void> Reveal();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::Tweener> tweener_;
    Di::Subscription subscription_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int running_ = 0;
};

}  // namespace Pebblefen::World
