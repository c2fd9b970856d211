/*
 * Records which ranked events the player took part in and later pays what was left unclaimed. Each
 * instance has one entry, which starts as Pending and leaves that state when it is granted,
 * expired or found to have nothing owed. Passes run after world load, on a minute timer and on
 * resume; one pass at a time walks the pending entries by end date, reads the final group
 * standings and grants through the ledger under claim keys. The end window shares the entries
 * through TryClaim and the foreground holds. Entries are looked up again after waits, since the
 * record may change meanwhile.
 */
#include "community/RankedRewardService.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <stdexcept>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/CurrencyType.h"
#include "data/DataLoader.h"
#include "data/cloud/IWorldLoaded.h"
#include "data/records/CommunityEventState.h"
#include "data/records/EndgameEventState.h"
#include "data/records/PvpCommunityEventState.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/AddressableAssetLoader.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/base/Log.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSet.h"
#include "ui/IEventSchedule.h"

namespace Pebblefen::Community {

namespace {

using Rewards::RewardClaimKeys;

const char* KindName(Data::RankedRewardState::EventKind kind) {
    switch (kind) {
        case Data::RankedRewardState::EventKind::Pvp: return "Pvp";
        case Data::RankedRewardState::EventKind::Endgame: return "Endgame";
        case Data::RankedRewardState::EventKind::Community: return "Community";
    }
    return "Unknown";
}

// Entries keep their dates in milliseconds, so the clock's time is cut to the same unit before it
// is stored or compared.
Framework::Data::SaveTime ToSaveTime(Engine::UtcTime time) {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(time);
}

// The prefix of an instance id; an id without "__" has none.
std::string PrefixOf(const std::string& instanceId) {
    // The throw ends the recovery of this one entry only: RunPass catches and logs it, and the
    // entry stays Pending.
    if (instanceId.find("__") == std::string::npos)
        throw std::runtime_error("the instance id '" + instanceId + "' holds no event prefix");
    return Ui::IEventSchedule::GetEventPrefix(instanceId);
}

// "MMM d" of a time in the device's local time.
std::string MonthDay(Framework::Data::SaveTime time) {
    // The month names are fixed English ones, whatever language the surrounding text uses.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_mon counts from 0 and tm_mday from 1, so month 2 and day 9 give "Mar 9". The clamp keeps
    // the array index in range.
    return std::string(months[std::clamp(local.tm_mon, 0, 11)]) + " " + std::to_string(local.tm_mday);
}

}  // namespace

// ---- definitions -------------------------------------------------------------------------------

template <class T>
const T* LoadedRankedEventDefinitions::Preloaded(std::string_view prefix) const {
    // Null covers a missing loader, an empty prefix and an asset that is not loaded; nothing is
    // loaded on demand here.
    if (!assets_ || prefix.empty()) return nullptr;
    std::shared_ptr<T> found;
    // The loader keeps the asset for the run, so the pointer stays good.
    return assets_->TryGetAsset<T>(std::string(prefix), found) ? found.get() : nullptr;
}

// The loader's current definition is used only if its name matches the prefix. An ended instance
// may belong to another definition, which is then looked up among the preloaded assets by that
// name. Null means neither has it, and TryRecover leaves the entry for a later pass. The other two
// lookups work alike.
const Data::CommunityEventData* LoadedRankedEventDefinitions::Community(std::string_view prefix) const {
    const auto& d = loader_->CommunityEventData();
    return d.CachedName == prefix ? &d : Preloaded<Data::CommunityEventData>(prefix);
}
const Data::PvpCommunityEventData* LoadedRankedEventDefinitions::Pvp(std::string_view prefix) const {
    const auto& d = loader_->PvpCommunityEventData();
    return d.CachedName == prefix ? &d : Preloaded<Data::PvpCommunityEventData>(prefix);
}
const Data::EndgameEventData* LoadedRankedEventDefinitions::Endgame(std::string_view prefix) const {
    const auto& d = loader_->EndgameEventData();
    return d.CachedName == prefix ? &d : Preloaded<Data::EndgameEventData>(prefix);
}

// ---- the service -------------------------------------------------------------------------------

RankedRewardService::RankedRewardService(
    std::shared_ptr<Record> state, std::shared_ptr<CommunityRecord> community, std::shared_ptr<PvpRecord> pvp,
    std::shared_ptr<EndgameRecord> endgame, std::shared_ptr<Rewards::RewardLedger> ledger,
    std::shared_ptr<IRankedEventDefinitions> definitions, std::shared_ptr<Backend::IAuthentication> auth,
    std::shared_ptr<Backend::IDocumentDatabase> documents, std::shared_ptr<Framework::Core::ITimeProvider> time,
    std::shared_ptr<Async::Scheduler> scheduler, Di::Optional<Framework::Core::IntervalTimers> timers,
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle, Di::Optional<Data::IWorldLoaded> worldLoaded,
    Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<Core::ISendAnalyticsCommand> analytics)
    : state_(std::move(state)),
      community_(std::move(community)),
      pvp_(std::move(pvp)),
      endgame_(std::move(endgame)),
      ledger_(std::move(ledger)),
      definitions_(std::move(definitions)),
      auth_(std::move(auth)),
      documents_(std::move(documents)),
      time_(std::move(time)),
      scheduler_(std::move(scheduler)),
      timers_(std::move(timers)),
      lifecycle_(std::move(lifecycle)),
      worldLoaded_(std::move(worldLoaded)),
      texts_(std::move(texts)),
      analytics_(std::move(analytics)) {}

// The timer and lifecycle listeners capture a bare this, so they must be removed before the object
// goes away.
RankedRewardService::~RankedRewardService() { Dispose(); }

void RankedRewardService::Initialize() {
    // The first pass is started with a weak copy of alive_, as the service may be destroyed during
    // its delay.
    if (worldLoaded_)
        worldLoadedSubscription_ = worldLoaded_->OnWorldLoaded(
            [this] { scheduler_->Start(FirstPass(), std::weak_ptr<int>(alive_), "RankedRewardService.FirstPass"); });
    // A listener id of 0 means not registered, so a second Initialize adds no second listener.
    if (timers_ && !minuteListener_) minuteListener_ = timers_->AddOnOneMinute([this] { ProcessPending(); });
    if (lifecycle_ && !pauseListener_)
        pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) {
            // Only the return from pause starts a pass; going into pause does not.
            if (!paused) ProcessPending();
        });
}

void RankedRewardService::Dispose() {
    worldLoadedSubscription_ = {};
    if (timers_ && minuteListener_) timers_->RemoveOnOneMinute(minuteListener_);
    if (lifecycle_ && pauseListener_) lifecycle_->RemoveOnApplicationPaused(pauseListener_);
    // Zeroed ids make a repeated Dispose harmless, which matters because the destructor calls it
    // again, and they let Initialize register anew.
    minuteListener_ = pauseListener_ = 0;
}

Async::Task<void> RankedRewardService::FirstPass() {
    co_await scheduler_->Delay(FirstPassDelaySeconds);
    ProcessPending();
}

std::optional<std::string> RankedRewardService::SignedInUser() const {
    // A user with an empty id counts as signed out, so no entry is ever created under an empty
    // owner.
    const auto user = auth_->CurrentUser();
    if (!user || user->UserId.empty()) return std::nullopt;
    return user->UserId;
}

// The pointer leads into the stored map and is null for an unknown id. It must not be kept across
// a wait, during which the entry may be erased.
RankedRewardService::Entry* RankedRewardService::Find(const std::string& instanceId) {
    auto& entries = state_->Data().Entries;
    auto it = entries.find(instanceId);
    return it == entries.end() ? nullptr : &it->second;
}
const RankedRewardService::Entry* RankedRewardService::Find(const std::string& instanceId) const {
    const auto& entries = state_->Data().Entries;
    auto it = entries.find(instanceId);
    return it == entries.end() ? nullptr : &it->second;
}

void RankedRewardService::RecordParticipation(EventKind kind, const std::string& instanceId, const std::string& groupId,
                                              int score, SaveTime endDate) {
    // The group names a document path: only a plain name is taken.
    if (instanceId.empty() || !IsSinglePathSegment(groupId)) return;
    bool created = false;
    Entry* entry = Find(instanceId);
    if (!entry) {
        // A new entry needs a signed-in user, whose id is stored with it and later used to find
        // the player's row in the standings.
        const auto uid = SignedInUser();
        if (!uid) return;
        Entry fresh;
        fresh.Kind = kind;
        fresh.InstanceId = instanceId;
        fresh.UserId = *uid;
        fresh.Status = RewardStatus::Pending;
        entry = &state_->Data().Entries.emplace(instanceId, std::move(fresh)).first->second;
        created = true;
    }
    // A settled entry is frozen, so a late score update cannot reopen a reward that was granted,
    // expired or refused.
    if (entry->Status != RewardStatus::Pending) return;
    // SaveTime::min() stands for an unknown end date. It never overwrites a known one.
    const bool known = endDate != SaveTime::min();
    const bool changed = entry->GroupId != groupId || (known && endDate != entry->EndDate);
    entry->GroupId = groupId;
    // The score only rises: with 120 stored, a late report of 90 leaves 120.
    entry->Score = std::max(entry->Score, score);
    if (known) entry->EndDate = endDate;
    // A new entry, another group or another end date is saved at once, because recovery cannot
    // work without them. A change of score alone only requests a save.
    if (created || changed)
        state_->ForceSave();
    else
        state_->RequestSave();
}

void RankedRewardService::BeginForegroundClaim(const std::string& instanceId) {
    if (!instanceId.empty()) foregroundClaims_.insert(instanceId);
}

void RankedRewardService::EndForegroundClaim(const std::string& instanceId) {
    if (!instanceId.empty()) foregroundClaims_.erase(instanceId);
}

bool RankedRewardService::IsRankClaimed(const std::string& instanceId) const {
    if (instanceId.empty()) return false;
    const Entry* entry = Find(instanceId);
    // Two marks count as claimed because a Pvp entry whose rank was taken in the foreground stays
    // Pending, with only RankRewardClaimed set.
    return entry && (entry->Status == RewardStatus::Granted || entry->RankRewardClaimed);
}

// Answers true once per recorded instance. The mark is saved before the answer, so the end window
// and a later recovery see the rank as taken. The foreground hold is dropped whatever the answer.
bool RankedRewardService::TryClaim(const std::string& instanceId) {
    const bool claimed = IsRankClaimed(instanceId);
    foregroundClaims_.erase(instanceId);
    if (claimed) return false;
    Entry* entry = instanceId.empty() ? nullptr : Find(instanceId);
    // For an instance that was never recorded the claim is allowed, but nothing is stored, so a
    // second call would also answer true.
    if (!entry) return true;
    entry->RankRewardClaimed = true;
    // A Pvp entry stays Pending because personal tiers may still be owed; a later pass pays them
    // and settles it. For the other kinds the claim settles the entry.
    if (entry->Kind != EventKind::Pvp) entry->Status = RewardStatus::Granted;
    state_->ForceSave();
    return true;
}

void RankedRewardService::ProcessPending() {
    // The timer, a resume and the first pass can overlap, so a trigger during a running pass is
    // dropped instead of queued.
    if (isProcessing_ || !SignedInUser()) return;
    scheduler_->Start(RunPass(), std::weak_ptr<int>(alive_), "RankedRewardService.Pass");
}

Async::Task<void> RankedRewardService::RunPass() {
    // Tested again because the pass may begin later than ProcessPending checked, after another
    // pass has started or the user has signed out.
    if (isProcessing_ || !SignedInUser()) co_return;
    isProcessing_ = true;
    // The destructor lowers the flag on every way out, including an exception; a flag left up
    // would block all later passes.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{isProcessing_};

    // The pending entries by end date (equal dates in their stored order), fixed for the pass.
    std::vector<std::pair<std::string, SaveTime>> pending;
    std::map<EventKind, int> perKind;
    for (const auto& [id, entry] : state_->Data().Entries)
        if (entry.Status == RewardStatus::Pending) {
            pending.emplace_back(id, entry.EndDate);
            ++perKind[entry.Kind];
        }
    // An unknown end date is the smallest value, so such entries come first and soon get their
    // date set.
    std::stable_sort(pending.begin(), pending.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
    std::vector<std::string> ids;
    for (const auto& p : pending) ids.push_back(p.first);

    // The loop runs over copied ids and not over the map, because each recovery can wait and the
    // map may change meanwhile. An entry that has vanished is skipped.
    for (const auto& id : ids) {
        const Entry* entry = Find(id);
        if (!entry) continue;
        // The title gets the end date when several events of one kind were pending at the start of
        // the pass. With two Pvp entries and one Community entry, both Pvp titles carry a date and
        // the Community title does not.
        const bool withEndDate = perKind[entry->Kind] >= 2;
        std::optional<std::string> failure;
        // One failing entry must not stop the rest. Its error is logged and, as long as it is
        // Pending, the next pass tries it again.
        try {
            co_await TryRecover(id, withEndDate);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (failure) Engine::Log::Warning("[RankedRewards] recovery failed for " + id + ": " + *failure);
    }
}

// An instance that its event still holds as active is left to that event, even if its end date has
// passed.
bool RankedRewardService::IsActiveInstance(const Entry& entry) const {
    switch (entry.Kind) {
        case EventKind::Community: return community_->Data().ActiveEventInstance == entry.InstanceId;
        case EventKind::Endgame: return endgame_->Data().ActiveEventInstance == entry.InstanceId;
        case EventKind::Pvp: return pvp_->Data().ActiveEventInstance == entry.InstanceId;
    }
    return false;
}

// The id is taken by value, since a coroutine's reference parameter could dangle after the first
// wait.
Async::Task<void> RankedRewardService::TryRecover(std::string instanceId, bool withEndDate) {
    Entry* entry = Find(instanceId);
    if (!entry || foregroundClaims_.count(instanceId) || IsActiveInstance(*entry)) co_return;

    const SaveTime now = ToSaveTime(time_->Now());
    // Without a known end date the clock starts now, and the date is saved so that a restart does
    // not begin the grace period again.
    if (entry->EndDate == SaveTime::min()) {
        entry->EndDate = now;
        state_->ForceSave();
    }
    // Recovery is open from the end date plus the grace period up to the end date plus the maximum
    // age, both limits included. Before that the entry simply waits.
    if (now < entry->EndDate + ClaimGracePeriod) co_return;
    if (now > entry->EndDate + MaxClaimAge) {
        // Expired is final: passes collect only Pending entries, so this one is not looked at
        // again.
        entry->Status = RewardStatus::Expired;
        state_->ForceSave();
        co_return;
    }

    const std::string prefix = PrefixOf(instanceId);
    const Data::CommunityEventData* community = nullptr;
    const Data::PvpCommunityEventData* pvp = nullptr;
    const Data::EndgameEventData* endgame = nullptr;
    // Exactly one of the three pointers can be set here, and the later branches choose by which
    // one it is.
    switch (entry->Kind) {
        case EventKind::Community: community = definitions_->Community(prefix); break;
        case EventKind::Pvp: pvp = definitions_->Pvp(prefix); break;
        case EventKind::Endgame: endgame = definitions_->Endgame(prefix); break;
    }
    if (!community && !pvp && !endgame) {
        // insert reports true only the first time, so a missing definition is logged once per
        // instance while the entry stays Pending and is retried.
        if (missingConfigWarned_.insert(instanceId).second)
            Engine::Log::Warning("[RankedRewards] " + prefix + " event config was not found for " + instanceId);
        co_return;
    }

    Standings standings;
    // The standings are needed for an unpaid rank and, for Community, for the group's total. A Pvp
    // entry with its rank already claimed skips the read, since its personal tiers depend only on
    // the local score.
    if (entry->Kind == EventKind::Community || !entry->RankRewardClaimed) {
        standings = co_await FetchFinalStandings(*entry);
        entry = Find(instanceId);  // the record may have changed while the read ran
        if (!entry) co_return;
    }
    // The end window may have opened, or the entry been settled, while the read ran, so both
    // conditions are tested again on the fresh entry.
    if (entry->Status != RewardStatus::Pending || foregroundClaims_.count(instanceId)) co_return;

    // Evaluated again after the read: if the rank was claimed in the meantime, a missing row no
    // longer counts as a failed lookup.
    const bool read = entry->Kind == EventKind::Community || !entry->RankRewardClaimed;
    if (read && standings.Rank < 1) {
        ++entry->FailedLookups;
        Engine::Log::Warning("[RankedRewards] " + entry->UserId + " not found in group " + entry->GroupId + " of " +
                             instanceId + " (" + std::to_string(entry->FailedLookups) + "/" +
                             std::to_string(MaxFailedLookups) + ")");
        // A missing row may appear later, so the entry gets several tries. If the limit were 3,
        // the first two misses would save the count and return, and the third would go on with
        // rank 0. That rules out rank prizes and group tiers, but the personal tiers of a Pvp
        // entry are still paid.
        if (entry->FailedLookups < MaxFailedLookups) {
            state_->ForceSave();
            co_return;
        }
        standings.Rank = 0;
    } else if (standings.Rank >= 1) {
        entry->FinalRank = standings.Rank;
    }

    RecoveryClaim claim;
    if (pvp) {
        if (!entry->RankRewardClaimed && standings.Rank >= 1)
            AddRank(claim, instanceId, GetPvpRankRewards(*pvp, standings.Rank));
        // Added whatever the rank, because personal tiers are owed for the player's own score and
        // not for the place.
        AddUnclaimedPersonalTiers(claim, instanceId, *pvp);
    } else if (endgame) {
        if (standings.Rank >= 1) AddRank(claim, instanceId, GetEndgameRankRewards(*endgame, standings.Rank));
    } else if (community) {
        // The tiers follow the group's total, but the player must have a row in the group to
        // receive them.
        if (standings.Rank >= 1) AddUnclaimedCommunityTiers(claim, instanceId, *community, standings.GroupTotal);
    }

    if (!claim.Grants.empty()) {
        GrantRecoveredRewards(*entry, claim, withEndDate);
        co_return;
    }
    // Nothing is left to grant, yet the ledger may already hold keys whose marks were never saved.
    // The marks are brought up to date first, because the status on the next line depends on
    // RankRewardClaimed.
    RepairMarks(*entry, claim);
    entry->Status = entry->RankRewardClaimed ? RewardStatus::Granted : RewardStatus::NotEligible;
    state_->ForceSave();
}

// The entry is passed by value, so the ids and score used after the wait are those the read began
// with. An exception from here skips the FailedLookups count; only a finished read without the
// player's row raises it.
Async::Task<RankedRewardService::Standings> RankedRewardService::FetchFinalStandings(Entry entry) {
    // Both ids name document path segments: anything but a plain name is never read.
    if (!IsSinglePathSegment(entry.InstanceId) || !IsSinglePathSegment(entry.GroupId))
        throw std::runtime_error("the group '" + entry.GroupId + "' is not a single path segment");
    const auto snapshot =
        co_await documents_->Collection(GroupUsersPath(entry.InstanceId, entry.GroupId)).GetSnapshotAsync();
    std::vector<CommunityEventRecord> records;
    records.reserve(snapshot.Documents.size());
    for (const auto& doc : snapshot.Documents) records.push_back(CommunityEventRecord::FromSnapshot(doc));
    co_return Rank(records, entry.UserId, entry.Score);
}

// Ranks by score, highest first, with equal scores ordered by user id so that the order does not
// depend on how the documents arrive. Example: with rows a 90, me 80 and c 95 and a local score of
// 100, the own row counts as 100, giving rank 1 and a group total of 285.
RankedRewardService::Standings RankedRewardService::Rank(const std::vector<CommunityEventRecord>& records,
                                                         const std::string& userId, int localScore) {
    struct Row {
        std::string UserId;
        int Score;
        bool Own;
    };
    std::vector<Row> rows;
    bool found = false;
    for (const auto& r : records) {
        const std::string id = r.UserId.value_or(std::string());
        // Only the first row with the user's id is the own one, so a duplicate cannot take over
        // the rank.
        const bool own = !found && id == userId;
        found = found || own;
        // The stored score may lag behind the device's, so the higher of the two counts for the
        // own row, and for the total as well.
        rows.push_back({id, own ? std::max(r.Score, localScore) : r.Score, own});
    }
    // The default result has a rank below 1, which TryRecover reads as not found.
    if (!found) return {};
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.Score != b.Score) return a.Score > b.Score;
        return a.UserId < b.UserId;
    });
    Standings s;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        s.GroupTotal += rows[i].Score;  // summed in 64 bits: a full group's total may pass 32
        if (rows[i].Own) s.Rank = static_cast<int>(i) + 1;
    }
    return s;
}

std::vector<Data::RewardData> RankedRewardService::GetPvpRankRewards(const Data::PvpCommunityEventData& definition,
                                                                     int rank) {
    // A rank past the list wins nothing: with three prize entries, rank 4 returns an empty list.
    if (rank < 1 || static_cast<std::size_t>(rank - 1) >= definition.RankPrizes.size()) return {};
    return definition.RankPrizes[static_cast<std::size_t>(rank - 1)];
}

std::vector<Data::RewardData> RankedRewardService::GetEndgameRankRewards(const Data::EndgameEventData& definition,
                                                                         int rank) {
    if (definition.LeaderboardRewards.empty() || rank < 1) return {};
    // Here the last entry serves all lower places, unlike the Pvp prizes: with five entries, rank
    // 9 gets index 4.
    const std::size_t at =
        std::min<std::size_t>(static_cast<std::size_t>(rank - 1), definition.LeaderboardRewards.size() - 1);
    return definition.LeaderboardRewards[at].MultiReward;
}

// A missing key also gives false, so callers must test the key itself before using it.
bool RankedRewardService::HasKey(const std::optional<std::string>& key) const { return key && ledger_->HasClaim(*key); }

void RankedRewardService::AddRank(RecoveryClaim& claim, const std::string& instanceId,
                                  const std::vector<Data::RewardData>& prizes) const {
    const auto key = RewardClaimKeys::Rank(instanceId);
    // The ledger is asked before the prizes are looked at. A held key means the rank was paid but
    // the mark may be missing, and the flag lets the caller restore it.
    if (HasKey(key)) {
        claim.RankAlreadyGranted = true;
        return;
    }
    if (prizes.empty() || !key) return;
    // One key covers the whole rank, however many prizes it has: two prizes make two grants under
    // a single key.
    claim.IncludesRank = true;
    claim.ClaimKeys.push_back(*key);
    for (const auto& prize : prizes) claim.Grants.push_back({prize, instanceId + "_rank", "Rank"});
}

void RankedRewardService::AddUnclaimedPersonalTiers(RecoveryClaim& claim, const std::string& instanceId,
                                                    const Data::PvpCommunityEventData& definition) const {
    const auto& entries = pvp_->Data().ActiveEvents;
    auto it = entries.find(instanceId);
    if (it == entries.end()) return;
    const auto& stateEntry = it->second;
    // A negative stored index would break the array access below, so counting starts at 0 at the
    // least.
    const int start = std::max(0, stateEntry.NextPersonalRewardIndex);
    int index = start;
    const auto& track = definition.PersonalRewardTrack;
    // Stops at the first tier not reached. With targets 50, 100, 200 and 400, a score of 250 and a
    // next index of 1, tiers 1 and 2 are collected; PersonalTierCount becomes 2 and
    // NextPersonalRewardIndex 3.
    while (static_cast<std::size_t>(index) < track.size() &&
           stateEntry.Score >= track[static_cast<std::size_t>(index)].TargetValue) {
        const auto key = RewardClaimKeys::PersonalTier(instanceId, index);
        // A tier whose key the ledger holds adds no grant, but the index still moves past it, so
        // the stored index catches up.
        if (!HasKey(key) && key) {
            claim.ClaimKeys.push_back(*key);
            const auto& tier = track[static_cast<std::size_t>(index)];
            // The single Reward is used only if MultiReward is empty; the two are never added
            // together.
            if (tier.MultiReward.empty())
                claim.Grants.push_back({tier.Reward, instanceId + "_personal", "Personal"});
            else
                for (const auto& reward : tier.MultiReward)
                    claim.Grants.push_back({reward, instanceId + "_personal", "Personal"});
        }
        ++index;
    }
    claim.PersonalTierCount = index - start;
    claim.NextPersonalRewardIndex = index;
}

void RankedRewardService::AddUnclaimedCommunityTiers(RecoveryClaim& claim, const std::string& instanceId,
                                                     const Data::CommunityEventData& definition,
                                                     std::int64_t groupTotal) const {
    const auto& entries = community_->Data().ActiveEvents;
    auto it = entries.find(instanceId);
    // A named empty list, so that the reference below has something to refer to for the whole loop
    // when the instance has no entry.
    const std::vector<int> none;
    const auto& claimed = it == entries.end() ? none : it->second.CommunityRewardsClaimed;
    const auto& track = definition.SharedRewardTrack;
    for (std::size_t i = 0; i < track.size(); ++i) {
        const int index = static_cast<int>(i);
        // Skips instead of stopping, so the result does not depend on the targets being in
        // ascending order.
        if (groupTotal < track[i].TargetValue) continue;
        if (std::find(claimed.begin(), claimed.end(), index) != claimed.end()) continue;
        // Noted before the key test, so a tier that was paid but not marked still gets its mark.
        claim.CommunityTiers.push_back(index);
        const auto key = RewardClaimKeys::CommunityTier(instanceId, index);
        if (HasKey(key) || !key) continue;
        claim.ClaimKeys.push_back(*key);
        for (const auto& reward : track[i].MultiReward)
            claim.Grants.push_back({reward, instanceId + "_group", "Group"});
    }
}

void RankedRewardService::MarkCommunityTiersClaimed(const std::string& instanceId, const std::vector<int>& tiers) {
    // The index operator creates the entry if the instance has none, so the marks have a place to
    // go. Tiers already listed are not added twice.
    auto& entry = community_->Data().ActiveEvents[instanceId];
    for (int tier : tiers)
        if (std::find(entry.CommunityRewardsClaimed.begin(), entry.CommunityRewardsClaimed.end(), tier) ==
            entry.CommunityRewardsClaimed.end())
            entry.CommunityRewardsClaimed.push_back(tier);
}

void RankedRewardService::GrantRecoveredRewards(Entry& entry, const RecoveryClaim& claim, bool withEndDate) {
    // Copied because the entry reference may be stale after the grant; from there on only the copy
    // and a new lookup are used.
    const std::string instanceId = entry.InstanceId;
    Rewards::RewardSet set;
    set.Title = RecoveryTitle(entry, withEndDate);
    for (const auto& grant : claim.Grants) set.Rewards.push_back(grant.Reward);
    set.Reason = RecoveryReason;
    set.TransactionId = instanceId + "_recovery";
    set.EventId = Ui::IEventSchedule::GetEventPrefix(instanceId);
    set.EventInstanceId = instanceId;
    Rewards::RewardLedger::ClaimKeys keys(claim.ClaimKeys.begin(), claim.ClaimKeys.end());
    // The ledger's row is written (with its keys) before anything here: a kill after it leaves the
    // keys held, and the next pass only repairs the marks.
    if (!ledger_->Grant(set, keys, {}, {}, true)) {
        Engine::Log::Info("[RankedRewards] recovery for " + instanceId +
                          " raced a foreground claim; retrying on the next pass");
        // Nothing has been marked yet, so the entry stays Pending and the next pass builds its
        // claim anew from the ledger's keys.
        return;
    }
    Entry* live = Find(instanceId);
    if (!live) return;
    live->Status = RewardStatus::Granted;
    // The mark is set for a rank paid just now and for one the ledger already held; otherwise the
    // entry keeps what it had.
    if (claim.IncludesRank || claim.RankAlreadyGranted) live->RankRewardClaimed = true;
    if (!claim.CommunityTiers.empty()) MarkCommunityTiersClaimed(instanceId, claim.CommunityTiers);
    bool personal = false;
    if (claim.PersonalTierCount > 0) {
        auto& entries = pvp_->Data().ActiveEvents;
        if (auto it = entries.find(instanceId); it != entries.end()) {
            // Set to the absolute index worked out earlier, not added to, so applying the same
            // claim twice gives the same value.
            it->second.NextPersonalRewardIndex = claim.NextPersonalRewardIndex;
            personal = true;
        }
    }
    state_->ForceSave();
    if (!claim.CommunityTiers.empty()) community_->ForceSave();
    if (personal) pvp_->ForceSave();
    SendAnalytics(*live, claim);
}

// Brings the saved marks into line with the claim without granting anything. Each record is saved
// only if its part of the claim has something to mark.
void RankedRewardService::RepairMarks(Entry& entry, const RecoveryClaim& claim) {
    if (claim.RankAlreadyGranted && !entry.RankRewardClaimed) {
        entry.RankRewardClaimed = true;
        state_->ForceSave();
    }
    if (!claim.CommunityTiers.empty()) {
        MarkCommunityTiersClaimed(entry.InstanceId, claim.CommunityTiers);
        community_->ForceSave();
    }
    if (claim.PersonalTierCount > 0) {
        auto& entries = pvp_->Data().ActiveEvents;
        if (auto it = entries.find(entry.InstanceId); it != entries.end()) {
            it->second.NextPersonalRewardIndex = claim.NextPersonalRewardIndex;
            pvp_->ForceSave();
        }
    }
}

std::string RankedRewardService::RecoveryTitle(const Entry& entry, bool withEndDate) const {
    const char* key = "RANKED_EVENT_REWARDS_TITLE";
    switch (entry.Kind) {
        case EventKind::Pvp: key = "VAVOZURIZ_ARIV_REWARDS_TITLE"; break;
        case EventKind::Endgame: key = "VADA_REZI_REWARDS_TITLE"; break;
        case EventKind::Community: key = "COMMUNITY_EVENT_REWARDS_TITLE"; break;
    }
    // Without a text provider the raw key itself becomes the title.
    std::string title = texts_ ? texts_->GetLocalString(key) : std::string(key);
    // An unknown end date is never printed. With a known one the title ends in, for example, "
    // (Ended on Mar 9)" when no text provider is present.
    if (withEndDate && entry.EndDate != SaveTime::min()) {
        const std::string date = MonthDay(entry.EndDate);
        const std::string ended =
            texts_ ? texts_->GetFormattedLocalString("RANKED_EVENT_ENDED_ON", date) : "Ended on " + date;
        // Our text renders no size markup: the end date follows the title in brackets.
        title += " (" + ended + ")";
    }
    return title;
}

// Sends one RewardClaimed for the whole claim, then one RewardRecovered per grant: a claim with
// three grants makes four events. Level differs between them, being the final rank in the first
// and the reward's own level in the others, where the rank has its own field.
void RankedRewardService::SendAnalytics(const Entry& entry, const RecoveryClaim& claim) {
    if (!analytics_) return;
    const std::string prefix = Ui::IEventSchedule::GetEventPrefix(entry.InstanceId);
    Framework::Core::EventParameters claimed{{"Reason", RecoveryReason},
                                             {"Type", KindName(entry.Kind)},
                                             {"Level", std::to_string(entry.FinalRank)},
                                             {"Balance", std::to_string(entry.Score)},
                                             {"EventId", prefix},
                                             {"EventInstanceId", entry.InstanceId},
                                             {"GroupId", entry.GroupId},
                                             {"RankReward", claim.IncludesRank ? "1" : "0"},
                                             {"PersonalTiers", std::to_string(claim.PersonalTierCount)},
                                             {"GroupTiers", std::to_string(claim.CommunityTiers.size())}};
    analytics_->Invoke("RewardClaimed", claimed);
    for (const auto& grant : claim.Grants) {
        const auto& r = grant.Reward;
        Framework::Core::EventParameters recovered{
            {"Reason", RecoveryReason},
            {"Source", grant.Source},
            {"Type", KindName(entry.Kind)},
            {"RewardType", Data::ToString(r.Type)},
            {"RewardValue", r.Value},
            {"Currency", r.Type == Data::RewardType::Currency ? Data::ToString(r.Currency) : std::string()},
            {"Level", std::to_string(r.Level)},
            {"Quantity", std::to_string(r.Quantity)},
            {"Rank", std::to_string(entry.FinalRank)},
            {"TransactionId", grant.TransactionId},
            {"EventId", prefix},
            {"EventInstanceId", entry.InstanceId},
            {"GroupId", entry.GroupId}};
        analytics_->Invoke("RewardRecovered", recovered);
    }
}

}  // namespace Pebblefen::Community
