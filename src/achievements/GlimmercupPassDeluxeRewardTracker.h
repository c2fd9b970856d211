#pragma once
// The deluxe track's repeating rewards: a player who owns the pass's deluxe track keeps earning
// past its last milestone. Every `DeluxeRewardPointsRequired` pass points above the last free
// milestone's target make one more cycle, and cycle N pays entry N (modulo the list's length) of
// `DeluxeRepeatingRewards`. Claiming spends no points: the record counts the claimed cycles in
// one `PremiumEventTracks` entry, "{name}_deluxe_claimed_{count}", which begins with the deluxe
// key and so goes together with the ownership at the pass's end.
//
//   required 100, last target 1000, 1350 points, 1 claimed: overflow 250, 2 outstanding,
//   "250/100", can claim.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/AchievementData.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Framework::Rewards {
class ICurrencyTracker;
}

namespace Pebblefen::Achievements {

class AchievementState;
class AchievementTracker;
struct EventData;

class GlimmercupPassDeluxeRewardTracker {
public:
    static constexpr const char* PointsCurrency = "PassPoints";
    static constexpr const char* ClaimedInfix = "_deluxe_claimed_";

    using Track = std::vector<std::pair<std::string, Data::AchievementStatus>>;
    struct DeluxeState {
        bool CanClaim = false;
        float Progress = 0;
        std::string ProgressText;
    };

    using Record = Framework::Data::ISaveManager<AchievementState>;
    using Deps = Di::Deps<Framework::Rewards::ICurrencyTracker, AchievementTracker, Record>;
    GlimmercupPassDeluxeRewardTracker(std::shared_ptr<Framework::Rewards::ICurrencyTracker> wallet,
                                      std::shared_ptr<AchievementTracker> tracker, std::shared_ptr<Record> record);

    // "{name}_deluxe_claimed_": the counter entry's prefix.
    static std::string ClaimedPrefix(const std::string& name);
    // The first counter entry that parses; 0 without one.
    int GetClaimedCycles(const std::string& name) const;
    void IncrementClaimedCycles(const std::string& name) { IncrementClaimedCyclesBy(name, 1); }
    // Leaves exactly one counter entry, force-saved; nothing for a count below 1.
    void IncrementClaimedCyclesBy(const std::string& name, int count);
    bool HasDeluxeTrack(const std::string& name) const;

    // Pass points above the last milestone not yet turned into claimed cycles; the track must
    // not be empty.
    std::int64_t GetOverflow(const EventData& event, const Track& freeTrack) const;
    // Deluxe owned, every milestone reached, and a whole cycle of overflow.
    bool CanClaim(const EventData* event) const;
    // Whole cycles of overflow (the milestones' statuses are not looked at).
    int GetOutstandingCycleCount(const EventData* event) const;
    // The deluxe row's progress; `DeluxeRewardPointsRequired` must be above 0.
    DeluxeState GetState(const EventData& event, const Track& freeTrack) const;

private:
    std::int64_t PassPoints() const;

    std::shared_ptr<Framework::Rewards::ICurrencyTracker> wallet_;
    std::shared_ptr<AchievementTracker> tracker_;
    std::shared_ptr<Record> record_;
};

}  // namespace Pebblefen::Achievements
