#pragma once
// What the random-rewards window shows: a box's title and picture and each kind of outcome with
// the range of its amount ("50-250") and the concrete items of that kind.
#include <string>
#include <vector>

#include "data/ProducerData.h"
#include "data/RewardData.h"
#include "data/TileType.h"

namespace Pebblefen::Rewards {

struct RandomRewardsData {
    struct Item {
        std::string Icon;  // sprite name
        std::string Range;
        Data::RewardType RewardType = Data::RewardType::Tile;
        Data::RewardData RewardData;
        std::vector<Data::ProducerData::ProducedItem> Items;
    };

    std::string Title;
    std::string Icon;  // the picture when IconTileType is None
    Data::TileType IconTileType = Data::TileType::None;
    int IconTileLevel = 0;
    std::vector<Item> RandomRewards;
};

}  // namespace Pebblefen::Rewards
