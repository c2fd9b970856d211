#pragma once
// The selector of each producer kind:
//   Random         WeightedTileSelector over ProducedItems
//   Iterative      IterativeTileSelector over ProducedItems, resuming from the state's supply
//   GeneralStore   GeneralStoreTileSelector, its stock in the state
//   GroupedRandom  WeightedGroupedTileSelector over ProducedItems
//   MagicCrate     MagicTileSelector seeded by the state's seed, over the obtainable chains
//   ChoiceCrate    ChoiceCrateTileSelector over the active orders' types, then the obtainable ones
// The crates ask for the orders and obtainable types when they roll, not when they are made.
// One factory for the whole process.
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "producers/ITileSelectorFactory.h"
#include "producers/MagicTileSelector.h"

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Data {
class IDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

using Engine::IRandomSource;
}  // namespace Pebblefen::Producers

namespace Pebblefen::Producers {

class IActiveOrderTiles;
class IMergeResources;

class TileSelectorFactory final : public ITileSelectorFactory {
public:
    using Interfaces = Di::Interfaces<ITileSelectorFactory>;
    using Deps = Di::Deps<IMergeResources, Data::IDataLoader, IRandomSource, Di::Optional<IActiveOrderTiles>>;

    TileSelectorFactory(std::shared_ptr<IMergeResources> mergeResources, std::shared_ptr<Data::IDataLoader> dataLoader,
                        std::shared_ptr<IRandomSource> random, Di::Optional<IActiveOrderTiles> activeOrders = {});

    std::unique_ptr<ITileSelector> Create(Data::ProducerTypeEnum type, const Data::ProducerData& data) override;
    std::unique_ptr<ITileSelector> Create(Data::ProducerTypeEnum type, const Data::ProducerData& data,
                                          std::shared_ptr<Data::ProducerState> state) override;

    // The chain's top level; -1 for a type without a chain.
    int GetMaxLevel(Data::TileType type) const;
    // Every chain of the tile configuration that is obtainable now, in the configuration's order.
    MagicTileSelector::AvailableTiles GetAvailableTileData() const;

private:
    std::shared_ptr<IMergeResources> mergeResources_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<IRandomSource> random_;
    std::shared_ptr<IActiveOrderTiles> activeOrders_;
};

}  // namespace Pebblefen::Producers
