/*
 * Sets the object's scale from a sine of the game time. It is computed afresh each frame, not
 * added up, so the frame rate doesn't alter the pulse.
 */
#include "ui/UIPulse.h"

#include <cmath>
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Ui {

// Speed 2 and intensity 0.1 swing between 0.9 and 1.1.
float UIPulse::ScaleAt(double time, float speed, float intensity) {
    return 1 + intensity * static_cast<float>(std::sin(time * speed));
}

void UIPulse::Update() {
    const float s = ScaleAt(GetRuntime().GetTime().time, pulseSpeed, pulseIntensity);
    GetTransform().localScale = {s, s};
}

PF_COMPONENT(UIPulse, "UIPulse",
             .Field("pulseSpeed", &UIPulse::pulseSpeed).Field("pulseIntensity", &UIPulse::pulseIntensity));

}  // namespace Pebblefen::Ui
