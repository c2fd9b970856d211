#pragma once
// Serves each dynamic slot with the generator of its kind (one per kind, found by the scan).
#include <map>
#include <memory>

#include "orders/generation/IDynamicOrderGenerator.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Orders {

class DynamicOrderGeneration final {
public:
    using Deps = Di::Deps<Di::All<IDynamicOrderGenerator>>;
    // Throws std::logic_error when two generators serve one kind.
    explicit DynamicOrderGeneration(Di::All<IDynamicOrderGenerator> generators);

    // Both throw std::out_of_range for a kind without a generator.
    bool CanGenerate(const IDynamicOrderGenerator::Slot& slot);
    IDynamicOrderGenerator::Entry GenerateOrder(const IDynamicOrderGenerator::Slot& slot);

private:
    IDynamicOrderGenerator& For(const IDynamicOrderGenerator::Slot& slot) const;

    std::map<Data::DynamicOrderData::SlotType, std::shared_ptr<IDynamicOrderGenerator>> generators_;
};

}  // namespace Pebblefen::Orders
