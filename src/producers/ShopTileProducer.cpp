/*
 * Looks up a shop's stock definition by shop and level, and drops the stored selector state on
 * each refill. Both are overrides for the base class, which holds the state and the selector.
 */
#include "producers/ShopTileProducer.h"

#include <string>

#include "data/DataLoader.h"
#include "data/records/ProducerState.h"

namespace Pebblefen::Producers {

ShopTileProducer::ShopTileProducer(std::shared_ptr<Framework::Core::ITimeProvider> timeProvider,
                                   std::shared_ptr<ITileSelectorFactory> tileSelectorFactory,
                                   std::shared_ptr<Engine::Timers> timers,
                                   std::shared_ptr<Data::IDataLoader> dataLoader, Data::BuildingId shopId, int level,
                                   std::shared_ptr<Data::ProducerState> state)
    : AbstractTileProducer(std::move(state), std::move(timeProvider), std::move(tileSelectorFactory),
                           std::move(timers)),
      shopId_(shopId),
      level_(level),
      dataLoader_(std::move(dataLoader)) {
    // Run here because virtual calls made in the base constructor would not reach this class,
    // whose shopId_, level_ and dataLoader_ are not set by then.
    Init();
}

const Data::ProducerData& ShopTileProducer::GetProducerData() {
    // The producer of exactly this shop level.
    if (const Data::ShopDefinition* shop = dataLoader_->ShopConfig().FindShop(shopId_)) {
        auto it = shop->ProducerCategory.Producer.find(level_);
        if (it != shop->ProducerCategory.Producer.end()) return it->second;
    }
    // An unknown shop and a known shop without this level both end here.
    throw ProducerError("No producer data found for " + Data::ToString(shopId_) + " " + std::to_string(level_));
}

void ShopTileProducer::RechargeSupplyInternal() {
    // Cleared first, so that the rebuild does not find the old selector state.
    State().SelectorState.reset();
    RebuildSelector();
}

}  // namespace Pebblefen::Producers
