#pragma once
// A periodic wiggle of an element that wants attention: every `shakeDelay` seconds (the first
// time that long after it started) the element turns to 15°, −15°, 15° and back to 0° in 0.48 s.
// Switching `shouldShake` off stops it at the next frame, where it stands; switching it on again
// starts a new wait. Its tweens are the animation manager's under this component, and end with it.
//
// Template fields: "shakeDelay" (seconds, 6), "shouldShake" (true).
#include "framework/ui/ManagedAnimation.h"

namespace Pebblefen::Framework::Ui {

class AnimateShake final : public ManagedAnimation {
public:
    // One shake: the absolute angle reached, how long the turn takes, and when it starts.
    struct Step {
        float Degrees;
        double Duration;
        double StartsAt;
    };
    static constexpr Step Steps[] = {{15, 0.15, 0}, {-15, 0.09, 0.15}, {15, 0.09, 0.24}, {0, 0.15, 0.33}};

    // A shake after every `shakeDelay` seconds, `repeatCount` times (−1: for ever).
    void StartShake(int repeatCount);
    void StopShake();
    bool HasShakeTween() const { return shakeTween_.IsValid(); }

    void Update() override;
    void OnDestroy() override { StopShake(); }

    float shakeDelay = 6;
    bool shouldShake = true;

private:
    void Shake();

    Engine::Tween shakeTween_;
};

}  // namespace Pebblefen::Framework::Ui
