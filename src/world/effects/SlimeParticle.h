#pragma once
// A drop bubbling on a slime patch: its particle system plays from the start when its pool hands it
// out, stops emitting when it is taken back, and the drop goes back to its pool by itself as soon
// as its particles have died. Pooled (20, template "SlimeParticle") under "Particles".
//
//   SlimeParticle::Spawn(*pool, spot);   // the slime volume's drops
#include <memory>

#include "platform/di/MemoryPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Rewards {
class MergeTileEffect;
}

namespace Pebblefen::World {

class SlimeParticle : public Engine::Component {
public:
    using Pool = Di::MemoryPool<SlimeParticle>;

    Engine::Ref<Rewards::MergeTileEffect> ps;  // its particle system (found in its children when not set)

    // Spawns a drop at a world position; it returns to `pool` when its particles have died.
    static SlimeParticle* Spawn(Pool& pool, Engine::Vec2 at, Engine::GameObject* parent = nullptr);

    void Init();
    void Stop();
    bool IsAlive() const;

    // Pool hooks.
    void OnSpawned() { Init(); }
    void OnDespawned() { Stop(); }

    void Update() override;

private:
    Rewards::MergeTileEffect* System();

    Pool* pool_ = nullptr;
};

}  // namespace Pebblefen::World
