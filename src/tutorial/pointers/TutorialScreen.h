#pragma once
// A full-screen tutorial panel (a screen the show-screen action loads): the first touch while it
// shows closes it, and that touch goes no further into the game. Closing deactivates the panel
// and destroys it, once; the deactivate-screen action closes it the same way.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Pebblefen::World {
class InputManager;
}

namespace Pebblefen::Tutorial {

class TutorialScreen final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void Construct(Di::Optional<World::InputManager> inputManager);

    void Update() override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    void DeactivateAndDestroy();
    bool IsDestroyed() const { return isDestroyed_; }

private:
    std::shared_ptr<World::InputManager> inputManager_;
    bool isDestroyed_ = false;
};

}  // namespace Pebblefen::Tutorial
