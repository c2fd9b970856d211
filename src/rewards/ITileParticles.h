#pragma once
// The flying sprite of a reward, from a world position to a point of the screen; the reward
// commands implement it (SpawnTileParticleCommand). Until they exist, InstantTileParticles
// lands every flight at once.
#include <functional>
#include <string>

#include "data/RewardData.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Rewards {

class ITileParticles {
public:
    virtual ~ITileParticles() = default;
    // The screen in pixels; flight targets are points of it (origin bottom-left).
    virtual Engine::Vec2 ScreenSize() const = 0;
    // Shows `icon` (the reward's own sprite when empty) at `from`, starting at `initialScale`,
    // flies it to `screenPoint` and runs `onComplete` on arrival.
    virtual void FlyToScreen(const RewardData& reward, const std::string& icon, Engine::Vec2 from, Engine::Vec2 screenPoint,
                             float initialScale, std::function<void()> onComplete) = 0;
};

}  // namespace Pebblefen::Rewards
