#pragma once
// The collections as far as the reward popups need them, standing in for the collections
// feature: it opens card packs into shards of the current collection (ICardPacks), answers which
// shards are still missing, and watches the collection record. When a set becomes complete and
// its reward is not marked collected, the set's popup ("CollectionRewardView") is queued; once
// every set is marked, the collection's final popup ("CollectionFinalRewardView"). The check runs
// too when the island is visible after a load, so a popup that a stop cut short comes again.
//
// A pack rolls `Size` shards: the first of at least the guaranteed rarity (one the player lacks
// when the pack guarantees a new card and such a shard exists), the others by the pack's rarity
// weights. A shard is new when the player held none before it (a second copy in the same pack
// is a duplicate).
//
// It stands in for the collections (ICardPacks, IShards) in this one file, bound by the rewards'
// user-interface install; the collections' issue binds their own service and deletes this file.
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <algorithm>
#include <exception>
#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "data/TileConfigData.h"
#include "data/records/CollectionState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Subscription.h"
#include "rewards/CollectionCatalog.h"
#include "rewards/CollectionFinalRewardView.h"
#include "rewards/CollectionRewardView.h"
#include "rewards/ICardPacks.h"
#include "rewards/ICloudsCleared.h"
#include "rewards/IShards.h"
#include "rewards/IStoryDialogs.h"
#include "rewards/RewardGranters.h"
#include "rewards/ShowRewardViewCommand.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class IRandomSource;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class IDataLoader;
class CollectionState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core

namespace Pebblefen::Rewards {

class ICloudsCleared;
struct StoryDialogsLookup;
class ShowRewardViewCommand;

class CollectionsStandIn final : public ICardPacks, public Di::IInitializable {
public:
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Interfaces = Di::Interfaces<ICardPacks>;
    using ShardEntry = IShards::ShardEntry;
    using Deps = Di::Deps<CollectionCatalog, CollectionRecord, Data::IDataLoader, Di::Optional<Engine::IRandomSource>,
                          Di::SignalBus, ShowRewardViewCommand, StoryDialogsLookup, Core::ILocalizedTextProvider,
                          Di::Optional<ICloudsCleared>>;

    static constexpr const char* SetTitleKey = "COLLECTION_SET_COMPLETE_TITLE";
    static constexpr const char* FinalTitleKey = "COLLECTION_COMPLETE_TITLE";

    CollectionsStandIn(std::shared_ptr<CollectionCatalog> catalog, std::shared_ptr<CollectionRecord> record,
                       std::shared_ptr<Data::IDataLoader> data, Di::Optional<Engine::IRandomSource> random,
                       std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<ShowRewardViewCommand> views = {},
                       std::shared_ptr<StoryDialogsLookup> dialogs = {},
                       std::shared_ptr<Core::ILocalizedTextProvider> texts = {},
                       Di::Optional<ICloudsCleared> clouds = {});

    void Initialize() override;

    Opened OpenPack(Data::TileType type, int level, int seed) override;
    // Shards of the current collection with a rarity in [minRarity, maxRarity] the player lacks.
    std::vector<const CollectionShard*> UncollectedShards(int minRarity, int maxRarity) const;
    int GetUncollectedShardsRange(int minRarity, int maxRarity) const {
        return static_cast<int>(UncollectedShards(minRarity, maxRarity).size());
    }
    // After each card the ledger's shard granter collects.
    Di::Subscription OnShardsChanged(std::function<void()> handler);
    std::vector<ShardEntry> AllShards() const;
    bool IsCollected(const std::string& shardId) const { return Holds(shardId); }
    std::vector<ShardEntry> GetUncollectedShards(int rarity) const;
    int GetSetProgress(const std::string& setId) const;
    bool IsSetComplete(const CollectionSet& set) const;
    // Queues the popups now due (each at most once until it closes).
    void CheckCompletions();

    const CollectionCatalog& Catalog() const { return *catalog_; }

private:
    bool Holds(const std::string& shardId) const;
    void ShowSet(const CollectionDefinition& collection, const CollectionSet& set);
    void ShowFinal(const CollectionDefinition& collection);
    std::string Text(const char* key) const;
    // The running collection event: its instance id and the part before "__".
    std::pair<std::string, std::string> EventIds(const CollectionDefinition& collection) const;

    std::shared_ptr<CollectionCatalog> catalog_;
    std::shared_ptr<CollectionRecord> record_;
    std::shared_ptr<Data::IDataLoader> data_;
    Di::Optional<Engine::IRandomSource> random_;
    std::mt19937 fallback_{20};  // without a random source (tools, tests)
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<ShowRewardViewCommand> views_;
    std::shared_ptr<StoryDialogsLookup> dialogs_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::set<std::string> showing_;  // ids of the popups queued and not closed yet
    Di::Optional<ICloudsCleared> clouds_;
    Di::Subscription collected_, cleared_;
};

inline CollectionsStandIn::CollectionsStandIn(
    std::shared_ptr<CollectionCatalog> catalog, std::shared_ptr<CollectionRecord> record,
    std::shared_ptr<Data::IDataLoader> data, Di::Optional<Engine::IRandomSource> random,
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<ShowRewardViewCommand> views,
    std::shared_ptr<StoryDialogsLookup> dialogs, std::shared_ptr<Core::ILocalizedTextProvider> texts,
    Di::Optional<ICloudsCleared> clouds)
    : catalog_(std::move(catalog)),
      record_(std::move(record)),
      data_(std::move(data)),
      random_(std::move(random)),
      signals_(std::move(signals)),
      views_(std::move(views)),
      dialogs_(std::move(dialogs)),
      texts_(std::move(texts)),
      clouds_(std::move(clouds)) {}

inline void CollectionsStandIn::Initialize() {
    collected_ = signals_->Subscribe<ShardRewardGranter::ShardCollectedSignal>(
        [this](const ShardRewardGranter::ShardCollectedSignal&) { CheckCompletions(); });
    // A popup a stop cut short comes again once the island shows.
    if (!clouds_) return CheckCompletions();
    cleared_ = clouds_->OnCloudsCleared([this] { CheckCompletions(); });
}

inline Di::Subscription CollectionsStandIn::OnShardsChanged(std::function<void()> handler) {
    return signals_->Subscribe<ShardRewardGranter::ShardCollectedSignal>(
        [handler = std::move(handler)](const ShardRewardGranter::ShardCollectedSignal&) { handler(); });
}

inline std::string CollectionsStandIn::Text(const char* key) const {
    return texts_ ? texts_->GetLocalString(key) : key;
}

inline bool CollectionsStandIn::Holds(const std::string& shardId) const {
    const auto& held = record_->Data().CollectedShards;
    auto it = held.find(shardId);
    return it != held.end() && it->second > 0;
}

inline std::vector<IShards::ShardEntry> CollectionsStandIn::AllShards() const {
    std::vector<ShardEntry> out;
    if (const CollectionDefinition* collection = catalog_->Current())
        for (const auto& set : collection->Sets)
            for (const auto& shard : set.Shards) out.push_back({shard.Id, shard.Rarity});
    return out;
}

inline std::vector<IShards::ShardEntry> CollectionsStandIn::GetUncollectedShards(int rarity) const {
    std::vector<ShardEntry> out;
    for (const CollectionShard* shard : UncollectedShards(rarity, rarity)) out.push_back({shard->Id, shard->Rarity});
    return out;
}

inline int CollectionsStandIn::GetSetProgress(const std::string& setId) const {
    int held = 0;
    for (const auto& [id, count] : record_->Data().CollectedShards)
        if (count > 0 && Data::CollectionState::GetSetId(id) == setId) ++held;
    return held;
}

inline bool CollectionsStandIn::IsSetComplete(const CollectionSet& set) const {
    return !set.Shards.empty() &&
           std::all_of(set.Shards.begin(), set.Shards.end(), [this](const auto& s) { return Holds(s.Id); });
}

inline std::vector<const CollectionShard*> CollectionsStandIn::UncollectedShards(int minRarity, int maxRarity) const {
    std::vector<const CollectionShard*> out;
    const CollectionDefinition* collection = catalog_->Current();
    if (!collection) return out;
    for (const auto& set : collection->Sets)
        for (const auto& shard : set.Shards)
            if (shard.Rarity >= minRarity && shard.Rarity <= maxRarity && !Holds(shard.Id)) out.push_back(&shard);
    return out;
}

inline ICardPacks::Opened CollectionsStandIn::OpenPack(Data::TileType type, int level, int /*seed*/) {
    Opened opened;
    const CollectionDefinition* collection = catalog_->Current();
    if (!collection) {
        Engine::Log::Error("[Collections] no current collection: the pack opens empty");
        return opened;
    }
    const Data::CardPackData* pack = nullptr;
    try {
        pack = &data_->CardPackConfig().GetPackData(type, level);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "[Collections] card pack " + ToString(type));
        return opened;
    }
    std::vector<const CollectionShard*> all;
    for (const auto& set : collection->Sets)
        for (const auto& shard : set.Shards) all.push_back(&shard);
    if (all.empty()) return opened;
    auto below = [this](int n) {
        return random_ ? random_->Range(0, n) : std::uniform_int_distribution<int>(0, n - 1)(fallback_);
    };
    auto pickAmong = [&below](const std::vector<const CollectionShard*>& from) {
        return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
    };
    auto ofRarity = [&all](int minRarity, int maxRarity) {
        std::vector<const CollectionShard*> out;
        for (const auto* shard : all)
            if (shard->Rarity >= minRarity && shard->Rarity <= maxRarity) out.push_back(shard);
        return out;
    };
    int totalWeight = 0;
    for (const auto& card : pack->PossibleCards) totalWeight += std::max(0, card.Weight);
    std::set<std::string> seen;
    for (int k = 0; k < pack->Size; ++k) {
        const CollectionShard* chosen = nullptr;
        if (k == 0) {
            // The guaranteed card: a missing one when the pack promises it and one exists.
            const auto missing = UncollectedShards(pack->GuaranteedRarity, 99);
            const auto guaranteed = ofRarity(pack->GuaranteedRarity, 99);
            if (pack->GuaranteedNew && !missing.empty())
                chosen = pickAmong(missing);
            else if (!guaranteed.empty())
                chosen = pickAmong(guaranteed);
        }
        if (!chosen && totalWeight > 0) {
            int roll = below(totalWeight);
            int rarity = pack->PossibleCards.front().Rarity;
            for (const auto& card : pack->PossibleCards) {
                if (roll < card.Weight) {
                    rarity = card.Rarity;
                    break;
                }
                roll -= std::max(0, card.Weight);
            }
            const auto candidates = ofRarity(rarity, rarity);
            if (!candidates.empty()) chosen = pickAmong(candidates);
        }
        if (!chosen) chosen = pickAmong(all);
        if (!Holds(chosen->Id) && seen.insert(chosen->Id).second)
            opened.NewIndexes.push_back(static_cast<int>(opened.Rewards.size()));
        seen.insert(chosen->Id);
        opened.Rewards.push_back(CollectionDefinition::ShardReward(*chosen));
    }
    return opened;
}

inline std::pair<std::string, std::string> CollectionsStandIn::EventIds(const CollectionDefinition& collection) const {
    const auto& active = record_->Data().ActiveEventInstance;
    const std::string instance = active ? *active : collection.Id + "__1";
    return {instance, instance.substr(0, instance.find("__"))};
}

inline void CollectionsStandIn::CheckCompletions() {
    const CollectionDefinition* collection = catalog_->Current();
    if (!collection || !views_) return;
    const auto& state = record_->Data();
    bool allMarked = true;
    for (const auto& set : collection->Sets) {
        const bool marked = state.CollectedSetRewards && state.CollectedSetRewards->contains(set.Name);
        if (!marked) allMarked = false;
        if (!marked && IsSetComplete(set) && !showing_.contains(set.Name)) ShowSet(*collection, set);
    }
    const bool finalMarked =
        state.CollectedCollectionRewards && state.CollectedCollectionRewards->contains(collection->Id);
    if (allMarked && !finalMarked && !showing_.contains(collection->Id)) ShowFinal(*collection);
}

inline void CollectionsStandIn::ShowSet(const CollectionDefinition& collection, const CollectionSet& set) {
    auto data = std::make_shared<CollectionRewardView::CollectionRewardsData>();
    data->Title = Text(SetTitleKey);
    data->Rewards = set.SetCompletionRewards;
    data->CompletedSetId = set.Name;
    data->DialogPlayer = dialogs_ && dialogs_->Find ? dialogs_->Find() : nullptr;
    data->CollectionState = record_;
    data->CompletedSet = &set;
    data->CollectionId = collection.Id;
    std::tie(data->EventInstanceId, data->EventId) = EventIds(collection);
    const std::string id = set.Name;
    data->OnClose = [this, id] {
        showing_.erase(id);
        CheckCompletions();
    };
    showing_.insert(id);
    views_->Invoke(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<CollectionRewardView>(),
                                                  .Data = data,
                                                  .OverlayClickClosesView = false,
                                                  .Priority = 100});
}

inline void CollectionsStandIn::ShowFinal(const CollectionDefinition& collection) {
    auto data = std::make_shared<CollectionRewardView::CollectionRewardsData>();
    data->Title = Text(FinalTitleKey);
    data->Rewards = collection.CompletionRewards;
    data->CompletedSetId = collection.Id;
    data->CollectionState = record_;
    data->ShowcaseImage = collection.EndIcon;
    data->CollectionId = collection.Id;
    std::tie(data->EventInstanceId, data->EventId) = EventIds(collection);
    const std::string id = collection.Id;
    data->OnClose = [this, id] { showing_.erase(id); };
    showing_.insert(id);
    views_->Invoke(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<CollectionFinalRewardView>(),
                                                  .Data = data,
                                                  .OverlayClickClosesView = false,
                                                  .Priority = 100});
}

}  // namespace Pebblefen::Rewards
