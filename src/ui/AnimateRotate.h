#pragma once
// Turns at RotationSpeed degrees per second (Euler angles; on screen only the turn about the
// screen axis, z, shows) while RotationEnabled.
// Template fields: "RotationSpeed" ([x, y, z], (0, 0, 1)), "RotationEnabled" (true).
#include "platform/engine/Component.h"

namespace Pebblefen::Ui {

class AnimateRotate final : public Engine::Component {
public:
    void Update() override;
    float RotationSpeed[3] = {0, 0, 1};
    bool RotationEnabled = true;
    float rotation[3] = {0, 0, 0};
};

}  // namespace Pebblefen::Ui
