#pragma once
// The card collections as the reward popups read them (content "Data/Yaml/Collections.yaml"):
// the current collection, its sets of nine shards, their pictures and rewards. It stands in for
// the collections feature's own data until that feature exists.
//
//   const CollectionDefinition* c = catalog.Current();
//   const CollectionShard* shard; const CollectionSet* set;
//   if (c && c->TryGetShard("Sunrise_3", shard, set)) ...
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/RewardData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/engine/Math.h"

namespace Engine {
class Value;
}
namespace Pebblefen::Data {
class IDataFileSource;
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

struct CollectionShard {
    std::string Id;                // "{set}_{index}"
    std::string IncompleteSprite;  // the piece-shaped mask of its place
    int Rarity = 1;
};

struct CollectionSet {
    std::string Name, Title, Artist, DialogId, CompletedSprite;
    std::vector<CollectionShard> Shards;
    std::vector<Data::RewardData> SetCompletionRewards;
};

struct CollectionDefinition {
    std::string Id;
    Data::TileType ShardType = Data::TileType::PackCrystalBall;
    Engine::Color ShardFrameColor = Engine::Color::Clear();
    std::vector<std::string> MaskSprites;
    std::string EndIcon;
    std::vector<Data::RewardData> CompletionRewards;
    std::vector<CollectionSet> Sets;

    // The shard with that id and its set; false when no set holds it.
    bool TryGetShard(std::string_view value, const CollectionShard*& shard, const CollectionSet*& set) const;
    // The index of `sprite` in MaskSprites; -1 when absent.
    int MaskIndex(std::string_view sprite) const;
    const CollectionSet* FindSet(std::string_view name) const;
    // A shard reward: type CollectionShard, the shard's id, its rarity as the level.
    static Data::RewardData ShardReward(const CollectionShard& shard);
};

// Rewards written as {Type, Value, Currency, Level, Quantity} maps; none for a missing list.
// Throws Engine::DataError for an unknown type or currency.
std::vector<Data::RewardData> ReadRewardList(const Engine::Value* list);

class CollectionCatalog {
public:
    static constexpr const char* Path = "Data/Yaml/Collections.yaml";
    using Deps = Di::Deps<Data::IDataFileSource>;

    explicit CollectionCatalog(std::shared_ptr<Data::IDataFileSource> files);
    CollectionCatalog(std::vector<CollectionDefinition> collections, std::string current);

    // Null when the current id names no collection.
    const CollectionDefinition* Current() const;
    const std::vector<CollectionDefinition>& All() const { return collections_; }

    // Throws Engine::DataError naming the field for a malformed file.
    static std::vector<CollectionDefinition> Parse(const Engine::Value& root, std::string& current);
    // The collections the data loader read (Data/Yaml/Collections.yaml, read once at the boot),
    // the first listed current.
    static CollectionCatalog FromLoaded(const Data::GameData& data);

private:
    std::vector<CollectionDefinition> collections_;
    std::string current_;
};

}  // namespace Pebblefen::Rewards
