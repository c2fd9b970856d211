#pragma once
// The runtime of a general-store building's stock: its definition is the shop configuration's
// producer of the shop level, fixed for the object's life (a shop that levels up makes a new
// producer with a new state). Every refill rebuilds the stock full.
#include <memory>
#include <vector>

#include "data/BuildingId.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "producers/AbstractTileProducer.h"

namespace Pebblefen::Data {
class IDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

class ShopTileProducer final : public AbstractTileProducer {
public:
    using Factory = Di::Factory<ShopTileProducer, Data::BuildingId, int, std::shared_ptr<Data::ProducerState>>;
    using Deps = Di::Deps<Framework::Core::ITimeProvider, ITileSelectorFactory, Engine::Timers, Data::IDataLoader>;

    // Throws ProducerError "No producer data found for {shop} {level}".
    ShopTileProducer(std::shared_ptr<Framework::Core::ITimeProvider> timeProvider,
                     std::shared_ptr<ITileSelectorFactory> tileSelectorFactory, std::shared_ptr<Engine::Timers> timers,
                     std::shared_ptr<Data::IDataLoader> dataLoader, Data::BuildingId shopId, int level,
                     std::shared_ptr<Data::ProducerState> state);

    Data::BuildingId ShopId() const { return shopId_; }
    int Level() const { return level_; }
    // The shop's stock.
    std::vector<Item> AvailableItems() const { return RemainingItems(); }

protected:
    const Data::ProducerData& GetProducerData() override;
    void RechargeSupplyInternal() override;

private:
    Data::BuildingId shopId_;
    int level_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
};

}  // namespace Pebblefen::Producers
