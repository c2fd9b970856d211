/*
 * Turns queued packs into shard rewards on the ledger, then drives the popups for whatever those
 * shards finished. GrantShards and OpenOnto both go through RollPack, which looks up the
 * definition, lets SelectShards draw, and notes which positions are new. The path to the popups is
 * CheckCompletions, which starts the RunCompletions coroutine; that awaits one set popup after
 * another and ends in the collection check. The saved record is the shared state: marks found in
 * it decide what is still due. The checking_, recheck_ and finalShowing_ flags keep popups from
 * being opened twice, and alive_ guards callbacks that may outlast the opener.
 */
#include "collections/CardPackOpener.h"

#include <exception>

#include "collections/CollectionsAnalytics.h"
#include "collections/PityTracker.h"
#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "data/RandomUtil.h"
#include "data/TileConfigData.h"
#include "framework/core/Guid.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "rewards/CollectionFinalRewardView.h"
#include "rewards/CollectionRewardView.h"
#include "rewards/ICloudsCleared.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/ICollectionStats.h"
#include "rewards/IStoryDialogs.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardGranters.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSet.h"
#include "rewards/ShowRewardViewCommand.h"
#include "ui/IEventSchedule.h"

namespace Pebblefen::Collections {

namespace {
// An item without an id gets a fresh GUID on every call, so two calls for it give different keys.
// Callers therefore take the key once per item and keep it.
std::string ClaimKey(const Data::RewardQueueItem& item) {
    return *Rewards::RewardClaimKeys::QueueItem(item.Id.empty() ? Framework::Core::Guid::NewGuid().ToString()
                                                                : item.Id);
}
// The shard id travels in Value and its rarity in Level. OpenOnto relies on this when it reads
// Value back from the rewards already shown.
Data::RewardData ShardReward(const Rewards::IShards::ShardEntry& shard) {
    Data::RewardData reward;
    reward.Type = Data::RewardType::CollectionShard;
    reward.Value = shard.Id;
    reward.Level = shard.Rarity;
    return reward;
}
}  // namespace

// The first five services are required and are dereferenced without a check. The optional ones are
// tested before use, except that RunCompletions and ShowSetAndWait rely on CheckCompletions having
// tested the resolver, the views and the scheduler.
CardPackOpener::CardPackOpener(
    std::shared_ptr<Rewards::IShards> shards, std::shared_ptr<PityTracker> pity,
    std::shared_ptr<CollectionRecord> record, std::shared_ptr<Data::IDataLoader> data,
    std::shared_ptr<Engine::IRandomSource> random, Di::Optional<Rewards::RewardLedger> ledger,
    Di::Optional<Di::SignalBus> signals, Di::Optional<Rewards::ICollectionResolver> resolver,
    Di::Optional<Rewards::ShowRewardViewCommand> views, Di::Optional<Async::Scheduler> scheduler,
    Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplay, Di::Optional<Rewards::StoryDialogsLookup> dialogs,
    Di::Optional<CollectionsAnalytics> analytics, Di::Optional<Rewards::ICloudsCleared> clouds,
    Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<Rewards::ICollectionStats> stats)
    : shards_(std::move(shards)),
      pity_(std::move(pity)),
      record_(std::move(record)),
      data_(std::move(data)),
      random_(std::move(random)),
      ledger_(std::move(ledger)),
      signals_(std::move(signals)),
      resolver_(std::move(resolver)),
      views_(std::move(views)),
      scheduler_(std::move(scheduler)),
      viewDisplay_(std::move(viewDisplay)),
      dialogs_(std::move(dialogs)),
      analytics_(std::move(analytics)),
      clouds_(std::move(clouds)),
      texts_(std::move(texts)),
      stats_(std::move(stats)) {}

CardPackOpener::~CardPackOpener() = default;

void CardPackOpener::Initialize() {
    if (signals_) {
        checkRewards_ =
            signals_->Subscribe<CheckRewardsSignal>([this](const CheckRewardsSignal& s) { CheckRewards(s); });
        // Shards from anywhere (a shop offer, a purchase) may finish a set too.
        shardCollected_ = signals_->Subscribe<Rewards::ShardRewardGranter::ShardCollectedSignal>(
            [this](const Rewards::ShardRewardGranter::ShardCollectedSignal&) { CheckCompletions(); });
    }
    // Runs before the first completion check below, so rows whose rewards were already paid are
    // closed before any popup is considered.
    SettlePaidRows();
    // A popup a stop cut short comes again once the island shows.
    if (clouds_)
        cleared_ = clouds_->OnCloudsCleared([this] { CheckCompletions(); });
    else
        CheckCompletions();
}

bool CardPackOpener::SeasonRunning() const {
    // An instance that is present but empty counts as no season, the same as an absent one.
    const auto& active = record_->Data().ActiveEventInstance;
    return active && !active->empty();
}

bool CardPackOpener::Collected(const std::string& id) const { return record_->Data().CollectedShards.contains(id); }

// True means the item is dealt with: opened now, replaced by energy, or claimed earlier. False,
// for a missing ledger or a pack that could not be rolled, means that nothing was granted.
bool CardPackOpener::GrantShards(const Data::RewardQueueItem& item) {
    if (!ledger_) return false;
    const std::string key = ClaimKey(item);
    // Checked before anything is rolled, so a repeated item neither draws random numbers nor moves
    // the pity counts.
    if (ledger_->HasClaim(key)) {
        Engine::Log::Info("[CardPackOpener] " + Data::ToString(item.Type) + std::to_string(item.Level) + " (" + key +
                          ") already claimed; not opened again");
        return true;
    }
    Rewards::RewardSet set;
    set.ContainerTileType = item.Type;
    set.ContainerTileLevel = item.Level;
    // Between seasons no pack is rolled, so pity and statistics stay untouched. The energy goes
    // under the same claim key, so the item cannot be opened for shards later once that claim is
    // held.
    if (!SeasonRunning()) {
        Data::RewardData energy;
        energy.Type = Data::RewardType::Currency;
        energy.Currency = Data::CurrencyType::Energy;
        energy.Value = "20";
        set.Rewards = {energy};
        set.TitleKey = NoCollectionTitleKey;
        set.Reason = NoCollectionReason;
        ledger_->Grant(set, {key});
        return true;
    }
    // Starts empty because this row is new and holds no earlier shards; OpenOnto seeds its own set
    // from the rewards shown.
    std::set<std::string> pending;
    std::vector<int> newIndexes;
    // A pack without a definition grants nothing and stays queued.
    if (!RollPack(item, pending, set.Rewards, newIndexes)) return false;
    set.NewIndexes = std::move(newIndexes);
    // Set even when the list is empty, which keeps a pack with no new shard distinct from a row
    // that carries no such list.
    set.HasNewIndexes = true;
    set.TitleKey = FragmentsTitleKey;
    set.Reason = OpenPackReason;
    const int amount = static_cast<int>(set.Rewards.size());
    // The callback holds only a weak reference to alive_, so if the ledger calls it after the
    // opener is gone it does nothing.
    ledger_->Grant(
        set, {key},
        [this, alive = std::weak_ptr<int>(alive_), rewards = set.Rewards] {
            if (!alive.expired()) PostGrantShards(rewards);
        },
        Rewards::RewardLedger::CrystalBallView);
    if (stats_) stats_->ShardsCollected(amount);
    return true;
}

bool CardPackOpener::OpenOnto(const std::string& ledgerRowId, const std::vector<Data::RewardQueueItem>& packs,
                              const std::vector<Data::RewardData>* shownRewards, std::vector<Data::RewardData>& added,
                              std::vector<int>& addedNewIndexes) {
    // The out lists are emptied before the early return, so a caller that reuses its vectors never
    // sees results of a previous call.
    added.clear();
    addedNewIndexes.clear();
    if (!SeasonRunning() || !ledger_ || !ledger_->IsPending(ledgerRowId)) return false;
    // This set is shared by all the packs below. A shard already shown, or drawn by an earlier
    // pack in this call, may be drawn again but is then no longer new.
    std::set<std::string> pending;
    if (shownRewards)
        for (const auto& reward : *shownRewards)
            if (reward.Type == Data::RewardType::CollectionShard) pending.insert(reward.Value);
    Rewards::RewardLedger::ClaimKeys keys;
    std::vector<Rewards::RewardSet::Pack> triples;
    for (const auto& pack : packs) {
        // Gives this pack's own shard count for its triple. If the first pack added 4 shards and
        // the second brings the list to 7, the second triple holds 7 - 4 = 3. The new indexes, in
        // contrast, run on across packs: a new first shard of the second pack has index 4, counted
        // from the start of the added list and not of the whole row.
        const std::size_t before = added.size();
        if (!RollPack(pack, pending, added, addedNewIndexes)) continue;  // stays queued
        // Only packs that rolled contribute a key, so a skipped one is not claimed along with the
        // others.
        keys.push_back(ClaimKey(pack));
        triples.push_back({pack.Type, pack.Level, static_cast<int>(added.size() - before)});
    }
    // All packs go into one Extend call. The shard count is reported only once that call has
    // succeeded, and a refusal clears the lists so the caller cannot show shards the row does not
    // hold.
    if (!keys.empty() && ledger_->Extend(ledgerRowId, added, addedNewIndexes, keys, triples)) {
        if (stats_) stats_->ShardsCollected(static_cast<int>(added.size()));
        return true;
    }
    added.clear();
    addedNewIndexes.clear();
    return false;
}

bool CardPackOpener::RollPack(const Data::RewardQueueItem& pack, std::set<std::string>& pending,
                              std::vector<Data::RewardData>& rewards, std::vector<int>& newIndexes) {
    const Data::CardPackData* packData = nullptr;
    try {
        // Kept as a pointer so that the definition, looked up inside the try block, can be used
        // after it.
        packData = &data_->CardPackConfig().GetPackData(pack.Type, pack.Level);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "[CardPackOpener] " + Data::ToString(pack.Type) + std::to_string(pack.Level));
        return false;
    }
    if (stats_) stats_->CardPackOpened(packData->GuaranteedRarity);
    std::vector<ShardEntry> picked;
    try {
        // The draw lands in a local list first. If it throws, the caller's rewards, indexes and
        // pending set are still as they were.
        picked = SelectShards(*packData, pending);
    } catch (const std::exception& e) {  // weights that sum to nothing
        Engine::Log::Exception(e, "[CardPackOpener] " + Data::ToString(pack.Type) + std::to_string(pack.Level));
        return false;
    }
    for (const auto& shard : picked) {
        // The index is taken before the push, so it is the position the shard is about to get. The
        // test also has to come before the insert into pending, or no shard would ever count as
        // new.
        if (!Collected(shard.Id) && !pending.contains(shard.Id)) newIndexes.push_back(static_cast<int>(rewards.size()));
        pending.insert(shard.Id);
        rewards.push_back(ShardReward(shard));
    }
    return true;
}

// Example: with guaranteed rarity 4 and uncollected shards at rarities 1 and 3, the result is 3.
// If the only one of rarity 3 is already pending, it drops to 1.
int CardPackOpener::ComputeGuaranteedNewRarity(int rarity, const std::set<std::string>& pending) const {
    int best = -1;
    for (const auto& shard : shards_->GetUncollectedShardsRange(0, rarity))
        if (!pending.contains(shard.Id) && shard.Rarity > best) best = shard.Rarity;
    return best;
}

// Draws the shards of one pack without changing the record or the pending set; what it does change
// is the pity tracker, after every pick. The result can be shorter than Size when a drawn rarity
// has no unpicked shard left.
std::vector<CardPackOpener::ShardEntry> CardPackOpener::SelectShards(const Data::CardPackData& packData,
                                                                     const std::set<std::string>& pending) {
    std::vector<ShardEntry> rewarded;
    std::set<std::string> selected, newlyCollected;
    // The candidate lists hold pointers into this local list, so it has to stay in place until the
    // last pick.
    const auto all = shards_->AllShards();
    auto isUncollected = [&](const std::string& id) {
        return !Collected(id) && !pending.contains(id) && !newlyCollected.contains(id);
    };
    // Shards already picked are left out whether or not only new ones are wanted, which is what
    // keeps a pack free of duplicates.
    auto candidates = [&](int rarity, bool onlyNew) {
        std::vector<const ShardEntry*> out;
        for (const auto& shard : all)
            if (shard.Rarity == rarity && !selected.contains(shard.Id) && (!onlyNew || isUncollected(shard.Id)))
                out.push_back(&shard);
        return out;
    };
    bool exhausted = false;
    auto pick = [&](int rarity, bool guaranteeNew) {
        // Asking for a new shard is a preference: when the rarity has none left, the pick falls
        // back to any shard of it that this pack has not taken.
        auto from = guaranteeNew ? candidates(rarity, true) : std::vector<const ShardEntry*>{};
        if (from.empty()) from = candidates(rarity, false);
        if (from.empty()) {
            // The definitions rule this out; the pack ends here rather than pick from nothing.
            Engine::Log::Error("[CardPackOpener] no shard of rarity " + std::to_string(rarity) +
                               " is left to pick; the pack ends with " + std::to_string(rewarded.size()) + " shards");
            exhausted = true;
            return;
        }
        // Range is used with an exclusive upper bound: for 3 candidates the index is 0, 1 or 2.
        // The list is not empty here, since the branch above returned.
        const ShardEntry& chosen = *from[static_cast<std::size_t>(random_->Range(0, static_cast<int>(from.size())))];
        selected.insert(chosen.Id);
        rewarded.push_back(chosen);
        // Judged before the id enters newlyCollected, because afterwards the shard would no longer
        // count as uncollected.
        const bool isNew = isUncollected(chosen.Id);
        pity_->RecordShardGranted(rarity, isNew);
        if (isNew) newlyCollected.insert(chosen.Id);
    };
    // Evaluated anew for each pick. RecordShardGranted has run for the earlier picks by then, so a
    // pack's own shards can influence whether pity applies to its later ones.
    auto forced = [&](int rarity) { return pity_->IsPityTriggered(rarity) && !candidates(rarity, true).empty(); };
    const int size = packData.Size;
    if (packData.GuaranteedNew) {
        // Example with guaranteed rarity 4 and size 5: if g is 3, the pack takes a new shard of
        // rarity 3, then one of rarity 4, then three weighted draws. If g is 4, the first pick
        // meets both guarantees and four weighted draws follow. If g is -1, no new shard can be
        // promised and the pack starts with an ordinary pick of rarity 4.
        const int g = ComputeGuaranteedNewRarity(packData.GuaranteedRarity, pending);
        if (g >= 0) pick(g, true);
        if (!exhausted && g < packData.GuaranteedRarity && static_cast<int>(rewarded.size()) < size)
            pick(packData.GuaranteedRarity, false);
    } else if (size > 0) {
        pick(packData.GuaranteedRarity, forced(packData.GuaranteedRarity));
    }
    // Every round either adds a shard or sets exhausted, so the loop ends. An exception from the
    // weighted draw leaves this method and is handled in RollPack.
    while (!exhausted && static_cast<int>(rewarded.size()) < size) {
        const auto& card = Data::RandomUtil::GetRandomItem(
            packData.PossibleCards, [](const Data::CardPackData::PossibleCard& c) { return c.Weight; }, *random_);
        pick(card.Rarity, forced(card.Rarity));
    }
    return rewarded;
}

// ---- Completions -------------------------------------------------------------------------------

void CardPackOpener::SettlePaidRows() {
    const Data::CollectionData* collection = resolver_ ? resolver_->Current() : nullptr;
    if (!ledger_ || !collection) return;
    const auto& state = record_->Data();
    std::optional<int> level;
    // The level stays unset for a collection without a prestige entry. It is part of the claim
    // key, so a row from another prestige round is not matched.
    if (auto it = state.PrestigeLevels.find(collection->Name()); it != state.PrestigeLevels.end()) level = it->second;
    std::vector<std::optional<std::string>> keys;
    if (state.CollectedSetRewards)
        for (const auto& name : *state.CollectedSetRewards)
            if (collection->FindSet(name))
                keys.push_back(Rewards::RewardClaimKeys::CollectionSet(collection->Name(), name, level));
    if (state.CollectedCollectionRewards && state.CollectedCollectionRewards->contains(collection->Name()))
        keys.push_back(Rewards::RewardClaimKeys::CollectionComplete(collection->Name(), level));
    for (const auto& key : keys) {
        const auto row = key ? ledger_->FindClaimRow(*key) : std::nullopt;
        // A mark without a row, or with a row that is no longer pending, needs nothing, which
        // makes it harmless to run this at every start.
        if (!row || !ledger_->IsPending(*row)) continue;
        // The mark is written after every reward of the row was paid: the row owes nothing.
        Engine::Log::Info("[CardPackOpener] " + *key + " was paid before a stop; its row is delivered");
        ledger_->MarkDelivered(*row);
    }
}

void CardPackOpener::PostGrantShards(const std::vector<Data::RewardData>&) { CheckCompletions(); }

// Without a text provider the key itself is shown as the title.
std::string CardPackOpener::Text(const char* key) const { return texts_ ? texts_->GetLocalString(key) : key; }

std::pair<std::string, std::string> CardPackOpener::EventIds() const {
    const std::string instance = record_->Data().ActiveEventInstance.value_or("");
    return {Ui::IEventSchedule::GetEventPrefix(instance), instance};
}

std::vector<std::string> CardPackOpener::CompletedUnclaimedSets() const {
    std::vector<std::string> out;
    const Data::CollectionData* collection = resolver_ ? resolver_->Current() : nullptr;
    if (!collection) return out;
    const auto& state = record_->Data();
    for (const auto& set : collection->CollectionSets) {
        // A set without shards has to be skipped here: the loop below would find nothing missing
        // and report it as complete.
        if (!set || set->Shards.empty()) continue;
        if (state.CollectedSetRewards && state.CollectedSetRewards->contains(set->Name())) continue;
        bool complete = true;
        // Stops at the first shard the player lacks.
        for (std::size_t k = 0; k < set->Shards.size() && complete; ++k)
            complete = state.CollectedShards.contains(Data::CollectionData::ShardId(*set, k));
        if (complete) out.push_back(set->Name());
    }
    return out;
}

void CardPackOpener::CheckCompletions() {
    if (!resolver_ || !views_ || !scheduler_) return;
    if (checking_) {
        // Several requests during one run collapse into a single further pass, since this is a
        // flag and not a count.
        recheck_ = true;  // the running check looks again when it is done
        return;
    }
    // Set before the task is started, so a request that arrives while Start is still running is
    // already treated as overlapping.
    checking_ = true;
    scheduler_->Start(RunCompletions(), Async::Lifetime(alive_), "CardPackOpener.CheckCompletions");
}

// Example with sets A and B due: A's popup is awaited, then a clear screen, then B's popup, the
// collection check and again a clear screen. A request made during any of these waits starts
// another pass, which reads the record afresh.
Async::Task<void> CardPackOpener::RunCompletions() {
    do {
        // Cleared before the record is read. Clearing it later could drop a request that came in
        // while a popup was being awaited.
        recheck_ = false;
        auto& state = record_->Data();
        if (!state.CollectedSetRewards) state.CollectedSetRewards.emplace();
        if (!resolver_->Current()) break;
        // This list is a snapshot of names; sets finished while its popups are showing are found
        // by the next pass.
        const auto completed = CompletedUnclaimedSets();
        bool unclaimed = false;
        for (std::size_t i = 0; i < completed.size(); ++i) {
            unclaimed = !(co_await ShowSetAndWait(completed[i]));
            if (unclaimed) break;  // it comes again at the next check, not at once
            // After the last set the collection is checked before the wait, so the final popup is
            // requested without first waiting for a clear screen.
            if (i + 1 == completed.size()) CheckCollectionRewardDue();
            if (viewDisplay_) {
                // The predicate captures its own copy of the display handle, so it does not reach
                // through this while the coroutine is suspended.
                auto display = viewDisplay_;
                auto nothingShown = [display] { return display->NothingDisplayed(); };
                co_await scheduler_->WaitUntil(nothingShown);
            }
        }
        if (unclaimed) break;
        // Covers a pass with no set due, such as a collection whose sets were all claimed earlier
        // but whose own reward was not. Otherwise the loop has already made this check after its
        // last set.
        if (completed.empty()) CheckCollectionRewardDue();
    } while (recheck_);
    // Both breaks above lead here too, so the next request can start a new run.
    checking_ = false;
}

// The name is taken by value because the coroutine still needs it after being suspended. The
// result depends on the saved mark alone: a popup that closes after claiming still counts as
// claimed.
Async::Task<bool> CardPackOpener::ShowSetAndWait(std::string setName) {
    const Data::CollectionData* collection = resolver_->Current();
    if (!collection) co_return false;
    auto data = std::make_shared<Rewards::CollectionRewardView::CollectionRewardsData>();
    data->Title = Text(SetTitleKey);
    data->CompletedSetId = setName;
    data->CompletedSet = collection->FindSet(setName);
    if (data->CompletedSet) data->Rewards = data->CompletedSet->SetCompletionRewards;
    data->DialogPlayer = dialogs_ && dialogs_->Find ? dialogs_->Find() : nullptr;
    data->CollectionState = record_;
    data->CollectionId = collection->Name();
    std::tie(data->EventId, data->EventInstanceId) = EventIds();
    // Shared between the popup's callback and the waiting predicate, so neither depends on how
    // long the other lives.
    auto closed = std::make_shared<bool>(false);
    data->OnClose = [closed] { *closed = true; };
    views_->Invoke(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Rewards::CollectionRewardView>(),
                                                  .Data = data,
                                                  .OverlayClickClosesView = false,
                                                  .Priority = RewardPopupPriority});
    // The predicate holds the record itself and looks the marks up on each poll, because the mark
    // appears only while the wait is going on. It ends on the mark or on the close, so a popup
    // dismissed without a claim cannot hold up the run.
    auto record = record_;
    auto settled = [record, closed, setName] {
        const auto& marks = record->Data().CollectedSetRewards;
        return *closed || (marks && marks->contains(setName));
    };
    co_await scheduler_->WaitUntil(settled);
    const auto& marks = record_->Data().CollectedSetRewards;
    if (!marks || !marks->contains(setName)) {
        Engine::Log::Warning("[CardPackOpener] the popup of set " + setName + " closed unclaimed");
        co_return false;
    }
    // The mark was written by the popup; saving at once, ahead of the analytics call, keeps a stop
    // from losing it and bringing the same set up again.
    record_->ForceSave();
    if (analytics_) analytics_->SetCompleted(setName);
    co_return true;
}

void CardPackOpener::CheckCollectionRewardDue() {
    auto& state = record_->Data();
    // The optional is filled first so that it can be dereferenced below even on a record that
    // never held such marks.
    if (!state.CollectedCollectionRewards) state.CollectedCollectionRewards.emplace();
    const Data::CollectionData* collection = resolver_ ? resolver_->Current() : nullptr;
    if (collection && !state.CollectedCollectionRewards->contains(collection->Name())) CheckForCompletedCollection();
}

// True says that the collection is complete with its reward not yet collected. It does not promise
// a popup, as GrantCollectionAwards may decline to open one.
bool CardPackOpener::CheckForCompletedCollection() {
    auto& state = record_->Data();
    if (!state.CollectedCollectionRewards) state.CollectedCollectionRewards.emplace();
    const Data::CollectionData* collection = resolver_ ? resolver_->Current() : nullptr;
    if (!collection) return false;
    const auto& ids = collection->RefreshSetIds();
    std::vector<std::string> claimed;
    if (state.CollectedSetRewards)
        for (const auto& name : *state.CollectedSetRewards)
            if (ids.contains(name)) claimed.push_back(name);
    const bool collected = state.CollectedCollectionRewards->contains(collection->Name());
    auto join = [](const auto& names) {
        std::string out;
        for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
        return out;
    };
    Engine::Log::Info("[CollectionComplete] " + collection->Name() + ": " + std::to_string(claimed.size()) + "/" +
                      std::to_string(collection->CollectionSets.size()) + " sets claimed, reward collected: " +
                      (collected ? "true" : "false") + "\n  set ids: " + join(ids) + "\n  claimed: " + join(claimed));
    // Example: with 12 sets and 11 claimed, 11 < 12 ends the check here. With 12 claimed it goes
    // on, unless the collection's own reward is already marked.
    if (claimed.size() < collection->CollectionSets.size() || collected) return false;
    if (!state.CompletedCollections) state.CompletedCollections.emplace();
    // This notes completion only. The reward's mark is a separate list that is not written here,
    // so the popup stays due until that mark appears.
    state.CompletedCollections->insert(collection->Name());
    GrantCollectionAwards();
    return true;
}

void CardPackOpener::GrantCollectionAwards() {
    const Data::CollectionData* collection = resolver_ ? resolver_->Current() : nullptr;
    // Unlike the set popups, this one is not awaited. The flag is what stops a later check from
    // opening a second one while the first is still up and its reward unmarked.
    if (!collection || !views_ || finalShowing_) return;
    Engine::Log::Info("[CollectionComplete] " + collection->Name() + " complete, queueing CollectionFinalRewardView");
    auto data = std::make_shared<Rewards::CollectionRewardView::CollectionRewardsData>();
    data->Title = Text(FinalTitleKey);
    data->Rewards = collection->CompletionRewards;
    data->DialogPlayer = dialogs_ && dialogs_->Find ? dialogs_->Find() : nullptr;
    data->CollectionState = record_;
    data->ShowcaseImage = collection->EndIcon;
    // The final popup has no single set to name, so the collection's name fills the set field as
    // well.
    data->CompletedSetId = collection->Name();
    data->CollectionId = collection->Name();
    std::tie(data->EventId, data->EventInstanceId) = EventIds();
    // The popup may close after the opener is destroyed, so the flag is touched only while alive_
    // still exists.
    data->OnClose = [this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) finalShowing_ = false;
    };
    // Raised before the popup is requested: if the popup closed during Invoke, raising it
    // afterwards would undo the reset in OnClose and block every later final popup.
    finalShowing_ = true;
    views_->Invoke(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Rewards::CollectionFinalRewardView>(),
                                                  .Data = data,
                                                  .OverlayClickClosesView = false,
                                                  .Priority = RewardPopupPriority});
}

}  // namespace Pebblefen::Collections
