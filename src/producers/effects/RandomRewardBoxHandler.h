#pragma once
// Builds the information of a random reward box: its produced items grouped as the grouped
// selector groups them (one group per currency, one per item kind and level, in order of first
// appearance), each group one row with the range of its amounts, and opens the random-rewards
// window with them.
//
//   amounts 2, 5, 3  -> "2-5"      one amount 4 -> "4"      no items -> "0"
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ProducerData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "rewards/RandomRewardsData.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
struct CurrencyData;
class GameData;
class IDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

class RandomRewardBoxHandler final {
public:
    using Group = std::vector<Data::ProducerData::ProducedItem>;
    using Deps = Di::Deps<Di::SignalBus, Data::IDataLoader, Di::Optional<Core::ILocalizedTextProvider>, Data::GameData,
                          Data::CurrencyData>;
    RandomRewardBoxHandler(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::IDataLoader> dataLoader,
                           Di::Optional<Core::ILocalizedTextProvider> texts, std::shared_ptr<Data::GameData> gameData,
                           std::shared_ptr<Data::CurrencyData> currencyData);

    // Opens the window for the box (type, level); a level without a producer lists nothing.
    void Info(Data::TileType type, int level);
    // The window's data for the box, without opening it.
    Rewards::RandomRewardsData Build(Data::TileType type, int level) const;
    Rewards::RandomRewardsData::Item CreateReward(const Group& group) const;

    static std::vector<Group> GroupItems(const std::vector<Data::ProducerData::ProducedItem>& items);
    static std::string GetTileRangeString(const Group& group);
    static std::string GetCurrencyRangeString(const Group& group);
    static std::string GetRangeString(const Group& group,
                                      const std::function<int(const Data::ProducerData::ProducedItem&)>& amount);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Data::CurrencyData> currencyData_;
};

}  // namespace Pebblefen::Producers
