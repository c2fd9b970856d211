#pragma once
// The producer behind one tip-jar level: powered (its power is the jar's fill) and rechargeable
// at once when full, holding one item per reward of the level in order. A tile or card-pack
// reward becomes that item with its level and quantity; any other its currency and amount.
#include <memory>

#include "data/ProducerData.h"
#include "producers/AbstractTileProducer.h"
#include "social/TipJarDefinition.h"

namespace Pebblefen::Social {

class TipJarProducer final : public Producers::AbstractTileProducer {
public:
    TipJarProducer(std::shared_ptr<Data::ProducerState> state,
                   std::shared_ptr<Framework::Core::ITimeProvider> timeProvider,
                   std::shared_ptr<Producers::ITileSelectorFactory> tileSelectorFactory,
                   std::shared_ptr<Engine::Timers> timers, const TipJarDefinition& data, int level);

    // The producer definition of one level.
    static Data::ProducerData ProducerDataFor(const TipJarDefinition::RewardLevelEntry& level);

protected:
    const Data::ProducerData& GetProducerData() override { return producerData_; }

private:
    Data::ProducerData producerData_;
};

}  // namespace Pebblefen::Social
