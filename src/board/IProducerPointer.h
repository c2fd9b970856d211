#pragma once
// Where the idle board's hint points at a producer when an aimed hint finds nothing to merge:
// the tutorial's own hand, shown over the board (it stays up while the board is open). Served by
// the tutorial's pointers; a board without them shows no producer pointer.
#include <optional>

#include "platform/engine/Math.h"

namespace Pebblefen::Board {

class IProducerPointer {
public:
    virtual ~IProducerPointer() = default;
    // `world` in the board's world, `screen` the same point on screen when the board camera
    // gives one. Asked again every frame while the pointer is wanted.
    virtual void ShowProducerPointer(Engine::Vec2 world, std::optional<Engine::Vec2> screen) = 0;
    virtual void HideProducerPointer() = 0;
};

}  // namespace Pebblefen::Board
