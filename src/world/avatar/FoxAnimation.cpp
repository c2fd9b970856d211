#include "world/avatar/FoxAnimation.h"

#include "platform/audio/AudioSource.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timer.h"
#include "platform/tween/Timers.h"
#include "platform/ui/SpriteRenderer.h"
#include "ui/AudioClips.h"
#include "world/avatar/FoxCostume.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(FoxAnimation, "FoxAnimation", .Field("Costume", &FoxAnimation::Costume));

void FoxAnimation::Construct(Di::Optional<Ui::AudioClips> audioClips, Di::Optional<Engine::Timers> timers) {
    audioClips_ = std::move(audioClips);
    timers_ = std::move(timers);
}

void FoxAnimation::Start() {
    if (Owner()) startingLocalPosition_ = Owner()->GetTransform().localPosition;
    KeepDriftTimer();
}

void FoxAnimation::KeepDriftTimer() {
    // The timers' keeper may go with a scene unloaded under the fox (an island left): the loop
    // starts again on the next one.
    if (timers_ && (!drift_ || drift_->IsDone()))
        drift_ = timers_->Register(
            kDriftSeconds, [this] { FixDrift(); }, {}, /*looped*/ true, /*realTime*/ false, Lifetime());
}

void FoxAnimation::OnDestroy() {
    if (drift_) drift_->Cancel();
    drift_.reset();
}

void FoxAnimation::FixDrift() {
    if (Owner()) Owner()->GetTransform().localPosition = startingLocalPosition_;
}

void FoxAnimation::Update() {
    KeepDriftTimer();
    auto* costume = Costume.Get();
    auto* body = Owner() ? Owner()->GetComponent<Engine::SpriteRenderer>() : nullptr;
    const double dt = GetRuntime().GetTime().deltaTime;
    const int before = pose_;
    if (Speed > 0) {
        // The cycle starts on its first frame, a foot down.
        walkClock_ = before == kIdle ? 0 : walkClock_ + dt;
        pose_ = 1 + static_cast<int>(walkClock_ / kFrameSeconds) % kWalkFrames;
    } else {
        walkClock_ = 0;
        pose_ = kIdle;
    }
    // The first and third frames are where a foot lands.
    if (pose_ != before && (pose_ == 1 || pose_ == 3)) FootStep();
    if (!body || !costume || !costume->IsDrawn()) return;
    const std::string& frame = costume->FrameFor(Facing, pose_);
    if (body->sprite != frame) body->sprite = frame;
}

void FoxAnimation::FootStep() {
    if (!audioClips_) return;
    if (auto* source = audioClips_->Footstep.Get()) audioClips_->PlayRandom(*source, audioClips_->FootstepSounds);
}

}  // namespace Pebblefen::World
