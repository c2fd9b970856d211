#pragma once
// The messages of the board's storage command, which moves tiles between the board and storage
// (it lives with the board, above this library). They are defined here, below both, so that the
// storage monitors hear the very classes the command fires.
#include "data/TileType.h"

namespace Pebblefen::Producers {

struct MergeStorageCommand {
    // A tile went into storage: into the item slots, or as a retired producer (IsRetirement);
    // automatic retirements set IsAutomatic.
    struct AddSignal {
        TileType Type = TileType::None;
        int Level = 0;
        bool IsRetirement = false;
        bool IsAutomatic = false;
    };
    // A tile came out of storage, from the item slots or a producer slot.
    struct RemoveSignal {
        TileType Type = TileType::None;
        int Level = 0;
        bool IsProducerSlot = false;
    };
    // The storage window opened: recount the producer slots.
    struct RefreshProducersSignal {};
};

}  // namespace Pebblefen::Producers
