#pragma once
// A card collection's definition: a season of collectable cards ("Data/Yaml/Collections.yaml"),
// one entry per collection that GameData's AvailableCollections lists. A collection holds sets,
// each a list of shards (one card each, with a rarity), plus the season's rewards, the fortune
// shop's entries, the pity thresholds and the names of the views that present it. The season's
// start and end come from the event schedule, never from here.
//
// A shard is named by its set's name, "_" and its 0-based place in the set: the third shard of
// Harbour is "Harbour_2". The id names no collection; it is always read against the current
// one. So a set name holds no "_", set names are unique within a collection, and a shard is
// listed once in its set.
//
//   const CollectionShardData* shard; const CollectionSetData* set;
//   if (collection.TryGetShard("Harbour_2", shard, set)) ... shard->Rarity, set->Title
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataTypes.h"
#include "data/LinkedDefinitions.h"
#include "data/RewardData.h"
#include "data/TileType.h"

namespace Pebblefen::Data {

class LoadContext;

struct CollectionShardData {
    std::string IncompleteSprite;  // the piece picture; its place in MaskSprites gives the shape
    int Rarity = 1;                // stars
};

struct CollectionSetData {
    std::string CachedName;  // the set's asset name, also its id
    std::string Title;
    std::string SetIcon;
    std::vector<CollectionShardData> Shards;
    std::vector<RewardData> SetCompletionRewards;
    std::string CompletedSprite;
    std::string DialogId;  // played with the set reward and when replayed from the set view
    std::string Artist;

    const std::string& Name() const { return CachedName; }
};

struct CollectionData : DefinitionAsset {
    struct FortuneShopEntry {
        int Cost = 0;  // in duplicate value
        RewardData Reward;
    };

    std::string Title;
    std::string StartIcon, StartBg;
    std::string EndIcon, EndBg;
    TileType ShardType = TileType::PackCrystalBall;
    // The sets in display order; an entry may be missing (null), and is then skipped.
    std::vector<std::shared_ptr<const CollectionSetData>> CollectionSets;
    std::vector<RgbaColor> SetBackgrounds;  // tint per set position; white past its end
    std::vector<RewardData> CompletionRewards;
    std::string CompleteBg, IncompleteBg;
    std::vector<FortuneShopEntry> FortuneShopRewards;
    std::vector<std::string> MaskSprites;
    // Template names of the newer views; an empty name selects the older view.
    std::string ListViewPrefabName, SetViewPrefabName, StartPopupPrefabName, EndPopupPrefabName;
    RgbaColor ShardFrameColor{0.4588f, 0.3373f, 0.8784f, 1.0f};
    // Rarity -> duplicates in a row after which the next shard of that rarity is a new one.
    std::map<int, int> PityThresholds;

    const std::string& Name() const { return CachedName; }

    // The names of the present sets. Cached while the set list keeps its length and its objects
    // in their places; rebuilt on access otherwise.
    const std::set<std::string>& SetIds() const;
    const std::set<std::string>& RefreshSetIds() const;

    // The shard `id` names in this collection (and its set). On a malformed id, an unknown set or
    // an index outside the set: logs "Error parsing shard with id {id}", nulls and false.
    bool TryGetShard(std::string_view id, const CollectionShardData*& shard) const;
    bool TryGetShard(std::string_view id, const CollectionShardData*& shard, const CollectionSetData*& set) const;

    // The first present set of that name; null when none.
    const CollectionSetData* FindSet(std::string_view name) const;
    // The index of `sprite` in MaskSprites (a shard's piece shape); -1 when absent.
    int MaskIndex(std::string_view sprite) const;
    // The tint of the set at `position` in the list: SetBackgrounds' entry, white past its end.
    RgbaColor SetBackground(std::size_t position) const;

    // "{set}_{index}".
    static std::string ShardId(const CollectionSetData& set, std::size_t index);
    // A shard reward: type CollectionShard, the shard's id as the value, its rarity as the level.
    static RewardData ShardReward(std::string shardId, const CollectionShardData& shard);

private:
    mutable std::vector<const CollectionSetData*> setIdsBuiltFrom_;
    mutable std::set<std::string> setIds_;
    mutable bool setIdsBuilt_ = false;
};

// Fills each entry of `available` (named by its CachedName) from the definitions file's
// "Collections" list, matched by "Id". Throws Engine::DataError for a collection without a
// definition, a set name with "_" or twice in a collection, and a malformed field.
void ReadCollectionDefinitions(const Engine::Value& root, LoadContext& context, std::vector<CollectionData>& available);

}  // namespace Pebblefen::Data
