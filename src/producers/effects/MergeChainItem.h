#pragma once
// One level of the merge-chain window: discovered or a question mark, selected, a producer
// level, what it costs in the general shop and how many lie on the board.
#include <string>

#include "data/TileType.h"

namespace Pebblefen::Producers {

struct MergeChainItem {
    std::string Title;  // always empty
    std::string Sprite;
    Data::TileType Type = Data::TileType::None;
    int LevelInt = 0;   // 0-based
    std::string Level;  // the label ("Level 3"), empty for an item that does not merge
    bool IsDiscovered = false;
    bool IsSelected = false;
    bool IsProducer = false;
    bool IsAvailableInShop = false;
    int Cost = 0;
    std::string Currency;
    int BoardCount = 0;
    std::string Description;
    bool ShowDescription = false;
    std::string ShopCategory;  // the stock category the shop sells it from
};

}  // namespace Pebblefen::Producers
