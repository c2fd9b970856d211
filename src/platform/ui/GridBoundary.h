#pragma once
// The world bounds of a rectangle laid out in the scene: `size` local units centred on its
// object, carried by the object's world position and scale. Boards use one to say which cell
// centres lie on the board. Rotation is not applied (the bounds stay axis-aligned).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

struct WorldBounds {
    Vec2 min, max;
    // Inclusive at every edge.
    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    constexpr Vec2 Center() const { return (min + max) * 0.5f; }
    constexpr Vec2 Size() const { return max - min; }
};

class GridBoundary : public Component {
public:
    Vec2 size{1, 1};

    WorldBounds Bounds() const;
    bool Contains(Vec2 world) const { return Bounds().Contains(world); }
};

}  // namespace Engine
