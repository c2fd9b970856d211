#include "collections/CardPackOpener.h"

#include <exception>

#include "collections/PityTracker.h"
#include "data/DataLoader.h"
#include "data/RandomUtil.h"
#include "data/TileConfigData.h"
#include "framework/core/Guid.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSet.h"

namespace Pebblefen::Collections {

namespace {
std::string ClaimKey(const Data::RewardQueueItem& item) {
    return *Rewards::RewardClaimKeys::QueueItem(item.Id.empty() ? Framework::Core::Guid::NewGuid().ToString()
                                                                : item.Id);
}
Data::RewardData ShardReward(const Rewards::IShards::ShardEntry& shard) {
    Data::RewardData reward;
    reward.Type = Data::RewardType::CollectionShard;
    reward.Value = shard.Id;
    reward.Level = shard.Rarity;
    return reward;
}
}  // namespace

CardPackOpener::CardPackOpener(std::shared_ptr<Rewards::IShards> shards, std::shared_ptr<PityTracker> pity,
                               std::shared_ptr<CollectionRecord> record, std::shared_ptr<Data::IDataLoader> data,
                               std::shared_ptr<Engine::IRandomSource> random,
                               Di::Optional<Rewards::RewardLedger> ledger, Di::Optional<Di::SignalBus> signals)
    : shards_(std::move(shards)),
      pity_(std::move(pity)),
      record_(std::move(record)),
      data_(std::move(data)),
      random_(std::move(random)),
      ledger_(std::move(ledger)),
      signals_(std::move(signals)) {}

bool CardPackOpener::SeasonRunning() const {
    const auto& active = record_->Data().ActiveEventInstance;
    return active && !active->empty();
}

bool CardPackOpener::Collected(const std::string& id) const { return record_->Data().CollectedShards.contains(id); }

void CardPackOpener::GrantShards(const Data::RewardQueueItem& item) {
    if (!ledger_) return;
    const std::string key = ClaimKey(item);
    if (ledger_->HasClaim(key)) {
        Engine::Log::Info("[CardPackOpener] " + Data::ToString(item.Type) + std::to_string(item.Level) + " (" + key +
                          ") already claimed; not opened again");
        return;
    }
    Rewards::RewardSet set;
    set.ContainerTileType = item.Type;
    set.ContainerTileLevel = item.Level;
    if (!SeasonRunning()) {
        Data::RewardData energy;
        energy.Type = Data::RewardType::Currency;
        energy.Currency = Data::CurrencyType::Energy;
        energy.Value = "20";
        set.Rewards = {energy};
        set.TitleKey = NoCollectionTitleKey;
        set.Reason = NoCollectionReason;
        ledger_->Grant(set, {key});
        return;
    }
    std::set<std::string> pending;
    std::vector<int> newIndexes;
    // A pack without a definition grants nothing and stays queued.
    if (!RollPack(item, pending, set.Rewards, newIndexes)) return;
    set.NewIndexes = std::move(newIndexes);
    set.HasNewIndexes = true;
    set.TitleKey = FragmentsTitleKey;
    set.Reason = OpenPackReason;
    const int amount = static_cast<int>(set.Rewards.size());
    ledger_->Grant(set, {key}, {}, Rewards::RewardLedger::CrystalBallView);
    if (signals_) signals_->Fire(ShardsCollectedSignal{amount});
}

bool CardPackOpener::OpenOnto(const std::string& ledgerRowId, const std::vector<Data::RewardQueueItem>& packs,
                              const std::vector<Data::RewardData>* shownRewards, std::vector<Data::RewardData>& added,
                              std::vector<int>& addedNewIndexes) {
    added.clear();
    addedNewIndexes.clear();
    if (!SeasonRunning() || !ledger_ || !ledger_->IsPending(ledgerRowId)) return false;
    std::set<std::string> pending;
    if (shownRewards)
        for (const auto& reward : *shownRewards)
            if (reward.Type == Data::RewardType::CollectionShard) pending.insert(reward.Value);
    Rewards::RewardLedger::ClaimKeys keys;
    std::vector<Rewards::RewardSet::Pack> triples;
    for (const auto& pack : packs) {
        const std::size_t before = added.size();
        if (!RollPack(pack, pending, added, addedNewIndexes)) continue;  // stays queued
        keys.push_back(ClaimKey(pack));
        triples.push_back({pack.Type, pack.Level, static_cast<int>(added.size() - before)});
    }
    if (!keys.empty() && ledger_->Extend(ledgerRowId, added, addedNewIndexes, keys, triples)) {
        if (signals_) signals_->Fire(ShardsCollectedSignal{static_cast<int>(added.size())});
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
        packData = &data_->CardPackConfig().GetPackData(pack.Type, pack.Level);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "[CardPackOpener] " + Data::ToString(pack.Type) + std::to_string(pack.Level));
        return false;
    }
    if (signals_) signals_->Fire(CardPackOpenedSignal{packData->GuaranteedRarity});
    std::vector<ShardEntry> picked;
    try {
        picked = SelectShards(*packData, pending);
    } catch (const std::exception& e) {  // weights that sum to nothing
        Engine::Log::Exception(e, "[CardPackOpener] " + Data::ToString(pack.Type) + std::to_string(pack.Level));
        return false;
    }
    for (const auto& shard : picked) {
        if (!Collected(shard.Id) && !pending.contains(shard.Id)) newIndexes.push_back(static_cast<int>(rewards.size()));
        pending.insert(shard.Id);
        rewards.push_back(ShardReward(shard));
    }
    return true;
}

int CardPackOpener::ComputeGuaranteedNewRarity(int rarity, const std::set<std::string>& pending) const {
    int best = -1;
    for (const auto& shard : shards_->GetUncollectedShardsRange(0, rarity))
        if (!pending.contains(shard.Id) && shard.Rarity > best) best = shard.Rarity;
    return best;
}

std::vector<CardPackOpener::ShardEntry> CardPackOpener::SelectShards(const Data::CardPackData& packData,
                                                                     const std::set<std::string>& pending) {
    std::vector<ShardEntry> rewarded;
    std::set<std::string> selected, newlyCollected;
    const auto all = shards_->AllShards();
    auto isUncollected = [&](const std::string& id) {
        return !Collected(id) && !pending.contains(id) && !newlyCollected.contains(id);
    };
    auto candidates = [&](int rarity, bool onlyNew) {
        std::vector<const ShardEntry*> out;
        for (const auto& shard : all)
            if (shard.Rarity == rarity && !selected.contains(shard.Id) && (!onlyNew || isUncollected(shard.Id)))
                out.push_back(&shard);
        return out;
    };
    bool exhausted = false;
    auto pick = [&](int rarity, bool guaranteeNew) {
        auto from = guaranteeNew ? candidates(rarity, true) : std::vector<const ShardEntry*>{};
        if (from.empty()) from = candidates(rarity, false);
        if (from.empty()) {
            // The definitions rule this out; the pack ends here rather than pick from nothing.
            Engine::Log::Error("[CardPackOpener] no shard of rarity " + std::to_string(rarity) +
                               " is left to pick; the pack ends with " + std::to_string(rewarded.size()) + " shards");
            exhausted = true;
            return;
        }
        const ShardEntry& chosen = *from[static_cast<std::size_t>(random_->Range(0, static_cast<int>(from.size())))];
        selected.insert(chosen.Id);
        rewarded.push_back(chosen);
        const bool isNew = isUncollected(chosen.Id);
        pity_->RecordShardGranted(rarity, isNew);
        if (isNew) newlyCollected.insert(chosen.Id);
    };
    auto forced = [&](int rarity) { return pity_->IsPityTriggered(rarity) && !candidates(rarity, true).empty(); };
    const int size = packData.Size;
    if (packData.GuaranteedNew) {
        const int g = ComputeGuaranteedNewRarity(packData.GuaranteedRarity, pending);
        if (g >= 0) pick(g, true);
        if (!exhausted && g < packData.GuaranteedRarity && static_cast<int>(rewarded.size()) < size)
            pick(packData.GuaranteedRarity, false);
    } else if (size > 0) {
        pick(packData.GuaranteedRarity, forced(packData.GuaranteedRarity));
    }
    while (!exhausted && static_cast<int>(rewarded.size()) < size) {
        const auto& card = Data::RandomUtil::GetRandomItem(
            packData.PossibleCards, [](const Data::CardPackData::PossibleCard& c) { return c.Weight; }, *random_);
        pick(card.Rarity, forced(card.Rarity));
    }
    return rewarded;
}

}  // namespace Pebblefen::Collections
