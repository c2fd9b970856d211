#pragma once
// A pointing hand a view keeps for its own hints (the strip's over the task-available badge):
// made once at a scale, shown at a world position with its tap, hidden. The tutorial's hand
// spawner, put on the view's object, is the one that serves it.
#include "platform/engine/Math.h"

namespace Pebblefen::Orders {

class IPointingHand {
public:
    virtual ~IPointingHand() = default;
    virtual void Spawn(float scale) = 0;
    virtual void Show(Engine::Vec2 worldPosition) = 0;
    virtual void Hide() = 0;
};

}  // namespace Pebblefen::Orders
