#pragma once
// The runtime of a producer tile on the board (and of a world spawner): its definition is the
// tile configuration's level of its item type. When a rechargeable producer's last item is
// taken it reports "GridProducer" with the refill time and rush price.
#include <memory>

#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "producers/AbstractTileProducer.h"

namespace Pebblefen::Data {
class IDataLoader;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Producers {

class TileProducer final : public AbstractTileProducer {
public:
    // (type, level, state): the owner's saved state, changed in place, kept alive by the runtime.
    using Factory = Di::Factory<TileProducer, Data::TileType, int, std::shared_ptr<Data::ProducerState>>;
    using Deps = Di::Deps<Framework::Core::ITimeProvider, ITileSelectorFactory, Engine::Timers, Data::IDataLoader,
                          Core::ISendAnalyticsCommand>;

    // Throws ProducerError "No producer data found for {type} {level}" when that level is no
    // producer; a selector's error for bad selector data.
    TileProducer(std::shared_ptr<Framework::Core::ITimeProvider> timeProvider,
                 std::shared_ptr<ITileSelectorFactory> tileSelectorFactory, std::shared_ptr<Engine::Timers> timers,
                 std::shared_ptr<Data::IDataLoader> dataLoader,
                 std::shared_ptr<Core::ISendAnalyticsCommand> sendAnalyticsCommand, Data::TileType type, int level,
                 std::shared_ptr<Data::ProducerState> state);

    Data::TileType Type() const { return type_; }
    int Level() const { return level_; }

protected:
    const Data::ProducerData& GetProducerData() override;
    void ProduceTileInternal() override;

private:
    Data::TileType type_;
    int level_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Core::ISendAnalyticsCommand> sendAnalyticsCommand_;
};

}  // namespace Pebblefen::Producers
