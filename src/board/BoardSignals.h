#pragma once
// The board's messages besides those nested in its services (MergeGrid::..., MergeArea::...).
// What the board hears of the features above it or not built yet comes through ports in this
// folder (ITaskCardNeeds, IActiveBuffs, IWornCostume).
#include <memory>

#include "board/BoardCells.h"
#include "board/PopBubbleCommand.h"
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

// A tile went up one level by a merge (a drag merge, each level of a booster's merge, a power
// merge's target): its kind and the level reached.
struct TileMergedUpSignal {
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

// A tile arrived where it stays: after a drag merge, and when a tile's flight to its cell ends.
// A task card that needs (Type, Level) may fly a sparkle from `Parent` to its Go button.
struct TileArrivedSignal {
    Engine::GameObject* Parent = nullptr;
    float TweenDuration = 3;
    Data::TileType Type = Data::TileType::None;
    int Level = 0;
};

}  // namespace Pebblefen::Board
