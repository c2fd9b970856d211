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
namespace Tesk::Core::Util::Locale {
class ILocalizedTextProvider;
}
namespace Pebblefen {
struct CurrencyData;
class GameData;
class IDataLoader;
}  // namespace Pebblefen

namespace Pebblefen::Producers {

class RandomRewardBoxHandler final {
public:
    using Group = std::vector<ProducerData::ProducedItem>;
    using Deps = Di::Deps<Di::SignalBus, IDataLoader, Di::Optional<Tesk::Core::Util::Locale::ILocalizedTextProvider>,
                          GameData, CurrencyData>;
    RandomRewardBoxHandler(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IDataLoader> dataLoader,
                           Di::Optional<Tesk::Core::Util::Locale::ILocalizedTextProvider> texts,
                           std::shared_ptr<GameData> gameData, std::shared_ptr<CurrencyData> currencyData);

    // Opens the window for the box (type, level); a level without a producer lists nothing.
    void Info(TileType type, int level);
    // The window's data for the box, without opening it.
    Rewards::RandomRewardsData Build(TileType type, int level) const;
    Rewards::RandomRewardsData::Item CreateReward(const Group& group) const;

    static std::vector<Group> GroupItems(const std::vector<ProducerData::ProducedItem>& items);
    static std::string GetTileRangeString(const Group& group);
    static std::string GetCurrencyRangeString(const Group& group);
    static std::string GetRangeString(const Group& group,
                                      const std::function<int(const ProducerData::ProducedItem&)>& amount);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IDataLoader> dataLoader_;
    Di::Optional<Tesk::Core::Util::Locale::ILocalizedTextProvider> texts_;
    std::shared_ptr<GameData> gameData_;
    std::shared_ptr<CurrencyData> currencyData_;
};

}  // namespace Pebblefen::Producers
