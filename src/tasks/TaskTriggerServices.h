#pragma once
// What every task trigger of the island uses, in one place (bound in the island's container, so
// each scene has its own): the bus and the scheduler its sequences run on, the dialog player and
// the setting that switches story dialogs off, the camera its focus moves use, the tweens of its
// fades and scalings, the "CleanupParticle" effects that sparkle over what it sweeps away, and
// the full-screen reveal.
// Anything but the bus and the scheduler may be missing (a scene without a world, a test): the
// steps that need it are then skipped.
#include <memory>

#include "platform/di/Deps.h"
#include "rewards/MergeTileEffect.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Engine {
class Tweener;
}

namespace Pebblefen::Tasks {

class DialogPlayer;
class IDialogSettings;
class ITaskCamera;
class ITaskRevealEffect;

class TaskTriggerServices {
public:
    using CleanupParticles = Di::WithId<Rewards::MergeTileEffect::Pool, "CleanupParticle">;
    using Deps = Di::Deps<Di::SignalBus, Async::Scheduler, Di::Optional<DialogPlayer>, Di::Optional<IDialogSettings>,
                          Di::Optional<ITaskCamera>, Di::Optional<Engine::Tweener>, Di::Optional<CleanupParticles>,
                          Di::Optional<ITaskRevealEffect>>;

    TaskTriggerServices(std::shared_ptr<Di::SignalBus> signalsIn, std::shared_ptr<Async::Scheduler> schedulerIn,
                        Di::Optional<DialogPlayer> dialogPlayerIn = {}, Di::Optional<IDialogSettings> settingsIn = {},
                        Di::Optional<ITaskCamera> cameraIn = {}, Di::Optional<Engine::Tweener> tweenerIn = {},
                        Di::Optional<CleanupParticles> cleanupIn = {}, Di::Optional<ITaskRevealEffect> revealIn = {})
        : signals(std::move(signalsIn)),
          scheduler(std::move(schedulerIn)),
          dialogPlayer(dialogPlayerIn.Shared()),
          settings(settingsIn.Shared()),
          camera(cameraIn.Shared()),
          tweener(tweenerIn.Shared()),
          cleanupParticles(cleanupIn ? cleanupIn->Shared() : nullptr),
          reveal(revealIn.Shared()) {}

    std::shared_ptr<Di::SignalBus> signals;
    std::shared_ptr<Async::Scheduler> scheduler;
    std::shared_ptr<DialogPlayer> dialogPlayer;
    std::shared_ptr<IDialogSettings> settings;
    std::shared_ptr<ITaskCamera> camera;
    std::shared_ptr<Engine::Tweener> tweener;
    std::shared_ptr<Rewards::MergeTileEffect::Pool> cleanupParticles;
    std::shared_ptr<ITaskRevealEffect> reveal;
};

}  // namespace Pebblefen::Tasks
