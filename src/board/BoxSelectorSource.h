#pragma once
// What a random reward box holds, drawn by the producers' tile selector of the box definition's
// kind (made without a producer state): grouped-random boxes give one item of each group. The
// reward ledger rolls each box through this once, when it records the box.
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "rewards/IBoxSelectorSource.h"

namespace Pebblefen::Producers {
class ITileSelectorFactory;
}

namespace Pebblefen::Board {

class BoxSelectorSource final : public Rewards::IBoxSelectorSource {
public:
    using Interfaces = Di::Interfaces<Rewards::IBoxSelectorSource>;
    using Deps = Di::Deps<Producers::ITileSelectorFactory>;
    explicit BoxSelectorSource(std::shared_ptr<Producers::ITileSelectorFactory> selectors) : selectors_(std::move(selectors)) {}

    std::vector<ProducerData::ProducedItem> RemainingItems(const ProducerData& producer) override;

private:
    std::shared_ptr<Producers::ITileSelectorFactory> selectors_;
};

}  // namespace Pebblefen::Board
