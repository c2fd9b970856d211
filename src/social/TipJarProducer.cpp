/*
 * Builds a producer whose items are the rewards of one tip jar level, converted once at
 * construction and then served to the base class from a member.
 */
#include "social/TipJarProducer.h"

#include <exception>

#include "data/TileType.h"

namespace Pebblefen::Social {

Data::ProducerData TipJarProducer::ProducerDataFor(const TipJarDefinition::RewardLevelEntry& level) {
    Data::ProducerData d;
    std::vector<Data::ProducerData::ProducedItem> items;
    for (const auto& reward : level.Rewards) {
        Data::ProducerData::ProducedItem item;
        item.Weight = 1;
        item.Seed = reward.Seed;
        Data::TileType type = Data::TileType::None;
        // A tile reward whose value doesn't parse as a tile type also takes the currency branch.
        if (reward.IsTile() && Data::TryParse(reward.Value, type)) {
            item.Type = type;
            item.Level = reward.Level;
            item.Amount = reward.Quantity;
        } else {
            item.Type = Data::TileType::None;
            item.Currency = reward.Currency;
            try {
                // stoi throws on text without a leading number or out of int range, and the amount
                // is then 0.
                item.CurrencyAmount = std::stoi(reward.Value);
            } catch (const std::exception&) {
                item.CurrencyAmount = 0;
            }
        }
        // Added even with amount 0, so item i matches reward i.
        items.push_back(item);
    }
    // Counted before the move below empties items; three rewards give a capacity and a recharge
    // amount of 3.
    const int count = static_cast<int>(items.size());
    d.ProducedItems = std::move(items);
    d.ProducerType = Data::ProducerTypeEnum::Iterative;
    d.Capacity = count;
    d.RechargeAmount = count;
    d.IsRechargable = true;
    d.IsPowered = true;
    d.IsPassive = false;
    d.RechargeTimeInMinutes = 0;
    d.RushCost = 1;
    d.ProducerEnergyCost = 0;
    d.UnlockCost = 0;
    d.UnlockTimeInMinutes = 0;
    return d;
}

// A level outside the list, such as 3 of 3 levels, gets default producer data. Init waits for the
// constructor body because producerData_ doesn't exist yet while the base is being constructed.
TipJarProducer::TipJarProducer(std::shared_ptr<Data::ProducerState> state,
                               std::shared_ptr<Framework::Core::ITimeProvider> timeProvider,
                               std::shared_ptr<Producers::ITileSelectorFactory> tileSelectorFactory,
                               std::shared_ptr<Engine::Timers> timers, const TipJarDefinition& data, int level)
    : AbstractTileProducer(std::move(state), std::move(timeProvider), std::move(tileSelectorFactory),
                           std::move(timers)),
      producerData_(level >= 0 && static_cast<std::size_t>(level) < data.RewardLevels.size()
                        ? ProducerDataFor(data.RewardLevels[static_cast<std::size_t>(level)])
                        : Data::ProducerData{}) {
    Init();
}

}  // namespace Pebblefen::Social
