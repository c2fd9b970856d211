#pragma once
// Until the reward commands fly sprites: every flight arrives at once.
#include "rewards/ITileParticles.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Rewards {

class InstantTileParticles final : public ITileParticles {
public:
    using Interfaces = Di::Interfaces<ITileParticles>;
    Engine::Vec2 ScreenSize() const override { return {1080, 1920}; }
    void FlyToScreen(const RewardData&, const std::string&, Engine::Vec2, Engine::Vec2, float,
                     std::function<void()> onComplete) override {
        ++flights_;
        if (onComplete) onComplete();
    }
    int Flights() const { return flights_; }

private:
    int flights_ = 0;
};

}  // namespace Pebblefen::Rewards
