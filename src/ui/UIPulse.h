#pragma once
// Scale 1 + pulseIntensity × sin(game time × pulseSpeed) on both axes, every frame.
// Template fields: "pulseSpeed" (2), "pulseIntensity" (0.1).
#include "platform/engine/Component.h"

namespace Pebblefen::Ui {

class UIPulse final : public Engine::Component {
public:
    static float ScaleAt(double time, float speed, float intensity);
    void Update() override;
    float pulseSpeed = 2;
    float pulseIntensity = 0.1f;
};

}  // namespace Pebblefen::Ui
