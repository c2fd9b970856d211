#pragma once
// The random reward box: a tile (or card-pack) reward whose value is "RandomRewardBox" stands
// for a box whose contents are drawn from its definition's producer at that level. The ledger
// rolls each box once, when its row is made, and saves what it rolled.
#include <memory>
#include <vector>

#include "data/RewardData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class IDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class IBoxSelectorSource;

class RandomRewardBoxResolver {
public:
    static constexpr const char* BoxValue = "RandomRewardBox";
    using Deps = Di::Deps<Data::IDataLoader, IBoxSelectorSource>;

    RandomRewardBoxResolver(std::shared_ptr<Data::IDataLoader> dataLoader,
                            std::shared_ptr<IBoxSelectorSource> selectors);

    static bool IsBox(const Data::RewardData& reward);
    // Empty when the reward's value names no item type.
    std::vector<Data::RewardData> Roll(const Data::RewardData& box);
    // The contents: currency rewards and tile (or card-pack) rewards, items of amount 0 left out.
    // Throws std::out_of_range for a missing definition, std::invalid_argument for a definition
    // without a producer, std::logic_error when no selector source is bound.
    std::vector<Data::RewardData> Roll(Data::TileType type, int level);

private:
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<IBoxSelectorSource> selectors_;
};

}  // namespace Pebblefen::Rewards
