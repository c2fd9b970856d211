#pragma once
// What a random reward box holds, drawn by the producers' own selectors: the selector of the
// box definition's kind from the selector factory, made without a producer state, and what it
// has to give in order.
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "rewards/IBoxSelectorSource.h"

namespace Pebblefen::Producers {

class ITileSelectorFactory;

class BoxSelectorSource final : public Rewards::IBoxSelectorSource {
public:
    using Interfaces = Di::Interfaces<Rewards::IBoxSelectorSource>;
    using Deps = Di::Deps<ITileSelectorFactory>;
    explicit BoxSelectorSource(std::shared_ptr<ITileSelectorFactory> selectors);

    // Throws std::invalid_argument for a kind that keeps its stock in a producer state, and
    // TileSelectorError for a definition the kind cannot pick from.
    std::vector<Data::ProducerData::ProducedItem> RemainingItems(const Data::ProducerData& producer) override;

private:
    std::shared_ptr<ITileSelectorFactory> selectors_;
};

}  // namespace Pebblefen::Producers
