/*
 * Starts and stops a travelling effect together with its sound, traveller and camera. Enabling
 * leads to Play, and disabling puts the traveller and the camera back, so the object's active
 * state is the main switch. DelayedDisable works through that same switch after a wait. Sound,
 * particle system, walker and camera may each be missing, and the others still run.
 */
#include "world/path/PathParticle.h"

#include "platform/async/Scheduler.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/VirtualCamera.h"
#include "rewards/MergeTileEffect.h"
#include "ui/AudioClips.h"
#include "world/path/BezierWalker.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(PathParticle, "PathParticle",
                        .Field("ParticleSystem", &PathParticle::ParticleSystem)
                            .Field("Vcam", &PathParticle::Vcam)
                            .Field("PathWalker", &PathParticle::PathWalker)
                            .Field("PlayOnEnable", &PathParticle::PlayOnEnable)
                            .Field("PlayAudio", &PathParticle::PlayAudio));

void PathParticle::Construct(Di::Optional<Ui::AudioClips> audioClips) { audio_ = std::move(audioClips); }

void PathParticle::OnEnable() {
    if (PlayOnEnable) Play();
}

void PathParticle::Play() {
    if (PlayAudio && audio_)
        if (auto* harp = audio_->HarpFlutter.Get()) harp->Play();
    if (auto* system = ParticleSystem.Get()) system->Play();
    // The traveller goes back to its start before the camera's object is switched on, so the
    // camera does not begin at the place where the last run ended.
    if (auto* walker = PathWalker.Get()) walker->Rewind();
    if (auto* camera = Vcam.Get())
        if (auto* object = camera->Owner()) object->SetActive(true);
}

void PathParticle::OnDisable() {
    if (auto* walker = PathWalker.Get()) walker->Rewind();
    if (auto* camera = Vcam.Get())
        if (auto* object = camera->Owner()) object->SetActive(false);
}

void PathParticle::DelayedDisable(double delay) {
    if (!Owner() || !GetScene()) return;
    Engine::Ref<Engine::GameObject> self = Owner()->SelfRef();
    // The lambda captures nothing and takes its values as parameters, because a coroutine keeps
    // copies of its parameters but not of the lambda object's captures. The reference is tested
    // again after the wait, as the object may be gone by then. Calls are not merged: each starts
    // its own wait.
    GetRuntime().Scheduler().Start(
        [](Async::Scheduler& scheduler, Engine::Ref<Engine::GameObject> object, double seconds) -> Async::Task<void> {
            co_await scheduler.Delay(seconds);
            if (object) object->SetActive(false);
        }(GetRuntime().Scheduler(), self, delay),
        Async::Lifetime(alive_), "PathParticle.DelayedDisable");
}

}  // namespace Pebblefen::World
