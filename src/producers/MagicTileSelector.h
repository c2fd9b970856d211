#pragma once
// A seeded crate: the seed fixes which items it holds, not their order. Each value band of the
// definition (ProducedItemSets) draws ItemCount distinct items, with a generator seeded by the
// crate's seed, from the obtainable chain levels whose order value lies in the band; an item one
// band took is not taken again by a later band. Each drawn item enters the crate Weight times
// (the band's weight), and the crate is shuffled with the shared random source.
//
// The same seed and the same obtainable tiles give the same contents wherever a crate is built,
// so the contents views build their own selector with the crate's seed to list what it holds.
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/TileData.h"
#include "producers/ITileSelector.h"

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Producers {
using Engine::IRandomSource;
}

namespace Pebblefen::Producers {

class MagicTileSelector final : public ITileSelector {
public:
    // Obtainable chains in the tile configuration's order, each with its levels.
    using AvailableTiles = std::vector<std::pair<Data::TileType, const std::vector<Data::TileData>*>>;

    // `getAvailableTiles` is asked when the contents are built (first use), not now, so a crate
    // opened later sees what is obtainable then.
    MagicTileSelector(int seed, const Data::ProducerData& data, std::function<AvailableTiles()> getAvailableTiles,
                      std::shared_ptr<IRandomSource> random);

    std::vector<Item> RemainingItems() override;
    // Throws TileSelectorError "Magic tile selector has no available tiles" when no band found a
    // candidate.
    std::optional<Item> Select() override;
    std::optional<Item> Select(Data::TileType type, int level) override;

private:
    void Initialize();

    int seed_;
    std::vector<Data::ProducerData::ProducedItemSet> bands_;
    std::function<AvailableTiles()> getAvailableTiles_;
    std::shared_ptr<IRandomSource> random_;
    std::vector<Item> selector_;
    bool built_ = false;
    std::size_t nextItem_ = 0;
};

}  // namespace Pebblefen::Producers
