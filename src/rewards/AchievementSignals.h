#pragma once
// Messages of the achievement system that the progress trackers hear. The achievements build on
// the rewards, so the messages are defined here under the names the achievements give them on
// the bus; until the achievement system exists, AchievementsStandIn announces its start.
namespace Pebblefen::Rewards {

// The achievement system has started (the player reached its minimum level).
struct AchievementsInitializedSignal {};

struct AchievementRefreshedCommand {
    enum class RefreshType { Daily = 0, Weekly = 1, Other = 2 };
    // The daily or weekly reset of the achievement stats has run.
    struct Signal {
        RefreshType Refresh = RefreshType::Daily;
    };
};

}  // namespace Pebblefen::Rewards
