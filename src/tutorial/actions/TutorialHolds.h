#pragma once
// What tutorial steps switch off in the game and may have to give back: the player's input (the
// UI's event systems, the island's touch map, and the camera, locked) and the offer popups. A
// step that ends well leaves them as its actions set them (a later step switches them back);
// after a failed step the runner calls Release, which switches input on again and lets offers
// show again, each only when a tutorial had switched it off.
#include <memory>

#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Runtime;
}
namespace Pebblefen::World {
class InputManager;
}

namespace Pebblefen::Tutorial {

class TutorialHolds {
public:
    using Deps = Di::Deps<Di::SignalBus, Engine::Runtime, Di::Optional<World::InputManager>>;
    TutorialHolds(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Runtime> runtime,
                  Di::Optional<World::InputManager> input = {});

    // The event systems of the loaded scenes, the player input map, and the camera lock (locked
    // while input is off).
    void SetUIInputEnabled(bool isEnabled);
    void BlockOffers(bool isBlocked);
    // After a failed step: the input and the offer hold a tutorial switched off given back.
    void Release();

    bool IsInputDisabled() const { return inputDisabled_; }
    bool AreOffersBlocked() const { return offersBlocked_; }

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<World::InputManager> input_;
    bool inputDisabled_ = false;
    bool offersBlocked_ = false;
};

}  // namespace Pebblefen::Tutorial
