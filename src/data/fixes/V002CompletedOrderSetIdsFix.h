#pragma once
// Completed order sets were only counted; their ids are listed now. The first four sets are the
// story's "OrderSet00" to "OrderSet03"; from then on the order generator names the set it builds
// after n completed sets "Dynamic" n + 1 (Dynamic5, Dynamic6, ...).
#include <string>

#include "data/records/CraftingState.h"
#include "framework/data/IDataFix.h"

namespace Pebblefen::Data {

class V002CompletedOrderSetIdsFix final : public Framework::Data::IDataFix<CraftingState> {
public:
    static constexpr int StorySets = 4;

    // The id of the set completed as number `index` (from 0).
    static std::string SetId(int index);

    int Version() const override { return 2; }
    void Apply(CraftingState& data) override;
};

}  // namespace Pebblefen::Data
