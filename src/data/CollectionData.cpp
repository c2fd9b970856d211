/*
 * Builds collections from the definitions file and answers lookups on them.
 * ReadCollectionDefinitions finds the entry for each available collection and hands it to
 * ReadCollection, which reads the mask sprites first and then each set through ReadSet, since a
 * set's short form refers to those masks. Shard lookups cut an id into a set name and an index,
 * the reverse of ShardId. The cached set names are shared by SetIds, which checks them against the
 * current list, and RefreshSetIds, which rebuilds them.
 */
#include "data/CollectionData.h"

#include <algorithm>
#include <charconv>

#include "data/DefinitionReader.h"
#include "data/DefinitionReaders.h"
#include "platform/base/Log.h"

namespace Pebblefen::Data {

const std::set<std::string>& CollectionData::SetIds() const {
    bool valid = setIdsBuilt_ && setIdsBuiltFrom_.size() == CollectionSets.size();
    // Compares object addresses, not names, place by place: swapping two sets causes a rebuild,
    // and a null entry matches a null recorded at the same place.
    for (std::size_t i = 0; valid && i < CollectionSets.size(); ++i)
        valid = setIdsBuiltFrom_[i] == CollectionSets[i].get();
    return valid ? setIds_ : RefreshSetIds();
}

const std::set<std::string>& CollectionData::RefreshSetIds() const {
    setIds_.clear();
    setIdsBuiltFrom_.clear();
    for (const auto& set : CollectionSets) {
        // Nulls are recorded too, so that both lists keep equal lengths and SetIds can compare
        // them place by place.
        setIdsBuiltFrom_.push_back(set.get());
        if (set) setIds_.insert(set->Name());
    }
    setIdsBuilt_ = true;
    return setIds_;
}

bool CollectionData::TryGetShard(std::string_view id, const CollectionShardData*& shard) const {
    const CollectionSetData* set = nullptr;
    return TryGetShard(id, shard, set);
}

bool CollectionData::TryGetShard(std::string_view id, const CollectionShardData*& shard,
                                 const CollectionSetData*& set) const {
    // Cleared first so that every failing path leaves both outputs null.
    shard = nullptr;
    set = nullptr;
    // The pieces between underscores: the first names the set, the second the index.
    const std::size_t first = id.find('_');
    const CollectionSetData* found = first == std::string_view::npos ? nullptr : FindSet(id.substr(0, first));
    if (found) {
        std::string_view index = id.substr(first + 1);
        // Anything after a second underscore is ignored: Harbour_2_x gives the index 2, the same
        // as Harbour_2.
        index = index.substr(0, index.find('_'));
        std::size_t value = 0;
        const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), value);
        // The whole piece must be a number: 2a stops early, -1 and an empty piece do not parse as
        // unsigned, and an overflowing one sets the error. With three shards, 2 is the last index
        // accepted.
        if (!index.empty() && error == std::errc() && end == index.data() + index.size() &&
            value < found->Shards.size()) {
            // Points into the set's own vector, so it must not be kept past the set or a change to
            // its shard list.
            shard = &found->Shards[value];
            set = found;
            return true;
        }
    }
    Engine::Log::Error("Error parsing shard with id " + std::string(id));
    return false;
}

const CollectionSetData* CollectionData::FindSet(std::string_view name) const {
    for (const auto& set : CollectionSets)
        if (set && set->Name() == name) return set.get();
    return nullptr;
}

int CollectionData::MaskIndex(std::string_view sprite) const {
    auto it = std::find(MaskSprites.begin(), MaskSprites.end(), sprite);
    // With a sprite listed twice the first place wins.
    return it == MaskSprites.end() ? -1 : static_cast<int>(it - MaskSprites.begin());
}

RgbaColor CollectionData::SetBackground(std::size_t position) const {
    return position < SetBackgrounds.size() ? SetBackgrounds[position] : RgbaColor{1, 1, 1, 1};
}

std::string CollectionData::ShardId(const CollectionSetData& set, std::size_t index) {
    return set.Name() + "_" + std::to_string(index);
}

RewardData CollectionData::ShardReward(std::string shardId, const CollectionShardData& shard) {
    RewardData reward;
    reward.Type = RewardType::CollectionShard;
    reward.Value = std::move(shardId);
    reward.Level = shard.Rarity;
    return reward;
}

void Read(RecordReader& r, CollectionData::FortuneShopEntry& out) {
    r.Required("Cost", out.Cost);
    r.Required("Reward", out.Reward);
    if (out.Cost < 0) r.Fail("Cost", "a fortune-shop entry costs zero or more");
}

namespace {

// A set: its shards written in full ("Shards": IncompleteSprite, Rarity) or, in the short form,
// as "Rarities", the shard at place k showing the collection's k-th mask.
CollectionSetData ReadSet(const Engine::Value& node, LoadContext& context, const std::vector<std::string>& masks) {
    RecordReader r(node, context, "CollectionSetData");
    CollectionSetData set;
    r.Required("Name", set.CachedName);
    // An underscore in the name would break TryGetShard, which cuts at the first one: My_Set_1
    // would look for a set called My.
    if (set.CachedName.empty() || set.CachedName.find('_') != std::string::npos)
        r.Fail("Name", "a set name is not empty and holds no '_' (it is the first part of its shard ids)");
    r.Field("Title", set.Title);
    r.Field("SetIcon", set.SetIcon);
    r.Field("CompletedSprite", set.CompletedSprite);
    r.Field("DialogId", set.DialogId);
    r.Field("Artist", set.Artist);
    r.Field("SetCompletionRewards", set.SetCompletionRewards);
    std::vector<int> rarities;
    if (r.Field("Rarities", rarities)) {
        // Keeps masks[k] below in range; this relies on Fail not returning.
        if (rarities.size() > masks.size()) r.Fail("Rarities", "a set has at most one shard per mask sprite");
        for (std::size_t k = 0; k < rarities.size(); ++k) set.Shards.push_back({masks[k], rarities[k]});
    }
    // Both forms may be present. These shards follow the short-form ones, so after three rarities
    // the first one here has index 3.
    if (const Engine::Value* shards = r.Take("Shards")) {
        if (!shards->IsList()) shards->Fail("Shards", "expected a list");
        for (const auto& item : shards->Items()) {
            RecordReader s(item, context, "CollectionShardData");
            CollectionShardData shard;
            s.Field("IncompleteSprite", shard.IncompleteSprite);
            s.Field("Rarity", shard.Rarity);
            set.Shards.push_back(std::move(shard));
        }
    }
    // Runs after both forms, so it covers every shard of the set.
    for (const auto& shard : set.Shards)
        if (shard.Rarity < 1) r.Fail("Rarities", "a shard has one star or more");
    return set;
}

void ReadCollection(const Engine::Value& node, LoadContext& context, CollectionData& out) {
    RecordReader r(node, context, "CollectionData");
    r.Carried("Id");
    r.Field("Title", out.Title);
    r.Field("StartIcon", out.StartIcon);
    r.Field("StartBg", out.StartBg);
    r.Field("EndIcon", out.EndIcon);
    r.Field("EndBg", out.EndBg);
    r.Field("ShardType", out.ShardType);
    r.Field("SetBackgrounds", out.SetBackgrounds);
    r.Field("CompletionRewards", out.CompletionRewards);
    r.Field("CompleteBg", out.CompleteBg);
    r.Field("IncompleteBg", out.IncompleteBg);
    r.Field("FortuneShopRewards", out.FortuneShopRewards);
    r.Field("MaskSprites", out.MaskSprites);
    r.Field("ListViewPrefabName", out.ListViewPrefabName);
    r.Field("SetViewPrefabName", out.SetViewPrefabName);
    r.Field("StartPopupPrefabName", out.StartPopupPrefabName);
    r.Field("EndPopupPrefabName", out.EndPopupPrefabName);
    r.Field("ShardFrameColor", out.ShardFrameColor);
    if (const Engine::Value* pity = r.Take("PityThresholds")) {
        if (!pity->IsMap()) pity->Fail("PityThresholds", "expected a mapping from rarity to count");
        for (const auto& [key, value] : pity->Entries()) {
            int rarity = 0, count = 0;
            if (!ReadKey(key, rarity)) value.Fail("PityThresholds", "'" + key + "' is not a rarity");
            ReadValue(value, "PityThresholds", count, context);
            out.PityThresholds[rarity] = count;
        }
    }
    out.CollectionSets.clear();
    // MaskSprites must be filled by now, as ReadSet takes the short form's pictures from it.
    for (const auto& item : r.Require("Sets").Items()) {
        auto set = std::make_shared<CollectionSetData>(ReadSet(item, context, out.MaskSprites));
        // Checked before the push, or the set would find itself.
        if (out.FindSet(set->Name())) item.Fail("Name", "the set " + set->Name() + " is listed twice");
        out.CollectionSets.push_back(std::move(set));
    }
    // After a second read, new sets can land on the addresses of the freed ones, which SetIds
    // would take for an unchanged list. Rebuilding here keeps old names from being served.
    out.RefreshSetIds();
}

}  // namespace

void ReadCollectionDefinitions(const Engine::Value& root, LoadContext& context,
                               std::vector<CollectionData>& available) {
    const Engine::Value& list = root.At("Collections");
    // Only collections already in the list are filled; other definitions are passed over.
    for (auto& collection : available) {
        const Engine::Value* found = nullptr;
        // The scan goes on after a match, so with the same Id twice the later entry is used.
        for (const auto& item : list.Items())
            if (item.GetString("Id") == collection.CachedName) found = &item;
        if (!found)
            root.Fail("Collections", "the available collection " + collection.CachedName + " has no definition");
        ReadCollection(*found, context, collection);
    }
}

}  // namespace Pebblefen::Data
