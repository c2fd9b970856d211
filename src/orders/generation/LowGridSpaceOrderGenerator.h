#pragma once
// Low-space slots: when the board is nearly full, an order for the highest items already lying
// free on it, so that serving it clears cells. From PossiblyFillPercentage of the board filled an
// order may appear (the chance rising linearly), from GuaranteeFillPercentage it always may; the
// items asked are plain chain levels with an order value that the player's producers make and
// that lie free (not trapped, boxed or bubbled) on the board, each asked once, highest first.
#include <memory>
#include <utility>
#include <vector>

#include "orders/generation/AbstractDynamicOrderGenerator.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Board {
class MergeGridCountCache;
}  // namespace Pebblefen::Board
namespace Pebblefen::Producers {
class MergeResources;
}  // namespace Pebblefen::Producers
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Orders {

class LowGridSpaceOrderGenerator final : public AbstractDynamicOrderGenerator {
public:
    using Item = std::pair<Data::TileType, int>;
    using Deps =
        Di::Deps<Data::IDataLoader, Framework::Data::ISaveManager<Data::OrderState>, IOrderSettings, IRandomSource,
                 Board::MergeGridCountCache, Producers::MergeResources, Core::ISendAnalyticsCommand>;
    LowGridSpaceOrderGenerator(std::shared_ptr<Data::IDataLoader> dataLoader,
                               std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> ordersState,
                               std::shared_ptr<IOrderSettings> settings, std::shared_ptr<IRandomSource> random,
                               std::shared_ptr<Board::MergeGridCountCache> counts,
                               std::shared_ptr<Producers::MergeResources> resources,
                               std::shared_ptr<Core::ISendAnalyticsCommand> analytics);

    Data::DynamicOrderData::SlotType HandlesType() const override {
        return Data::DynamicOrderData::SlotType::LowGridSpace;
    }
    bool CanGenerate(const Slot& slot) override;

    // Every level with an order value of every plain chain, in the configuration's order.
    void RefreshLowGridCache();
    // The eligible board entries, highest level first (ties in the counts' order).
    std::vector<Item> EligibleTiles() const;

protected:
    std::vector<Data::TaskRequirement> GenerateRequirements(const Slot& slot) override;

private:
    std::shared_ptr<Board::MergeGridCountCache> counts_;
    std::shared_ptr<Producers::MergeResources> resources_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::vector<Item> lowGridCache_;
};

}  // namespace Pebblefen::Orders
