#pragma once
// A slow float: from where the element rests up by `HoverHeight` and back, endlessly, each way
// over `HoverInterval` seconds with a sine ease. Elements on a canvas move their anchored
// position, others their local position. The tween is the animation manager's under this
// component, and ends with it.
//
// Template fields: "HoverHeight" (local units, 0.1), "HoverInterval" (seconds, 1).
#include "framework/ui/ManagedAnimation.h"

namespace Pebblefen::Framework::Ui {

class AnimateHover final : public ManagedAnimation {
public:
    void Start() override;

    float HoverHeight = 0.1f;
    float HoverInterval = 1;
};

}  // namespace Pebblefen::Framework::Ui
