/*
 * Lists what a box definition can give by making a fresh selector on each call and asking it once;
 * the selector is gone when the call returns.
 */
#include "producers/BoxSelectorSource.h"

#include "producers/ITileSelector.h"
#include "producers/ITileSelectorFactory.h"

namespace Pebblefen::Producers {

BoxSelectorSource::BoxSelectorSource(std::shared_ptr<ITileSelectorFactory> selectors)
    : selectors_(std::move(selectors)) {}

std::vector<Data::ProducerData::ProducedItem> BoxSelectorSource::RemainingItems(const Data::ProducerData& producer) {
    return selectors_->Create(producer.ProducerType, producer)->RemainingItems();
}

}  // namespace Pebblefen::Producers
