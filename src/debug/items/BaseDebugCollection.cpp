/*
 * Turns the current collection's shards into shard rewards, drops those the record already holds
 * and hands the rest to the grant function as one reward set. Both items build shard ids and
 * reward sets with the same helpers, so an id compared with the record is the very id that is
 * granted. The set item works in two steps, a menu of sets and then a tap, while the other grants
 * at once. Nothing here writes to the collection record itself.
 */
#include "debug/items/BaseDebugCollection.h"

#include <algorithm>
#include <numeric>

#include "data/CollectionData.h"
#include "data/records/CollectionState.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/RewardSet.h"

namespace Pebblefen::Debug {

namespace {

Data::RewardData ShardReward(const std::string& id, int rarity) {
    Data::RewardData reward;
    reward.Type = Data::RewardType::CollectionShard;
    reward.Value = id;
    reward.Level = rarity;
    return reward;
}

// The index counts from 0, so the third shard of a set named "Forest" is "Forest_2". The id
// depends on the shard's position: reordering a set's shards changes which ids count as owned.
std::string ShardId(const Data::CollectionSetData& set, std::size_t index) {
    return set.Name() + "_" + std::to_string(index);
}

Rewards::RewardSet ShardSet(const Data::CollectionData& collection, std::vector<Data::RewardData> rewards,
                            std::string reason, std::string title) {
    Rewards::RewardSet out;
    // Sized while the rewards are still here, as they are moved away below. Three rewards give the
    // indexes 0, 1, 2, which marks each of them as new.
    out.NewIndexes.resize(rewards.size());
    std::iota(out.NewIndexes.begin(), out.NewIndexes.end(), 0);
    out.HasNewIndexes = true;
    out.Rewards = std::move(rewards);
    out.ContainerTileType = collection.ShardType;
    out.ContainerTileLevel = 0;
    out.Reason = std::move(reason);
    out.Title = std::move(title);
    return out;
}

}  // namespace

std::vector<Data::RewardData> MissingSetShards(const Data::CollectionSetData& set, const Data::CollectionState& owned) {
    std::vector<Data::RewardData> out;
    for (std::size_t i = 0; i < set.Shards.size(); ++i) {
        const std::string id = ShardId(set, i);
        if (!owned.CollectedShards.contains(id)) out.push_back(ShardReward(id, set.Shards[i].Rarity));
    }
    return out;
}

void DebugCompleteCollectionSet::Invoke() {
    const Data::CollectionData* collection = s_.collections ? s_.collections->Current() : nullptr;
    if (!collection || !s_.record) {
        CloseMenu();
        return;
    }
    // The sub-menu replaces the grid's buttons in place, so Back comes first as the way to the
    // full grid.
    Clear();
    AddButton("Back", [this] { ResetGrid(); });
    for (const auto& set : collection->CollectionSets) {
        if (!set) continue;
        // Counted only for the label: a set of 9 shards with 7 held reads "(+2)".
        const std::size_t missing = MissingSetShards(*set, s_.record->Data()).size();
        const std::string label =
            set->Title + (missing == 0 ? std::string("\n(done)") : "\n(+" + std::to_string(missing) + ")");
        FitLabel(AddButton(label, [this, collection, set] { CompleteSet(*collection, *set); }));
    }
}

void DebugCompleteCollectionSet::CompleteSet(const Data::CollectionData& collection,
                                             const Data::CollectionSetData& set) const {
    // Worked out again at the tap rather than kept from the label, so shards gained since the menu
    // was drawn are not granted a second time. A finished set just closes the menu.
    auto missing = MissingSetShards(set, s_.record->Data());
    CloseMenu();
    if (missing.empty() || !s_.grant) return;
    s_.grant(ShardSet(collection, std::move(missing), "DebugCompleteSet", "Set Complete!"));
}

void DebugRewardMissingCollectionShards::Invoke() {
    const Data::CollectionData* collection = s_.collections ? s_.collections->Current() : nullptr;
    if (!collection || !s_.record) return;
    std::vector<Data::RewardData> all;
    for (const auto& set : collection->CollectionSets)
        if (set)
            for (std::size_t i = 0; i < set->Shards.size(); ++i)
                all.push_back(ShardReward(ShardId(*set, i), set->Shards[i].Rarity));
    // The rarest first; equal rarities keep set order, then shard order.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.Level > b.Level; });
    std::vector<Data::RewardData> missing;
    // Filtering after the sort keeps its order: rarities 1, 3, 2 become 3, 2, 1, and if the 3 is
    // held, 2 and 1 are granted.
    for (auto& reward : all)
        if (!s_.record->Data().CollectedShards.contains(reward.Value)) missing.push_back(std::move(reward));
    if (!missing.empty() && s_.grant)
        s_.grant(ShardSet(*collection, std::move(missing), "DebugAllShards", "All Fragments Found!"));
    CloseMenu();
}

}  // namespace Pebblefen::Debug
