#pragma once
// One weighted pick per group, made once: items are grouped by what they give ("Tile_Wood_0" for
// an item, "Currency_Coins" for a currency), groups in the order their keys first appear, and
// each group contributes one member drawn by weight. Select gives the picks in group order, then
// none; nothing refills.
//   Wood L0 (1), Wood L0 (3), 5 Coins (1): two picks (a Wood L0 entry, the coins), then none.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "producers/ITileSelector.h"

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Producers {
using Engine::IRandomSource;
}

namespace Pebblefen::Producers {

class WeightedGroupedTileSelector final : public ITileSelector {
public:
    // Throws TileSelectorError, naming the group, when a group has no member with a weight above
    // 0. An absent list selects nothing.
    WeightedGroupedTileSelector(const std::optional<std::vector<Item>>& items, std::shared_ptr<IRandomSource> random);

    static std::string GroupKey(const Item& item);

    // One item per group.
    std::vector<Item> RemainingItems() override { return selection_; }
    std::optional<Item> Select() override;
    std::optional<Item> Select(Data::TileType type, int level) override;

private:
    std::vector<Item> selection_;
    std::size_t nextItem_ = 0;
};

}  // namespace Pebblefen::Producers
