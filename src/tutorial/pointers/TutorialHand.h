#pragma once
// The pointing hand of the tutorial and of the views' own hints, made from "Templates/TutorialHand".
// Its tap animation presses the picture (the child "Image") down and back, over and over, until
// it is cancelled; starting it again starts the press from its top.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Tutorial {

class TutorialHand final : public Engine::Component {
public:
    static constexpr const char* Template = "Templates/TutorialHand";
    static constexpr float TapSeconds = 0.8f;  // one press, down and up
    static constexpr float TapDepth = 24;      // how far the picture dips, in canvas units

    void PlayBundleTapAnimation();
    void CancelAnimation();
    bool IsAnimating() const { return animating_; }
    // How often the animation was started (for tests of what restarts it).
    int TapStarts() const { return tapStarts_; }

    void Update() override;

private:
    void Place(float dip);
    bool animating_ = false;
    float phase_ = 0;
    int tapStarts_ = 0;
    bool rested_ = false;
    Engine::Vec2 rest_;
};

}  // namespace Pebblefen::Tutorial
