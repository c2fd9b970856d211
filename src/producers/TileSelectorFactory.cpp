/*
 * Builds the selector that matches a producer type and hands it the item data, random source or
 * saved state it draws on. The crate selectors get callbacks instead of finished lists, so
 * obtainable chains and active orders are looked up when a callback runs. The public queries for
 * the top level and the available tiles share their helpers with those callbacks, so both give the
 * same answers.
 */
#include "producers/TileSelectorFactory.h"

#include <stdexcept>

#include "data/DataLoader.h"
#include "data/RandomUtil.h"
#include "data/records/ProducerState.h"
#include "producers/ChoiceCrateTileSelector.h"
#include "producers/GeneralStoreTileSelector.h"
#include "producers/IActiveOrderTiles.h"
#include "producers/IterativeTileSelector.h"
#include "producers/WeightedGroupedTileSelector.h"
#include "producers/WeightedTileSelector.h"
#include "producers/storage/IMergeResources.h"

namespace Pebblefen::Producers {

namespace {
// The top level is the index of the chain's last entry, as entry 0 counts too: a chain of 8
// entries gives 7. An empty chain gives -1, like a missing one.
int MaxLevel(const Data::IDataLoader& loader, Data::TileType type) {
    const auto* chain = loader.TileConfig().FindChain(type);
    return chain ? static_cast<int>(chain->size()) - 1 : -1;
}

// The obtainable set is fetched once, before the loop, so that each chain is checked against the
// same answer. The result points at the configuration's own levels and copies none, so it must not
// outlive that configuration.
MagicTileSelector::AvailableTiles AvailableTileData(IMergeResources& resources, const Data::IDataLoader& loader) {
    MagicTileSelector::AvailableTiles available;
    const auto obtainable = resources.GetAvailableResources();
    for (const auto& [type, levels] : loader.TileConfig().Tiles)
        if (obtainable.contains(type)) available.emplace_back(type, &levels);
    return available;
}
}  // namespace

TileSelectorFactory::TileSelectorFactory(std::shared_ptr<IMergeResources> mergeResources,
                                         std::shared_ptr<Data::IDataLoader> dataLoader,
                                         std::shared_ptr<IRandomSource> random,
                                         Di::Optional<IActiveOrderTiles> activeOrders)
    : mergeResources_(std::move(mergeResources)),
      dataLoader_(std::move(dataLoader)),
      random_(std::move(random)),
      activeOrders_(activeOrders.Shared()) {}

std::unique_ptr<ITileSelector> TileSelectorFactory::Create(Data::ProducerTypeEnum type,
                                                           const Data::ProducerData& data) {
    switch (type) {
        case Data::ProducerTypeEnum::Random:
        // These two kinds do not touch the state, so the other overload can take a null one. The
        // rest are refused here before anything is built.
        case Data::ProducerTypeEnum::GroupedRandom: return Create(type, data, nullptr);
        default: throw std::invalid_argument("A " + Data::ToString(type) + " selector needs the producer's state");
    }
}

std::unique_ptr<ITileSelector> TileSelectorFactory::Create(Data::ProducerTypeEnum type, const Data::ProducerData& data,
                                                           std::shared_ptr<Data::ProducerState> state) {
    // Has to run before a case reads or moves the state; it turns a null pointer into an exception
    // that names the producer type.
    auto needState = [&] {
        if (!state) throw std::invalid_argument("A " + Data::ToString(type) + " selector needs the producer's state");
    };
    switch (type) {
        case Data::ProducerTypeEnum::Random: return std::make_unique<WeightedTileSelector>(data.ProducedItems, random_);
        case Data::ProducerTypeEnum::Iterative:
            needState();
            // Supply is read once, at creation, so a selector that should resume from another
            // supply has to be created anew.
            return std::make_unique<IterativeTileSelector>(data.ProducedItems, state->Supply, data.Capacity);
        case Data::ProducerTypeEnum::GeneralStore:
            needState();
            return std::make_unique<GeneralStoreTileSelector>(data.ProducedItems, std::move(state));
        case Data::ProducerTypeEnum::GroupedRandom:
            return std::make_unique<WeightedGroupedTileSelector>(data.ProducedItems, random_);
        case Data::ProducerTypeEnum::MagicCrate: {
            needState();
            // The callback captures copies of the shared pointers and not this, so it stays usable
            // even if the selector outlives the factory.
            auto resources = mergeResources_;
            auto loader = dataLoader_;
            return std::make_unique<MagicTileSelector>(
                state->Seed, data, [resources, loader] { return AvailableTileData(*resources, *loader); }, random_);
        }
        case Data::ProducerTypeEnum::ChoiceCrate: {
            needState();
            auto resources = mergeResources_;
            auto loader = dataLoader_;
            auto orders = activeOrders_;
            return std::make_unique<ChoiceCrateTileSelector>(
                std::move(state), data,
                [orders] {
                    // Without an order source the list is empty. A type that occurs in two order
                    // tiles is listed twice, in the order the source gives them.
                    std::vector<Data::TileType> types;
                    if (orders)
                        for (const auto& [orderType, level] : orders->GetActiveOrderTiles()) types.push_back(orderType);
                    return types;
                },
                [resources] {
                    const auto obtainable = resources->GetAvailableResources();
                    return std::vector<Data::TileType>(obtainable.begin(), obtainable.end());
                },
                [loader](Data::TileType chainType) { return MaxLevel(*loader, chainType); }, random_);
        }
    }
    // Reached by a type that has no case above.
    throw std::invalid_argument("Unsupported producer type: " + Data::ToString(type));
}

int TileSelectorFactory::GetMaxLevel(Data::TileType type) const { return MaxLevel(*dataLoader_, type); }

MagicTileSelector::AvailableTiles TileSelectorFactory::GetAvailableTileData() const {
    return AvailableTileData(*mergeResources_, *dataLoader_);
}

}  // namespace Pebblefen::Producers
