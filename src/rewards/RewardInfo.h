#pragma once
// How any reward is shown: its name, the text key of its name, its amount text and its sprite
// (an item's sprite through the loading placeholder until it has loaded).
//
//   Tile Wood L2 x3      amount "3", name tag of Wood level 2, the Wood level-2 sprite
//   Gold 150             amount "150", the coin icon
//   CollectionShard L3   amount "<sprite index=3>" three times, name "3"
//   BuildingUpgrade      name "<recipe name> Recipe"
//
//   Decoration Deco-Fern  the decoration catalog's preview of "Deco-Fern" (none, with an error
//                         logged, for a name the catalog lacks)
//
// Collection shards and cosmetics have their pictures in catalogues that come with the
// collections and the avatar: until then they show none.
#include <functional>
#include <memory>
#include <string>

#include "data/DecorationCatalog.h"
#include "data/RewardData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {
struct CurrencyData;
class GameData;
class IDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class CurrencyDataLookup;
class ICollectionResolver;

class RewardInfo {
public:
    using Deps = Di::Deps<Data::GameData, Data::CurrencyData, Data::IDataLoader, CurrencyDataLookup,
                          Di::Optional<Data::DecorationCatalog>, Di::Optional<ICollectionResolver>>;
    RewardInfo(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Data::CurrencyData> currencies,
               std::shared_ptr<Data::IDataLoader> data, std::shared_ptr<CurrencyDataLookup> lookup,
               Di::Optional<Data::DecorationCatalog> decorations = {},
               Di::Optional<ICollectionResolver> collections = {});

    static bool IsTileReward(const Data::RewardData& reward) { return reward.IsTile(); }
    // Strict: throws std::invalid_argument for a value that names no item kind.
    static Data::TileType GetTileType(const Data::RewardData& reward);

    std::string GetRewardName(const Data::RewardData& reward) const;
    std::string GetRewardNameTag(const Data::RewardData& reward) const;
    std::string GetRewardAmount(const Data::RewardData& reward) const;
    // For rewards that are not items; throws std::invalid_argument "Could not determine reward
    // sprite for {0}" for an item.
    std::string GetImmediateRewardSprite(const Data::RewardData& reward) const;
    // A cosmetic part's picture: its item's PreviewIcon in the avatar data, else its frame in the
    // avatar atlas ("Atlas/Avatar/{part id}") for a part the avatar data lists; none (and a
    // warning) for a part it does not know.
    std::string CosmeticPartSprite(const std::string& partId) const;
    static constexpr const char* AvatarAtlas = "Atlas/Avatar/";
    // An item: its sprite, or the placeholder now and `onLoaded` with the sprite later.
    std::string GetRewardSpriteOrPlaceholder(const Data::RewardData& reward,
                                             std::function<void(const std::string&)> onLoaded) const;

private:
    std::string CurrencyIcon(Data::CurrencyType currency) const;

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Data::CurrencyData> currencies_;
    std::shared_ptr<Data::IDataLoader> data_;
    std::shared_ptr<CurrencyDataLookup> lookup_;
    std::shared_ptr<Data::DecorationCatalog> decorations_;
    Di::Optional<ICollectionResolver> collections_;  // a shard's picture in the current collection
};

}  // namespace Pebblefen::Rewards
