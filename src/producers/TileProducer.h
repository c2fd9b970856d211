#pragma once
// The runtime of a producer tile on the board (and of a world spawner): its definition is the
// tile configuration's level of its item type. When a rechargeable producer's last item is
// taken it reports "GridProducer" with the refill time and rush price.
#include <memory>

#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "producers/AbstractTileProducer.h"

namespace Pebblefen {
class IDataLoader;
}
namespace Pebblefen::Commands {
class ISendAnalyticsCommand;
}

namespace Pebblefen::Producers {

class TileProducer final : public AbstractTileProducer {
public:
    // (type, level, state): the owner's saved state, changed in place, kept alive by the runtime.
    using Factory = Di::Factory<TileProducer, TileType, int, std::shared_ptr<ProducerState>>;
    using Deps = Di::Deps<Tesk::Core::ITimeProvider, ITileSelectorFactory, Engine::Timers, IDataLoader,
                          Commands::ISendAnalyticsCommand>;

    // Throws ProducerError "No producer data found for {type} {level}" when that level is no
    // producer; a selector's error for bad selector data.
    TileProducer(std::shared_ptr<Tesk::Core::ITimeProvider> timeProvider,
                 std::shared_ptr<ITileSelectorFactory> tileSelectorFactory, std::shared_ptr<Engine::Timers> timers,
                 std::shared_ptr<IDataLoader> dataLoader,
                 std::shared_ptr<Commands::ISendAnalyticsCommand> sendAnalyticsCommand, TileType type, int level,
                 std::shared_ptr<ProducerState> state);

    TileType Type() const { return type_; }
    int Level() const { return level_; }

protected:
    const ProducerData& GetProducerData() override;
    void ProduceTileInternal() override;

private:
    TileType type_;
    int level_;
    std::shared_ptr<IDataLoader> dataLoader_;
    std::shared_ptr<Commands::ISendAnalyticsCommand> sendAnalyticsCommand_;
};

}  // namespace Pebblefen::Producers
