#pragma once
// A particle effect that travels along a spline, with an optional virtual camera following it:
// enabling it plays it (PlayOnEnable), playing rewinds the traveller, plays the harp sound
// (PlayAudio) and switches the camera on; disabling it rewinds the traveller and switches the
// camera off. DelayedDisable(seconds) switches the object off after that much game time. Scene
// data and scene events drive it.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class VirtualCamera;
}
namespace Pebblefen::Rewards {
class MergeTileEffect;
}
namespace Pebblefen::Ui {
class AudioClips;
}

namespace Pebblefen::World {

class BezierWalker;

class PathParticle : public Engine::Component {
public:
    Engine::Ref<Rewards::MergeTileEffect> ParticleSystem;
    Engine::Ref<Engine::VirtualCamera> Vcam;
    Engine::Ref<BezierWalker> PathWalker;
    bool PlayOnEnable = true;
    bool PlayAudio = true;

    void Construct(Di::Optional<Ui::AudioClips> audioClips);

    void OnEnable() override;
    void OnDisable() override;
    void Play();
    void DelayedDisable(double delay);

private:
    std::shared_ptr<Ui::AudioClips> audio_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the delayed switch-off ends with it
};

}  // namespace Pebblefen::World
