#pragma once
// One flying sprite of an item or a reward (the "RewardItem" template), pooled by the tile
// particle command: shown at a point, flown to another while it shrinks to half, then back in
// its pool.
#include <functional>
#include <memory>
#include <string>

#include "platform/di/MemoryPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Image;
class Tweener;
}  // namespace Engine

namespace Pebblefen::Rewards {

class TileParticle : public Engine::Component {
public:
    using Pool = Di::MemoryPool<TileParticle>;
    static constexpr double FlightSeconds = 1;

    // Template value: the picture.
    Engine::Ref<Engine::Image> Image;

    void Construct(std::shared_ptr<Engine::Tweener> tweener);

    // Shows `sprite` at `at`, `scale` times its template size.
    void Show(const std::string& sprite, Engine::Vec2 at, float scale);
    // Flies from where it is to `to`; then runs `onComplete` and goes back to `pool`.
    void Animate(Engine::Vec2 to, std::function<void()> onComplete, std::weak_ptr<Pool> pool);
    // Each showing gets a new number, so a sprite that loads late goes only where it was asked.
    int Showing() const { return showing_; }
    void OnDespawned() { ++showing_; }

private:
    std::shared_ptr<Engine::Tweener> tweener_;
    int showing_ = 0;
};

}  // namespace Pebblefen::Rewards
