#pragma once
// What tutorials ask of the merge board: counts, whether it is full, where its tiles stand (in the
// board's own world) and how the board camera shows a point. The game's answer is
// GameTutorialBoard, over the board once it exists; tests give their own.
#include <optional>
#include <vector>

#include "data/TileType.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Tutorial {

class ITutorialBoard {
public:
    virtual ~ITutorialBoard() = default;
    virtual int GetAvailableCount(Data::TileType type, int level) const = 0;
    virtual bool IsFull() const = 0;
    // The tiles of exactly this kind and level that are not boxed, trapped or bubbled, in the
    // board's order (`out` is emptied first).
    virtual void MatchingTilePositions(Data::TileType type, int level, std::vector<Engine::Vec2>& out) const = 0;
    // The tile of exactly this kind and level nearest the world origin (the first in the board's
    // order among equals); none without such a tile.
    virtual std::optional<Engine::Vec2> NearestToOrigin(Data::TileType type, int level) const = 0;
    virtual Engine::Vec2 GridMiddle() const = 0;
    // A board point on screen, through the board camera; none without one.
    virtual std::optional<Engine::Vec2> ToScreen(Engine::Vec2 world) const = 0;
};

}  // namespace Pebblefen::Tutorial
