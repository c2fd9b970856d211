#pragma once
// One level of an item chain in the tile configuration, and the rules of bubbled items.
#include <optional>
#include <string>
#include <vector>

#include "data/ConsumeData.h"
#include "data/ProducerData.h"
#include "data/TileType.h"

namespace Pebblefen::Data {

struct TileData {
    std::string NameTag;  // text key of the item's name
    std::string NotificationText;
    int Level = 0;              // equals the level's position in its chain
    int ValueModifier = 100;    // value factor for shop prices and choices
    int OrderRewardValue = -1;  // below 1: generated orders never ask for this level
    std::optional<ProducerData> Producer;
    std::optional<ConsumeData> Consume;
    bool IsSellable = true;
    bool IsMergeable = true;
    std::string BuffName;
    std::string ClothingName;
    TileType FinderTypeOverride = TileType::None;
};

// A merge may leave a bubbled copy that the player can pop for gems or an advert before it
// expires.
struct BubbleData {
    int BubbleDurationInSeconds = 0;
    int MinTileLevel = 0;  // lowest merged level that can bubble (inclusive)
    int MaxTileLevel = 0;  // merged levels from this one up cannot bubble (exclusive)
    int MinPlayerLevel = 0;
    std::vector<TileType> ExcludedTileTypes;
    TileType ExpiredTileTypeReward = TileType::None;
    int ExpiredTileLevelReward = 0;

    // Whether a merge that makes `level` of `type` may leave a bubble, at this player level.
    bool CanBubble(TileType type, int level, int playerLevel) const;
};

// One entry of GameData.MergeTileSetsMetadata: a chain's name and highest level.
struct MergeTileSetMetadata {
    TileType Type = TileType::None;
    std::string NameTag;
    int MaxLevel = 0;  // a chain of n levels has MaxLevel n - 1
    bool IsStoreItem = false;
};

}  // namespace Pebblefen::Data
