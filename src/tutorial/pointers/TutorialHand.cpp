/*
 * Moves the hand's picture through a repeating press. Update advances a phase from 0 to 1 and
 * turns it into a dip, and Place offsets the picture by that dip from a remembered rest position.
 */
#include "tutorial/pointers/TutorialHand.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace Pebblefen::Tutorial {

PF_COMPONENT(TutorialHand, "TutorialHand");

void TutorialHand::PlayBundleTapAnimation() {
    animating_ = true;
    phase_ = 0;
    ++tapStarts_;
    Place(0);
}

void TutorialHand::CancelAnimation() {
    animating_ = false;
    Place(0);
}

void TutorialHand::Update() {
    if (!animating_) return;
    auto* scene = Owner() ? Owner()->GetScene() : nullptr;
    const float dt = scene ? static_cast<float>(scene->GetRuntime().GetTime().deltaTime) : 0.02f;
    // fmod carries the remainder into the next press. Phases 0.15 and 0.65 both give a dip of 0.5,
    // one going down and one coming up.
    phase_ = std::fmod(phase_ + dt / TapSeconds, 1.0f);
    // Down fast, up slower: the press of a finger.
    const float dip = phase_ < 0.3f ? phase_ / 0.3f : 1.0f - (phase_ - 0.3f) / 0.7f;
    Place(dip);
}

void TutorialHand::Place(float dip) {
    auto* image = Owner() ? Owner()->Find("Image") : nullptr;
    if (!image) return;
    auto& t = image->GetTransform();
    // The rest position is taken once, before the first offset, so dips do not add up. A full dip
    // shifts x by 7.2 and y by -24.
    if (!rested_) {
        rest_ = t.anchoredPosition;
        rested_ = true;
    }
    t.anchoredPosition = {rest_.x + dip * TapDepth * 0.3f, rest_.y - dip * TapDepth};
}

}  // namespace Pebblefen::Tutorial
