#pragma once
// The small shine a task marker shows while its task waits: a looping glow that plays from the
// start when its pool hands it out and stops emitting when it is taken back (the round it is
// playing finishes). Pooled (EffectPools::ShineEffectSmallPool) under "Particles".
#include "platform/di/MemoryPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Rewards {

class MergeTileEffect;

class ShineEffectSmall : public Engine::Component {
public:
    using Pool = Di::MemoryPool<ShineEffectSmall>;

    // Its particle system: a looping effect of its own object or a child (found when not set).
    Engine::Ref<MergeTileEffect> ps;

    // Rewinds its particle system to the start and plays it.
    void Init();
    // Stops emitting; what is on the screen finishes.
    void Stop();
    bool IsPlaying() const;

    // Pool hooks.
    void OnSpawned() { Init(); }
    void OnDespawned() { Stop(); }

private:
    MergeTileEffect* System();
};

}  // namespace Pebblefen::Rewards
