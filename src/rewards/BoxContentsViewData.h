#pragma once
// The records that open the box-contents window (BoxContentsView, "BoxContentsView"); the
// record's class decides how the window fills itself. The reward widgets and the item
// information handler build them; the window lives with the board.
#include <string>
#include <utility>
#include <vector>

#include "data/OrderedMap.h"
#include "data/ProducerData.h"
#include "data/RewardData.h"
#include "data/TileConfigData.h"
#include "data/TileData.h"
#include "data/TileType.h"

namespace Pebblefen::Rewards {

// The window's view name, for views fired from below the board.
inline constexpr const char* BoxContentsViewName = "BoxContentsView";

// A producer or crate tile: what it yields, with the chance of each item.
struct BoxContentsViewData {
    Data::TileType Type = Data::TileType::None;
    int Level = 0;
    std::optional<Data::ProducerData> Producer;
    std::string Title;
};

// A list of possible items or currencies of a random reward.
struct RandomRewardsContentsViewData {
    std::string Title;
    std::string Icon;
    Data::TileType IconTileType = Data::TileType::None;
    int IconTileLevel = 0;
    std::vector<Data::ProducerData::ProducedItem> Items;
};

struct CardPackContentsViewData {
    std::string Title;
    std::string Icon;
    Data::TileType IconTileType = Data::TileType::None;
    int IconTileLevel = 0;
    int GuaranteedRarity = 0;
    bool GuaranteedNew = false;
    int PackSize = 0;
    std::vector<Data::CardPackData::PossibleCard> PossibleCards;
};

// A magic crate: what its seeded selector still draws from.
struct MagicCrateContentsViewData {
    std::string Title;
    std::string Icon;
    Data::TileType IconTileType = Data::TileType::None;
    int IconTileLevel = 0;
    int Seed = 0;
    std::optional<Data::ProducerData> Producer;
    Data::OrderedMap<Data::TileType, std::vector<Data::TileData>> AvailableTiles;
};

// Rewards with their odds (a chance between 0 and 1 each).
struct RewardsViewData {
    std::string Title;
    std::string Icon;
    int Capacity = 0;
    std::vector<std::pair<Data::RewardData, float>> Items;
};

}  // namespace Pebblefen::Rewards
