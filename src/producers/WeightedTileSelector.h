#pragma once
// A shuffled bag without replacement: each item is in the bag Weight times (0 or less: not at
// all), so every pass of sum-of-weights draws gives each item exactly Weight times; an empty
// bag is reshuffled for the next pass.
//   A (weight 3), B (weight 1): four draws hold A three times and B once, in a shuffled order.
#include <memory>
#include <optional>
#include <vector>

#include "producers/ITileSelector.h"

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Producers {
using Engine::IRandomSource;
}

namespace Pebblefen::Producers {

class WeightedTileSelector final : public ITileSelector {
public:
    // An absent list gives an empty bag.
    WeightedTileSelector(const std::optional<std::vector<Item>>& items, std::shared_ptr<IRandomSource> random);

    // The whole bag, in its current order.
    std::vector<Item> RemainingItems() override;
    // Throws TileSelectorError when the bag is empty (no items, or every weight 0).
    std::optional<Item> Select() override;
    std::optional<Item> Select(Data::TileType type, int level) override;

private:
    void Initialize();

    std::vector<Item> possibleItems_;
    std::vector<int> bag_;  // indices into possibleItems_
    bool built_ = false;
    bool hasItems_ = false;
    std::size_t nextItem_ = 0;
    std::shared_ptr<IRandomSource> random_;
};

}  // namespace Pebblefen::Producers
