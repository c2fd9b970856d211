#pragma once
// The burst where a task finishes on the island: a pooled effect with its particle system and the
// building-upgrade sound. Play starts both; Stop (only while it is out of its pool) stops emitting,
// clears what is on the screen, stops the sound and returns it to its pool; when its particle
// system ends by itself it returns too. ParticleRevealIsland does the same from a pool of its own.
//
//   auto* burst = UpgradeBurst::Spawn(*pool, markerPosition);   // plays
//   burst->Stop();                                             // back to the pool at once
#include <functional>
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/MemoryPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Ui {
class AudioClips;
}

namespace Pebblefen::Rewards {

class MergeTileEffect;

class UpgradeBurst : public Engine::Component {
public:
    using Pool = Di::MemoryPool<UpgradeBurst>;

    // Its particle system (found in its children when not set).
    Engine::Ref<MergeTileEffect> ps;

    void Construct(Di::Optional<Ui::AudioClips> clips = {});

    // Spawns one from `pool` at a world position (under `parent` when given) and plays it.
    template <class Burst>
    static Burst* Spawn(Di::MemoryPool<Burst>& pool, Engine::Vec2 at, Engine::GameObject* parent = nullptr);

    void Play();
    void Stop();
    // Out of its pool (played and not yet returned).
    bool IsActive() const { return active_; }

    void Update() override;
    // Pool hook.
    void OnDespawned();

private:
    void Place(Engine::Vec2 at, Engine::GameObject* parent);
    MergeTileEffect* System();

    Di::Optional<Ui::AudioClips> clips_;
    std::function<void()> returnToPool_;
    bool active_ = false;
};

class ParticleRevealIsland final : public UpgradeBurst {
public:
    using Pool = Di::MemoryPool<ParticleRevealIsland>;
};

template <class Burst>
Burst* UpgradeBurst::Spawn(Di::MemoryPool<Burst>& pool, Engine::Vec2 at, Engine::GameObject* parent) {
    std::shared_ptr<Burst> burst = pool.Spawn();
    Burst* raw = burst.get();
    raw->returnToPool_ = [&pool, raw] { pool.Despawn(*raw); };
    raw->Place(at, parent);
    raw->Play();
    return raw;
}

}  // namespace Pebblefen::Rewards
