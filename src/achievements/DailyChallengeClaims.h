#pragma once
// Every payment of the daily challenge's window, through the reward ledger so that a stop at any
// moment pays it exactly once: a task or a milestone is refused unless it is Completed and not
// already on its way; its row is keyed "{instance}:achievement:{id}", each reward lands as it
// arrives, then the row is delivered and the achievement marked claimed without a grant of its
// own. A key that already has a row (a game stopped mid-flight) is only marked claimed: the
// ledger presents what was left of that row.
//
// It also answers the final reward popup (IDailyChallenge): the running instance (the saved one
// while an ended instance is settled) keys its claim.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "platform/di/Deps.h"
#include "rewards/IDailyChallenge.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Rewards {
class RewardLanding;
class RewardLedger;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Achievements {

class AchievementEvent;
class AchievementSetCache;
class AchievementState;

class DailyChallengeClaims final : public Rewards::IDailyChallenge {
public:
    static constexpr const char* TaskReason = "DailyChallengeTask";
    static constexpr const char* MilestoneReason = "DailyChallengeReward";

    enum class ClaimResult { Paid, MarkedOnly, Refused };

    // A claim whose rewards are on their way: the row, and what each arrival grants.
    struct Flight {
        std::string RowId, AchievementId, InstanceId, EventId, Reason;
        std::vector<Data::RewardData> Rewards;
    };

    using Record = Framework::Data::ISaveManager<AchievementState>;
    using Interfaces = Di::Interfaces<Rewards::IDailyChallenge>;
    using Deps = Di::Deps<AchievementSetCache, Record, Di::SignalBus, Rewards::RewardLedger, Rewards::RewardLanding,
                          Framework::Core::ITimeProvider, Di::Optional<AchievementEvent>>;
    DailyChallengeClaims(std::shared_ptr<AchievementSetCache> set, std::shared_ptr<Record> record,
                         std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::RewardLedger> ledger,
                         std::shared_ptr<Rewards::RewardLanding> landing,
                         std::shared_ptr<Framework::Core::ITimeProvider> time,
                         Di::Optional<AchievementEvent> achievementEvent = {});

    // The instance the player runs; the saved one while an ended one is settled; none without.
    std::optional<std::string> ActiveInstanceId() const override;
    // The final reward popup paid the final milestone: it is marked claimed without a grant.
    void FinalAchievementClaimed(const std::string& achievementId, const std::string& eventId,
                                 const std::string& instanceId) override;

    // Opens the claim of an achievement of the instance; none when refused or when the key had a
    // row already (then it is marked claimed at once: `result` says which).
    std::optional<Flight> BeginClaim(const std::string& instanceId, const std::string& achievementId,
                                     const std::string& reason, ClaimResult* result = nullptr);
    // One reward of the flight arrived: granted once, whatever stops the game.
    void Land(const Flight& flight, int index);
    // Every reward arrived: the row is delivered and the achievement marked claimed.
    void Finish(const Flight& flight);
    // The whole claim without flights.
    ClaimResult ClaimReward(const std::string& instanceId, const std::string& achievementId, const std::string& reason);
    bool IsInFlight(const std::string& achievementId) const { return inFlight_.count(achievementId) != 0; }

private:
    void MarkClaimed(const std::string& achievementId, const std::string& instanceId, const std::string& eventId);

    std::shared_ptr<AchievementSetCache> set_;
    std::shared_ptr<Record> record_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Rewards::RewardLanding> landing_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    Di::Optional<AchievementEvent> achievementEvent_;
    std::set<std::string> inFlight_;
};

}  // namespace Pebblefen::Achievements
