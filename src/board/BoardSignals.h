#pragma once
// Messages the board sends and hears besides those nested in its services (MergeGrid::...,
// MergeArea::...). The board's own are first. Then messages whose owners (task cards, orders,
// the bottom bar, buffs, costumes, debug items) are built later or above the board: they are
// defined here under the names those owners give them on the bus, the board install declares
// them on the global bus, and the owners fire and hear these very classes.
#include <memory>
#include <string>
#include <vector>

#include "board/BoardCells.h"
#include "board/PopBubbleCommand.h"
#include "data/TaskRequirement.h"
#include "data/TileType.h"
#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
}

namespace Pebblefen::Board {

// After every recorded tile, every removal with signalling, every tile of a bulk removal and a
// tile's merge up or level down. `Tiles` is the board's registry (null from a tile's own level
// change), valid only while the signal is delivered.
struct TileUpdateSignal {
    const TileMap* Tiles = nullptr;
    std::shared_ptr<IMergeTile> Tile;
    Data::TileType Type = Data::TileType::None;
    int Level = 0;
};

// A kind reached a new highest level (the sticker book listens).
struct MaxTileUpdatedSignal {};

// After every drag merge and power merge: the kind and the level reached, where it happened.
struct OnMergeSignal {
    Data::TileType Type = Data::TileType::None;
    int Level = 0;
    Engine::Vec2 FromPosition;
};

// A bubble's time is up (IsExpired) or the player pops it: PopBubbleCommand::Signal
// (board/PopBubbleCommand.h).

// ---- Owned above the board ----------------------------------------------------------------

// An island task was completed (task markers): TaskStateCompletedSignal when its completion is
// recorded, TaskCompletedSignal a moment later (also fired with no task by the order service after
// each rebuild of the order list).
struct TaskMarker {
    struct TaskStateCompletedSignal {
        std::string TaskId;
    };
    struct TaskCompletedSignal {
        std::string TaskId;  // empty: no task
    };
};

// A task card that needs (Type, Level) shows a sparkle flying from `Parent` to its Go button.
struct TweenToGoButtonCommand {
    struct InvokeSignal {
        Engine::GameObject* Parent = nullptr;
        float TweenDuration = 3;
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
    };
};

// The board screen's bottom bar: its board button and its social icon.
struct BottomBarView {
    struct ToggleInventoryIconSignal {};
    struct ToggleSocialIconSignal {
        bool IsVisible = true;
    };
};

// Every activation and end of a timed buff.
struct BuffRegistry {
    struct BuffActivationSignal {
        std::string Attribute;
        std::string Name;
        bool IsActive = false;
        std::string Id;
    };
};

// The avatar's worn costume changed.
struct SwapCostumeCommand {
    struct Signal {
        std::string CostumeId;
        std::string Id;
        int TierIndex = 0;
    };
};

// The debug item that removes the selected tile.
struct DebugDestroyTile {
    struct Signal {};
};

}  // namespace Pebblefen::Board
