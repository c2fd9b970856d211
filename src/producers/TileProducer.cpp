/*
 * Looks up a producer's definition by tile type and level, and sends an analytics event when a
 * rechargeable one has run out. Both are overrides for the base class, which holds the supply, the
 * refill time and the rush price that the event reports.
 */
#include "producers/TileProducer.h"

#include <string>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/records/ProducerState.h"

namespace Pebblefen::Producers {

TileProducer::TileProducer(std::shared_ptr<Framework::Core::ITimeProvider> timeProvider,
                           std::shared_ptr<ITileSelectorFactory> tileSelectorFactory,
                           std::shared_ptr<Engine::Timers> timers, std::shared_ptr<Data::IDataLoader> dataLoader,
                           std::shared_ptr<Core::ISendAnalyticsCommand> sendAnalyticsCommand, Data::TileType type,
                           int level, std::shared_ptr<Data::ProducerState> state)
    : AbstractTileProducer(std::move(state), std::move(timeProvider), std::move(tileSelectorFactory),
                           std::move(timers)),
      type_(type),
      level_(level),
      dataLoader_(std::move(dataLoader)),
      sendAnalyticsCommand_(std::move(sendAnalyticsCommand)) {
    // Left to this constructor's body: by now the type, level and loader are set and virtual calls
    // reach this class's overrides, which neither holds in the base constructor.
    Init();
}

// HasLevel guards the lookup. A level that exists but has no Producer falls through to the same
// error as a missing one.
const Data::ProducerData& TileProducer::GetProducerData() {
    const Data::TileConfigData& config = dataLoader_->TileConfig();
    if (config.HasLevel(type_, level_)) {
        const Data::TileData& tile = config.GetTileData(type_, level_);
        if (tile.Producer) return *tile.Producer;
    }
    throw ProducerError("No producer data found for " + Data::ToString(type_) + " " + std::to_string(level_));
}

void TileProducer::ProduceTileInternal() {
    // With a supply of 1 or more there is still something to take, so the event goes out at 0.
    if (!IsRechargable() || State().Supply >= 1) return;
    // The cast cuts off fractions: 90.7 seconds left are reported as 90.
    const auto remaining = std::chrono::duration_cast<std::chrono::seconds>(CalculateTimeRemaining());
    sendAnalyticsCommand_->Invoke(Core::PebblefenEvents::GridProducer,
                                  {{"Reason", "ProducerExhausted"},
                                   {"Type", "Inventory"},
                                   {"RefreshTimeRemaining", std::to_string(remaining.count())},
                                   {"RefreshCostRemaining", std::to_string(CalculateRushCost())},
                                   {"ProducerType", Data::ToString(type_)},
                                   {"Level", std::to_string(level_)}});
}

}  // namespace Pebblefen::Producers
