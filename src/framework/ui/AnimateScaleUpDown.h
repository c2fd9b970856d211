#pragma once
// A pulse: the element's width and height scale grow to `ScaleAmount` times what they are when it
// starts and shrink back, each way over half of `LoopDuration`, endlessly (two tweens, the tween
// library's default ease). The tweens are the animation manager's under this component, and end
// with it.
//
// Template fields: "ScaleAmount" (1.1), "LoopDuration" (seconds, 1).
#include "framework/ui/ManagedAnimation.h"

namespace Pebblefen::Framework::Ui {

class AnimateScaleUpDown final : public ManagedAnimation {
public:
    void Start() override;

    float ScaleAmount = 1.1f;
    float LoopDuration = 1;
};

}  // namespace Pebblefen::Framework::Ui
