#pragma once
// Opens card packs into shards of the current collection. A pack of `Size` shards first takes its
// guarantee: with GuaranteedNew, a shard the player lacks at the highest rarity at or below the
// guaranteed one that still has one (then, when that was below, one of the guaranteed rarity, new
// or not); without, one of the guaranteed rarity. The rest are drawn by the pack's rarity weights.
// A pick of a rarity whose pity count reached its threshold is drawn among the new shards of it
// when there are any. A pack never holds a shard twice; a shard is new when the player holds
// none, it is not already on the ledger row being filled, and the pack has not picked it as new.
//
// GrantShards opens the head of the reward queue as one ledger row under the queue item's claim
// key (without a season: 20 energy); OpenOnto rolls several packs onto the card-pack popup's
// pending row in one ledger save, or nothing. Each rolled pack and the shards a grant added are
// counted toward the achievements' statistics (Rewards::ICollectionStats).
//
// Once shards have landed (the pack's popup closed), when the collection list opens
// (CheckRewardsSignal) and once the island shows after a load (so a popup a stop cut short comes
// again), the opener checks the completions: each finished set whose reward is not marked
// collected gets its popup ("CollectionRewardView"), one after the other, each once it is claimed
// and the screen is clear; when every set is claimed, the collection's final popup
// ("CollectionFinalRewardView"). The popups pay under the collection claim keys (with the
// prestige round) and write the marks; the check only opens them. Checks never overlap: one asked
// for while another runs follows it.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/MergeGridData.h"
#include "data/RewardData.h"
#include "data/records/CollectionState.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "rewards/ICardPacks.h"
#include "rewards/IShards.h"

namespace Async {
class Scheduler;
}  // namespace Async
namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class IRandomSource;
}  // namespace Engine
namespace Pebblefen::Data {
class IDataLoader;
struct CardPackData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Framework::Ui {
class IViewDisplayManager;
}  // namespace Pebblefen::Framework::Ui
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Rewards {
class RewardLedger;
class ICloudsCleared;
class ICollectionResolver;
class ICollectionStats;
class ShowRewardViewCommand;
struct StoryDialogsLookup;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Collections {

class CollectionsAnalytics;
class PityTracker;

class CardPackOpener final : public Rewards::ICardPacks, public Di::IInitializable {
public:
    using Interfaces = Di::Interfaces<Rewards::ICardPacks, Di::IInitializable>;
    using ShardEntry = Rewards::IShards::ShardEntry;
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Deps = Di::Deps<Rewards::IShards, PityTracker, CollectionRecord, Data::IDataLoader, Engine::IRandomSource,
                          Di::Optional<Rewards::RewardLedger>, Di::Optional<Di::SignalBus>,
                          Di::Optional<Rewards::ICollectionResolver>, Di::Optional<Rewards::ShowRewardViewCommand>,
                          Di::Optional<Async::Scheduler>, Di::Optional<Framework::Ui::IViewDisplayManager>,
                          Di::Optional<Rewards::StoryDialogsLookup>, Di::Optional<CollectionsAnalytics>,
                          Di::Optional<Rewards::ICloudsCleared>, Di::Optional<Core::ILocalizedTextProvider>,
                          Di::Optional<Rewards::ICollectionStats>>;

    static constexpr const char* OpenPackReason = "OpenPack";
    static constexpr const char* NoCollectionReason = "OpenPackNoCollection";
    static constexpr const char* FragmentsTitleKey = "FRAGMENTS_FOUND_TITLE";
    static constexpr const char* NoCollectionTitleKey = "REWARDS_FOUND_TITLE";
    static constexpr const char* SetTitleKey = "COLLECTION_SET_COMPLETE_TITLE";
    static constexpr const char* FinalTitleKey = "COLLECTION_COMPLETE_TITLE";
    static constexpr int RewardPopupPriority = 100;

    // Asks for a completion check (the collection list fires it before it opens).
    struct CheckRewardsSignal {};

    CardPackOpener(std::shared_ptr<Rewards::IShards> shards, std::shared_ptr<PityTracker> pity,
                   std::shared_ptr<CollectionRecord> record, std::shared_ptr<Data::IDataLoader> data,
                   std::shared_ptr<Engine::IRandomSource> random, Di::Optional<Rewards::RewardLedger> ledger = {},
                   Di::Optional<Di::SignalBus> signals = {}, Di::Optional<Rewards::ICollectionResolver> resolver = {},
                   Di::Optional<Rewards::ShowRewardViewCommand> views = {},
                   Di::Optional<Async::Scheduler> scheduler = {},
                   Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplay = {},
                   Di::Optional<Rewards::StoryDialogsLookup> dialogs = {},
                   Di::Optional<CollectionsAnalytics> analytics = {}, Di::Optional<Rewards::ICloudsCleared> clouds = {},
                   Di::Optional<Core::ILocalizedTextProvider> texts = {},
                   Di::Optional<Rewards::ICollectionStats> stats = {});
    ~CardPackOpener() override;
    CardPackOpener(const CardPackOpener&) = delete;
    CardPackOpener& operator=(const CardPackOpener&) = delete;

    // Hears CheckRewardsSignal; checks once the island shows after each load.
    void Initialize() override;

    // A season runs: the record names an active instance.
    bool SeasonRunning() const;
    // Opens one queued pack onto a ledger row of its own; a claim the ledger holds opens nothing.
    bool GrantShards(const Data::RewardQueueItem& item) override;
    // Rolls the packs onto the pending row; false (out lists empty) when no season runs, the row
    // is not pending or the ledger refuses the extension.
    bool OpenOnto(const std::string& ledgerRowId, const std::vector<Data::RewardQueueItem>& packs,
                  const std::vector<Data::RewardData>* shownRewards, std::vector<Data::RewardData>& added,
                  std::vector<int>& addedNewIndexes) override;
    // Rolls one pack, appending its shard rewards and the positions of the new ones. A pack
    // without a definition adds nothing and returns false.
    bool RollPack(const Data::RewardQueueItem& pack, std::set<std::string>& pending,
                  std::vector<Data::RewardData>& rewards, std::vector<int>& newIndexes);
    std::vector<ShardEntry> SelectShards(const Data::CardPackData& packData, const std::set<std::string>& pending);
    // The rarity of the guaranteed new shard, -1 when none is left at or below `rarity`.
    int ComputeGuaranteedNewRarity(int rarity, const std::set<std::string>& pending) const;

    // After a pack's popup closed: the completion check (the rewards are not read).
    void PostGrantShards(const std::vector<Data::RewardData>& rewards);
    void CheckRewards(const CheckRewardsSignal&) { CheckCompletions(); }
    // Shows the due set popups one by one, then checks the collection's (fire-and-forget).
    void CheckCompletions();
    // The finished sets of the current collection whose reward is not marked, in list order.
    std::vector<std::string> CompletedUnclaimedSets() const;
    // The collection's popup, when every set is claimed and its own reward is not.
    void CheckCollectionRewardDue();
    bool CheckForCompletedCollection();
    void GrantCollectionAwards();
    bool IsChecking() const { return checking_; }

private:
    bool Collected(const std::string& id) const;
    Async::Task<void> RunCompletions();
    // Delivers the ledger rows of set and collection rewards whose mark was saved (the popup
    // pays every reward, then marks, then delivers; a stop between leaves the row pending).
    void SettlePaidRows();
    // False when the popup closed without the set's mark.
    Async::Task<bool> ShowSetAndWait(std::string setName);
    std::string Text(const char* key) const;
    // The event prefix and instance of the running season (empty between seasons).
    std::pair<std::string, std::string> EventIds() const;

    std::shared_ptr<Rewards::IShards> shards_;
    std::shared_ptr<PityTracker> pity_;
    std::shared_ptr<CollectionRecord> record_;
    std::shared_ptr<Data::IDataLoader> data_;
    std::shared_ptr<Engine::IRandomSource> random_;
    Di::Optional<Rewards::RewardLedger> ledger_;
    Di::Optional<Di::SignalBus> signals_;
    Di::Optional<Rewards::ICollectionResolver> resolver_;
    Di::Optional<Rewards::ShowRewardViewCommand> views_;
    Di::Optional<Async::Scheduler> scheduler_;
    Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplay_;
    Di::Optional<Rewards::StoryDialogsLookup> dialogs_;
    Di::Optional<CollectionsAnalytics> analytics_;
    Di::Optional<Rewards::ICloudsCleared> clouds_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Rewards::ICollectionStats> stats_;  // the achievements' statistics
    bool checking_ = false, recheck_ = false;
    bool finalShowing_ = false;
    Di::Subscription checkRewards_, shardCollected_, cleared_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Collections
