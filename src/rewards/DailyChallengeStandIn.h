#pragma once
// The daily challenge as far as its final reward popup needs it, standing in for the
// achievements and the daily-challenge feature: the running challenge's instance from the
// schedule feed (TryGetActiveInstanceId), the day's final achievement (complete once its stat in
// the player's stats reaches the target) and its claim (AchievementClaimedSignal). Once the
// island is visible, a complete and unclaimed final achievement opens
// "DailyChallengeFinalRewardView".
//
// The claim is kept in memory; an achievement also counts as claimed once the reward ledger holds
// its claim key, so after a restart the popup does not come again for a paid achievement.
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class IClock;
class Value;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class IDataFileSource;
class PlayerStats;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class ICloudsCleared;
class RewardLedger;

// An achievement with its rewards.
struct PebblefenAchievementLong {
    std::string AchievementId;
    std::string Stat;
    double Target = 0;
    std::vector<Data::RewardData> Rewards;
};

class DailyChallengeStandIn final : public Di::IInitializable {
public:
    static constexpr const char* Path = "Data/Yaml/DailyChallenge.yaml";
    static constexpr const char* DailyChallengeType = "DailyChallenge";
    // Fallback scope of the claim key while no challenge runs.
    static constexpr const char* NoInstanceScope = "dailychallenge";

    struct FeedRecord {
        std::string InstanceId;
        std::chrono::system_clock::time_point Start, End;
    };
    struct Definition {
        std::vector<FeedRecord> Feed;
        PebblefenAchievementLong FinalAchievement;
    };
    // The achievement is claimed; SkipReward: its rewards were paid by the caller.
    struct AchievementClaimedSignal {
        std::string Achievement;
        bool SkipReward = false;
        std::string EventId;
        std::string EventInstanceId;
    };

    using StatsRecord = Framework::Data::ISaveManager<Data::PlayerStats>;
    using Deps = Di::Deps<Data::IDataFileSource, Di::Optional<StatsRecord>, RewardLedger, Engine::IClock, Di::SignalBus,
                          Di::Optional<ICloudsCleared>>;

    DailyChallengeStandIn(std::shared_ptr<Data::IDataFileSource> files, Di::Optional<StatsRecord> stats,
                          std::shared_ptr<RewardLedger> ledger, std::shared_ptr<Engine::IClock> clock,
                          std::shared_ptr<Di::SignalBus> signals, Di::Optional<ICloudsCleared> clouds = {});
    DailyChallengeStandIn(Definition definition, Di::Optional<StatsRecord> stats, std::shared_ptr<RewardLedger> ledger,
                          std::shared_ptr<Engine::IClock> clock, std::shared_ptr<Di::SignalBus> signals,
                          Di::Optional<ICloudsCleared> clouds = {});

    void Initialize() override;

    // The instance of that event type running at `now`; none when none runs.
    std::optional<std::string> TryGetActiveInstanceId(std::chrono::system_clock::time_point now,
                                                      const std::string& eventType) const;
    // "DailyChallengeEvent__d1" -> "DailyChallengeEvent"; the whole id without "__".
    static std::string GetEventPrefix(const std::string& instanceId);
    // The claim key of an achievement of the running challenge (or of none).
    static std::optional<std::string> ClaimKey(const std::string& instanceId, const std::string& achievementId);

    const PebblefenAchievementLong& FinalAchievement() const { return definition_.FinalAchievement; }
    bool IsComplete() const;
    bool IsClaimed() const;
    const std::vector<AchievementClaimedSignal>& Claims() const { return claims_; }
    // Opens the popup when the final achievement is complete and unclaimed.
    void ShowIfDue();

    static Definition Parse(const Engine::Value& root);

private:
    Definition definition_;
    Di::Optional<StatsRecord> stats_;
    std::shared_ptr<RewardLedger> ledger_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<Di::SignalBus> signals_;
    Di::Optional<ICloudsCleared> clouds_;
    std::vector<AchievementClaimedSignal> claims_;
    bool shown_ = false;
    Di::Subscription claimed_, cleared_;
};

}  // namespace Pebblefen::Rewards
