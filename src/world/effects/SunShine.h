#pragma once
// Rays of sunshine behind a view's badge, made for each request (not pooled) from the template
// "SunShine" on the interface; Play and Stop its particle system (a looping effect).
#include "platform/di/Factory.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Rewards {
class MergeTileEffect;
}

namespace Pebblefen::World {

class SunShine : public Engine::Component {
public:
    using Factory = Di::Factory<SunShine>;
    static constexpr const char* Template = "Templates/Particles/SunShine";

    Engine::Ref<Rewards::MergeTileEffect> ps;  // its particle system (found in its children when not set)

    void Start() override;
    void Play();
    // Stops emitting: the round on the screen finishes.
    void Stop();
    bool IsPlaying() const;

private:
    Rewards::MergeTileEffect* System();
};

}  // namespace Pebblefen::World
