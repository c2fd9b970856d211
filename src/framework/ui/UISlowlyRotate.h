#pragma once
// A constant spin: the element turns by `rateInDegrees` every frame, so the speed follows the
// frame rate.
//
// Template fields: "rateInDegrees" (0.1).
#include "platform/engine/Component.h"

namespace Pebblefen::Framework::Ui {

class UISlowlyRotate final : public Engine::Component {
public:
    void Update() override;

    float rateInDegrees = 0.1f;
};

}  // namespace Pebblefen::Framework::Ui
