/*
 * Keeps a map from slot type to generator, filled once in the constructor, and forwards both calls
 * through For, so a slot reaches the same generator whether it is being tested or filled.
 */
#include "orders/generation/DynamicOrderGeneration.h"

#include <stdexcept>

namespace Pebblefen::Orders {

DynamicOrderGeneration::DynamicOrderGeneration(Di::All<IDynamicOrderGenerator> generators) {
    for (auto& generator : generators) {
        if (!generator) continue;
        // emplace leaves an existing entry alone and reports false, so a second generator for a
        // kind stops construction instead of silently replacing the first.
        if (!generators_.emplace(generator->HandlesType(), generator).second)
            throw std::logic_error("Two dynamic order generators serve " + Data::ToString(generator->HandlesType()) +
                                   " slots");
    }
}

IDynamicOrderGenerator& DynamicOrderGeneration::For(const IDynamicOrderGenerator::Slot& slot) const {
    auto it = generators_.find(slot.Type);
    if (it == generators_.end())
        throw std::out_of_range("No dynamic order generator serves " + Data::ToString(slot.Type) + " slots");
    return *it->second;
}

bool DynamicOrderGeneration::CanGenerate(const IDynamicOrderGenerator::Slot& slot) {
    return For(slot).CanGenerate(slot);
}

IDynamicOrderGenerator::Entry DynamicOrderGeneration::GenerateOrder(const IDynamicOrderGenerator::Slot& slot) {
    return For(slot).GenerateOrder(slot);
}

}  // namespace Pebblefen::Orders
