/*
 * Asks the factory for a selector by the definition's ProducerType on every call and returns its
 * remaining items unchanged.
 */
#include "board/BoxSelectorSource.h"

#include "producers/ITileSelector.h"
#include "producers/ITileSelectorFactory.h"

namespace Pebblefen::Board {

std::vector<ProducerData::ProducedItem> BoxSelectorSource::RemainingItems(const ProducerData& producer) {
    return selectors_->Create(producer.ProducerType, producer)->RemainingItems();
}

}  // namespace Pebblefen::Board
