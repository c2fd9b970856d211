#pragma once
// Pays what a ranked group event still owes once it has ended, also to a player who never saw
// its end window: the app was closed over the end, or the window was dismissed before its claim.
//
// While an event runs, every accepted score upload records the player's part in it
// (RecordParticipation: instance, group, best score, end). After the end plus a two-minute grace,
// a recovery pass reads the group's final leaderboard, ranks the player (equal scores by user id)
// and grants through the reward ledger what was earned and not yet granted: the rank prize of the
// race and of the end-of-content event, the race's personal track, the co-operative group tiers.
// Each goes under the claim key its foreground claim uses ("{id}:rank", "{id}:personal:{n}",
// "{id}:community:{n}"), so whichever path comes first pays and the other finds the key taken.
//
// Passes run 5 s after the world has loaded, every minute and on resume, one at a time (a trigger
// during a pass is dropped). An entry whose end lies more than 30 days back expires; a player
// missing from the leaderboard is looked for again up to ten times; an event whose definition is
// not known waits until it expires. An end window being handled in the foreground keeps its
// instance out of the recovery (BeginForegroundClaim .. EndForegroundClaim).
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "community/CommunityEventRecord.h"
#include "community/IRankedRewards.h"
#include "data/CommunityEventData.h"
#include "data/RewardData.h"
#include "data/records/RankedRewardState.h"
#include "framework/data/ISaveData.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Async {
class Scheduler;
}
namespace Backend {
class IAuthentication;
class IDocumentDatabase;
}  // namespace Backend
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class CommunityEventState;
class DataLoader;
class EndgameEventState;
class IWorldLoaded;
class PvpCommunityEventState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Framework::Ui {
class AddressableAssetLoader;
}
namespace Pebblefen::Rewards {
class RewardLedger;
}

namespace Pebblefen::Community {

// The definitions of the ranked events by configuration name (the part of an instance id before
// "__"); none for a name it does not know.
class IRankedEventDefinitions {
public:
    virtual ~IRankedEventDefinitions() = default;
    virtual const Data::CommunityEventData* Community(std::string_view prefix) const = 0;
    virtual const Data::PvpCommunityEventData* Pvp(std::string_view prefix) const = 0;
    virtual const Data::EndgameEventData* Endgame(std::string_view prefix) const = 0;
};

// The definitions the game loaded, each found when its name is the one asked for; an instance
// that ran with a past definition finds it among the variants the boot preloaded (by their
// address, the configuration name).
class LoadedRankedEventDefinitions final : public IRankedEventDefinitions {
public:
    using Deps = Di::Deps<Data::DataLoader, Di::Optional<Framework::Ui::AddressableAssetLoader>>;
    using Interfaces = Di::Interfaces<IRankedEventDefinitions>;
    explicit LoadedRankedEventDefinitions(std::shared_ptr<Data::DataLoader> loader,
                                          Di::Optional<Framework::Ui::AddressableAssetLoader> assets = {})
        : loader_(std::move(loader)), assets_(std::move(assets)) {}
    const Data::CommunityEventData* Community(std::string_view prefix) const override;
    const Data::PvpCommunityEventData* Pvp(std::string_view prefix) const override;
    const Data::EndgameEventData* Endgame(std::string_view prefix) const override;

private:
    template <class T>
    const T* Preloaded(std::string_view prefix) const;

    std::shared_ptr<Data::DataLoader> loader_;
    Di::Optional<Framework::Ui::AddressableAssetLoader> assets_;
};

class RankedRewardService final : public IRankedRewards, public Di::IInitializable, public Di::IDisposable {
public:
    using State = Data::RankedRewardState;
    using EventKind = State::EventKind;
    using RewardStatus = State::RewardStatus;
    using Entry = State::Entry;
    using SaveTime = Framework::Data::SaveTime;

    struct Grant {
        Data::RewardData Reward;
        std::string TransactionId;
        std::string Source;  // "Rank", "Personal", "Group"
    };
    // What one recovery attempt grants.
    struct RecoveryClaim {
        std::vector<Grant> Grants;
        std::vector<std::string> ClaimKeys;
        std::vector<int> CommunityTiers;  // reached and not yet marked claimed (the ledger may hold them)
        bool IncludesRank = false;
        bool RankAlreadyGranted = false;
        int PersonalTierCount = 0;
        int NextPersonalRewardIndex = 0;
    };
    // The player's place in a final leaderboard: rank 0 when the player is not in it.
    struct Standings {
        int Rank = 0;
        std::int64_t GroupTotal = 0;
    };

    static constexpr std::chrono::minutes ClaimGracePeriod{2};
    static constexpr std::chrono::hours MaxClaimAge{24 * 30};
    static constexpr int MaxFailedLookups = 10;
    static constexpr double FirstPassDelaySeconds = 5.0;
    static constexpr const char* RecoveryReason = "RankedEventRecovery";

    using Interfaces = Di::Interfaces<IRankedRewards>;
    using Record = Framework::Data::ISaveManager<State>;
    using CommunityRecord = Framework::Data::ISaveManager<Data::CommunityEventState>;
    using PvpRecord = Framework::Data::ISaveManager<Data::PvpCommunityEventState>;
    using EndgameRecord = Framework::Data::ISaveManager<Data::EndgameEventState>;
    using Deps =
        Di::Deps<Record, CommunityRecord, PvpRecord, EndgameRecord, Rewards::RewardLedger, IRankedEventDefinitions,
                 Backend::IAuthentication, Backend::IDocumentDatabase, Framework::Core::ITimeProvider, Async::Scheduler,
                 Di::Optional<Framework::Core::IntervalTimers>, Di::Optional<Framework::Core::IApplicationLifecycle>,
                 Di::Optional<Data::IWorldLoaded>, Di::Optional<Core::ILocalizedTextProvider>,
                 Di::Optional<Core::ISendAnalyticsCommand>>;

    RankedRewardService(
        std::shared_ptr<Record> state, std::shared_ptr<CommunityRecord> community, std::shared_ptr<PvpRecord> pvp,
        std::shared_ptr<EndgameRecord> endgame, std::shared_ptr<Rewards::RewardLedger> ledger,
        std::shared_ptr<IRankedEventDefinitions> definitions, std::shared_ptr<Backend::IAuthentication> auth,
        std::shared_ptr<Backend::IDocumentDatabase> documents, std::shared_ptr<Framework::Core::ITimeProvider> time,
        std::shared_ptr<Async::Scheduler> scheduler, Di::Optional<Framework::Core::IntervalTimers> timers = {},
        Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle = {},
        Di::Optional<Data::IWorldLoaded> worldLoaded = {}, Di::Optional<Core::ILocalizedTextProvider> texts = {},
        Di::Optional<Core::ISendAnalyticsCommand> analytics = {});
    ~RankedRewardService() override;
    RankedRewardService(const RankedRewardService&) = delete;
    RankedRewardService& operator=(const RankedRewardService&) = delete;

    // Hears the loaded world (first pass 5 s later), the minute tick and resumes.
    void Initialize() override;
    void Dispose() override;

    // An accepted upload: records or updates the instance's entry. An empty instance, or a group
    // that is not one plain name, is ignored; `endDate` SaveTime::min() when not known.
    void RecordParticipation(EventKind kind, const std::string& instanceId, const std::string& groupId, int score,
                             SaveTime endDate) override;
    void BeginForegroundClaim(const std::string& instanceId) override;
    void EndForegroundClaim(const std::string& instanceId) override;
    // The entry exists and is Granted or its rank reward was taken.
    bool IsRankClaimed(const std::string& instanceId) const override;
    // The foreground claim of the rank reward: whether the caller's grant goes ahead. Ends the
    // instance's foreground claim.
    bool TryClaim(const std::string& instanceId) override;
    // Starts a recovery pass unless one runs or nobody is signed in.
    void ProcessPending();
    // The pass itself (ProcessPending starts it; tests await it).
    Async::Task<void> RunPass();
    bool IsProcessing() const { return isProcessing_; }

    // The final standings of `userId` in a group's records, its own score raised to `localScore`:
    // highest score first, equal scores by user id in character-code order.
    static Standings Rank(const std::vector<CommunityEventRecord>& records, const std::string& userId, int localScore);
    // The race's prizes of `rank` (none beyond the list) and the end-of-content event's (the last
    // item's beyond the list; none for an empty list).
    static std::vector<Data::RewardData> GetPvpRankRewards(const Data::PvpCommunityEventData& definition, int rank);
    static std::vector<Data::RewardData> GetEndgameRankRewards(const Data::EndgameEventData& definition, int rank);
    // The recovery popup's title for an entry, with "(Ended on Jan 3)" after it when `withEndDate`.
    std::string RecoveryTitle(const Entry& entry, bool withEndDate) const;

private:
    Async::Task<void> FirstPass();
    Async::Task<void> TryRecover(std::string instanceId, bool withEndDate);
    Async::Task<Standings> FetchFinalStandings(Entry entry);
    bool IsActiveInstance(const Entry& entry) const;
    std::optional<std::string> SignedInUser() const;
    void AddRank(RecoveryClaim& claim, const std::string& instanceId,
                 const std::vector<Data::RewardData>& prizes) const;
    void AddUnclaimedPersonalTiers(RecoveryClaim& claim, const std::string& instanceId,
                                   const Data::PvpCommunityEventData& definition) const;
    void AddUnclaimedCommunityTiers(RecoveryClaim& claim, const std::string& instanceId,
                                    const Data::CommunityEventData& definition, std::int64_t groupTotal) const;
    void GrantRecoveredRewards(Entry& entry, const RecoveryClaim& claim, bool withEndDate);
    void RepairMarks(Entry& entry, const RecoveryClaim& claim);
    void MarkCommunityTiersClaimed(const std::string& instanceId, const std::vector<int>& tiers);
    void SendAnalytics(const Entry& entry, const RecoveryClaim& claim);
    bool HasKey(const std::optional<std::string>& key) const;
    Entry* Find(const std::string& instanceId);
    const Entry* Find(const std::string& instanceId) const;

    std::shared_ptr<Record> state_;
    std::shared_ptr<CommunityRecord> community_;
    std::shared_ptr<PvpRecord> pvp_;
    std::shared_ptr<EndgameRecord> endgame_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<IRankedEventDefinitions> definitions_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<Backend::IDocumentDatabase> documents_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    Di::Optional<Framework::Core::IntervalTimers> timers_;
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle_;
    Di::Optional<Data::IWorldLoaded> worldLoaded_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Core::ISendAnalyticsCommand> analytics_;

    std::set<std::string> foregroundClaims_;
    std::set<std::string> missingConfigWarned_;
    bool isProcessing_ = false;
    std::uint64_t minuteListener_ = 0;
    std::uint64_t pauseListener_ = 0;
    Di::Subscription worldLoadedSubscription_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Community
