/*
 * Turns a count of n into the ids for indexes 0 to n - 1 and appends those not yet listed.
 */
#include "data/fixes/V002CompletedOrderSetIdsFix.h"

#include <algorithm>

namespace Pebblefen::Data {

// Index 3 gives OrderSet03 and index 4 gives Dynamic5, so no set is called Dynamic4.
std::string V002CompletedOrderSetIdsFix::SetId(int index) {
    return index < StorySets ? "OrderSet0" + std::to_string(index) : "Dynamic" + std::to_string(index + 1);
}

void V002CompletedOrderSetIdsFix::Apply(CraftingState& data) {
    auto& ids = data.CompletedOrderSetIds;
    for (int i = 0; i < data.CompletedOrderSets; ++i) {
        std::string id = SetId(i);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
    }
}

}  // namespace Pebblefen::Data
