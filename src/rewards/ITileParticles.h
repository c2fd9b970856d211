#pragma once
// The flying sprite of a reward, between two points of the screen (ScreenPoints.h); the reward
// commands implement it (SpawnTileParticleCommand).
#include <functional>
#include <string>

#include "data/RewardData.h"
#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
}

namespace Pebblefen::Rewards {

class ITileParticles {
public:
    virtual ~ITileParticles() = default;
    // The screen in pixels.
    virtual Engine::Vec2 ScreenSize() const = 0;
    // A sprite of the reward (`icon` when given) at `at`, `initialScale` times its size, left
    // there until Despawn; null when there is nothing to show it with.
    virtual Engine::GameObject* Spawn(const Data::RewardData& reward, const std::string& icon, Engine::Vec2 at,
                                      float initialScale) = 0;
    virtual void Despawn(Engine::GameObject& particle) = 0;
    // Shows `icon` (the reward's own sprite when empty) at `from`, flies it to `to` in a second,
    // shrinking to half its size, runs `onComplete` on arrival and takes the sprite back.
    virtual void FlyToScreen(const Data::RewardData& reward, const std::string& icon, Engine::Vec2 from,
                             Engine::Vec2 to, float initialScale, std::function<void()> onComplete) = 0;
};

}  // namespace Pebblefen::Rewards
