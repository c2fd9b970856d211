/*
 * Forwards each definitions query to the shared data loader at call time and keeps no copy of the
 * data here.
 */
#include "events/LoadedCosmeticEventDefinitions.h"

#include <stdexcept>

#include "data/DataLoader.h"

namespace Pebblefen::Events {

LoadedCosmeticEventDefinitions::LoadedCosmeticEventDefinitions(std::shared_ptr<Data::DataLoader> loader)
    : loader_(std::move(loader)) {
    // Refusing a null loader here is what lets the getters below dereference it without a check.
    if (!loader_) throw std::invalid_argument("The cosmetic events' definitions need the data loader");
}

const Data::CosmeticProgressionEventData& LoadedCosmeticEventDefinitions::DefaultCosmeticProgression() const {
    return loader_->CosmeticProgressionEventData();
}
const Data::ThriftShopEventData& LoadedCosmeticEventDefinitions::ThriftShop() const {
    return loader_->ThriftShopEventData();
}
const Data::CosmeticsData& LoadedCosmeticEventDefinitions::Cosmetics() const { return loader_->CosmeticsData(); }

}  // namespace Pebblefen::Events
