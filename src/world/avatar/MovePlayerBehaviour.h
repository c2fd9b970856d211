#pragma once
// A teleport made in a scene: Invoke sends the fox to MovePosition by its faded teleport and,
// with FlipDirection, turns it to face right.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Pebblefen::World {

class FoxController;

class MovePlayerBehaviour : public Engine::Component {
public:
    Engine::Vec2 MovePosition;
    bool FlipDirection = false;

    void Construct(Di::Optional<FoxController> foxController);
    void Invoke();

private:
    std::shared_ptr<FoxController> foxController_;
};

}  // namespace Pebblefen::World
