#pragma once
// The main board's storage and the producer retirement lists. Held by the board record.
#include <optional>
#include <vector>

#include "data/MergeGridData.h"
#include "data/TileType.h"
#include "framework/data/ISaveData.h"

namespace Pebblefen::Data {

class MergeInventoryState {
public:
    int SlotsAvailable = 5;
    std::vector<MergeTileData> Contents;             // in storage order
    std::vector<MergeTileData> DeprecatedProducers;  // retired producers, kept for the storage view
    std::vector<TileType> PendingRetirements;
    std::vector<TileType> CleanupShown;
    std::optional<Framework::Data::SaveTime> DeprecationCleanupTime;
    std::vector<TileType> PendingDeprecationRetirements;
    std::vector<TileType> PendingDeprecationLeftovers;

    bool operator==(const MergeInventoryState&) const = default;
};

}  // namespace Pebblefen::Data
