#pragma once
// Lays its children out on an ellipse, evenly from angle 0 (child k of n at k * 360° / n), after
// every frame's updates and on UpdateArrangement, and gives their sprites the ring's alpha.
#include "platform/engine/Component.h"

namespace Pebblefen::Rewards {

class RingArranger : public Engine::Component {
public:
    float Radius = 1;
    float HeightModifier = 0.5f;  // the ellipse's height over its width
    float Alpha = 1;

    void UpdateArrangement();
    void LateUpdate() override { UpdateArrangement(); }
};

}  // namespace Pebblefen::Rewards
