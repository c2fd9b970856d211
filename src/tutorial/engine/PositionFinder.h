#pragma once
// A place looked up when it is needed: a world position, and from it, where one can be given, a
// point on the screen. A finder without a screen point places its pointer by the world position.
#include <optional>

#include "data/DataTypes.h"

namespace Pebblefen::Tutorial {

class PositionFinder {
public:
    virtual ~PositionFinder() = default;
    virtual Data::Float3 GetPosition() = 0;
    virtual std::optional<Data::Float2> GetScreenPosition(Data::Float3 /*worldPosition*/) { return std::nullopt; }
};

}  // namespace Pebblefen::Tutorial
