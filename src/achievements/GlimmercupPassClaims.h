#pragma once
// Every payment of the season pass, each through the reward ledger so that a stop at any moment
// pays it exactly once:
//
//   a milestone half   refused unless the milestone is Completed and not already in flight, and a
//                      VIP half without the VIP track; its row is keyed "{instance}:achievement:{id}",
//                      each reward lands as it arrives, then the row is delivered and the milestone
//                      marked claimed. A key that already has a row (a game stopped mid-flight)
//                      is only marked claimed: the ledger presents what was left of that row.
//   a deluxe cycle     one repeating reward under "{instance}:deluxe:{N}" (the instance, not the
//                      pass's name: a later run of the same pass pays its own cycles); the
//                      counter advances whether or not the ledger paid.
//   the end claim      what was reached and never claimed, and the outstanding cycles, in one row
//                      under "{instance}:end:GlimmercupPassEventEnd".
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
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

class AchievementSetCache;
class AchievementState;
class AchievementTracker;
class GlimmercupPassDeluxeRewardTracker;
struct EventData;

class GlimmercupPassClaims {
public:
    static constexpr const char* MilestoneReason = "GlimmercupPassMilestoneReward";
    static constexpr const char* DeluxeReasonPrefix = "GlimmercupPassDeluxeReward_";
    static constexpr const char* EndReason = "GlimmercupPassEventEnd";

    enum class ClaimResult { Paid, MarkedOnly, Refused };

    // A milestone claim whose rewards are on their way: the row, and what each arrival grants.
    struct Flight {
        std::string RowId, AchievementId, InstanceId;
        std::vector<Data::RewardData> Rewards;
    };
    // The rewards and milestones the end claim pays.
    struct EndClaim {
        std::vector<Data::RewardData> Rewards;
        std::vector<std::string> Achievements;
        int Cycles = 0;
    };

    using Record = Framework::Data::ISaveManager<AchievementState>;
    using Deps = Di::Deps<AchievementTracker, AchievementSetCache, Record, Di::SignalBus,
                          GlimmercupPassDeluxeRewardTracker, Rewards::RewardLedger, Rewards::RewardLanding>;
    GlimmercupPassClaims(std::shared_ptr<AchievementTracker> tracker, std::shared_ptr<AchievementSetCache> set,
                         std::shared_ptr<Record> record, std::shared_ptr<Di::SignalBus> signals,
                         std::shared_ptr<GlimmercupPassDeluxeRewardTracker> deluxe,
                         std::shared_ptr<Rewards::RewardLedger> ledger,
                         std::shared_ptr<Rewards::RewardLanding> landing);

    // The instance the pass's payments are keyed by: the saved one of the pass kind.
    std::string InstanceId() const;

    // Opens the claim of a milestone half; none when refused or when the key had a row already
    // (then the milestone is marked claimed at once: `result` says which).
    std::optional<Flight> BeginClaim(const EventData& pass, const std::string& achievementId,
                                     ClaimResult* result = nullptr);
    // One reward of the flight arrived: granted once, whatever stops the game.
    void Land(const Flight& flight, int index);
    // Every reward arrived: the row is delivered and the milestone marked claimed.
    void Finish(const Flight& flight);
    // The whole claim without flights (what a tap does where no window animates it).
    ClaimResult ClaimReward(const EventData& pass, const std::string& achievementId);
    bool IsInFlight(const std::string& achievementId) const { return inFlight_.count(achievementId) != 0; }

    // One deluxe cycle through the ledger's popup; false when none can be claimed.
    bool ClaimDeluxeReward(const EventData& pass, std::function<void()> onClosed = {});

    EndClaim CollectEndClaim(const EventData& pass) const;
    // Pays the end claim under the instance's end key (none for an empty instance), then marks
    // the milestones and counts the cycles; `onClose` runs when the popup closes, or at once when
    // nothing was paid.
    void PayEndClaim(const EventData& pass, const std::string& instanceId, std::function<void()> onClose);

private:
    bool HasVip(const std::string& name) const;
    void MarkClaimed(const std::string& achievementId, const std::string& instanceId);

    std::shared_ptr<AchievementTracker> tracker_;
    std::shared_ptr<AchievementSetCache> set_;
    std::shared_ptr<Record> record_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<GlimmercupPassDeluxeRewardTracker> deluxe_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Rewards::RewardLanding> landing_;
    std::set<std::string> inFlight_;
};

}  // namespace Pebblefen::Achievements
