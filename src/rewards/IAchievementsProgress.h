#pragma once
// What the rewards' progress trackers need of the achievements: when the player's achievement
// stats start counting (the achievements have started, in the game scene) and when the week's
// stats start over. The achievements build on the rewards; until they exist AchievementsStandIn
// answers.
#include <cstdint>
#include <functional>

namespace Pebblefen::Rewards {

class IAchievementsProgress {
public:
    using ListenerId = std::uint64_t;
    virtual ~IAchievementsProgress() = default;

    // `handler` runs each time the stats start counting (each start of the game scene), until
    // it is removed; a start before the call is not repeated.
    virtual ListenerId AddOnStarted(std::function<void()> handler) = 0;
    virtual void RemoveOnStarted(ListenerId id) = 0;
    // `handler` runs after each weekly reset of the stats.
    virtual ListenerId AddOnWeeklyReset(std::function<void()> handler) = 0;
    virtual void RemoveOnWeeklyReset(ListenerId id) = 0;
};

}  // namespace Pebblefen::Rewards
