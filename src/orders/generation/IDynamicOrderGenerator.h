#pragma once
// The family of dynamic order generators, one per slot kind, registered with
// PF_PLUGIN(IDynamicOrderGenerator, ...) and found by the island container's scan.
#include "data/DynamicOrderData.h"
#include "data/records/OrderState.h"

namespace Pebblefen::Orders {

class IDynamicOrderGenerator {
public:
    using Slot = Data::DynamicOrderData::SlotEntry;
    using Entry = Data::OrderState::ActiveOrderEntry;

    virtual ~IDynamicOrderGenerator() = default;
    virtual Data::DynamicOrderData::SlotType HandlesType() const = 0;
    // Whether an order can be made for the slot now.
    virtual bool CanGenerate(const Slot& slot) = 0;
    // A new order for the slot; never fails (a generator that finds nothing gives the fallback
    // order). Writes no saved state.
    virtual Entry GenerateOrder(const Slot& slot) = 0;
};

}  // namespace Pebblefen::Orders
