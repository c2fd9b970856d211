#pragma once
// The messages of the board's storage command, which moves tiles between the board and storage
// (it lives with the board, above this library). They are defined here, below both, so that the
// storage monitors hear the very classes the command fires.
#include <functional>
#include <string>

#include "data/TileType.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Producers {

struct MergeStorageCommand {
    // A tile went into storage: into the item slots, or as a retired producer (IsRetirement);
    // automatic retirements set IsAutomatic.
    struct AddSignal {
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
        bool IsRetirement = false;
        bool IsAutomatic = false;
    };
    // A tile came out of storage, from the item slots or a producer slot.
    struct RemoveSignal {
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
        bool IsProducerSlot = false;
    };
    // The storage window opened: recount the producer slots.
    struct RefreshProducersSignal {};
};

// A storage window's request to move a stored tile back onto the board: the item of slot
// `Index`, or (IsProducer) the first retired producer of `Type`. `OnSuccess` runs once the tile
// is on the board; a refused request never runs it.
struct StorageRemoveRequest {
    int Index = 0;
    std::string Icon;  // the sprite of the tapped row
    Engine::Vec2 Position;
    std::function<void()> OnSuccess;
    bool IsProducer = false;
    Data::TileType Type = Data::TileType::None;
};
// The two storage windows' requests, as the windows name them (`using RemoveSignal = ...`): the
// current window and the older one. The board's storage command answers both alike.
struct MergeStorageViewRemoveSignal : StorageRemoveRequest {};
struct MergeStorageListViewRemoveSignal : StorageRemoveRequest {};

}  // namespace Pebblefen::Producers
