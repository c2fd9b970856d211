#pragma once
// One short-lived speech bubble over the fox: Spawn replaces any bubble on show with a new one
// showing the icon, on the fox's canvas at its speech-bubble anchor; it pops in (a quarter of
// its size to full in 0.1 s, bouncing) and goes after its life in game seconds.
//
//   bubbles.Spawn(gameData->LoadingIcon, 2);   // a forage spot still loading its item
#include <memory>

#include "platform/di/Deps.h"
#include "platform/tween/Tween.h"
#include "ui/widgets/SharedWidgets.h"

namespace Engine {
class Sprite;
class Timer;
class Timers;
class Tweener;
}  // namespace Engine

namespace Pebblefen::World {

class FoxController;

class SpeechBubbleSpawner final {
public:
    using Deps = Di::Deps<Ui::SpeechBubble::Factory, Di::Optional<FoxController>, Di::Optional<Engine::Tweener>,
                          Di::Optional<Engine::Timers>>;
    SpeechBubbleSpawner(std::shared_ptr<Ui::SpeechBubble::Factory> speechBubbleFactory,
                        Di::Optional<FoxController> player, Di::Optional<Engine::Tweener> tweener = {},
                        Di::Optional<Engine::Timers> timers = {});
    ~SpeechBubbleSpawner();

    // The new bubble; any earlier one is gone.
    Ui::SpeechBubble* Spawn(const std::shared_ptr<Engine::Sprite>& icon, double timeToLive);
    void DestroyActiveBubble();
    Ui::SpeechBubble* ActiveBubble() const { return activeBubble_.get(); }

private:
    std::shared_ptr<Ui::SpeechBubble::Factory> factory_;
    Di::Optional<FoxController> player_;
    Di::Optional<Engine::Tweener> tweener_;
    Di::Optional<Engine::Timers> timers_;
    std::shared_ptr<Ui::SpeechBubble> activeBubble_;
    std::shared_ptr<Engine::Timer> timer_;
    Engine::Tween pop_;
};

}  // namespace Pebblefen::World
