/*
 * Turns a local size into axis-aligned world bounds centred on the owner's world position.
 */
#include "platform/ui/GridBoundary.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/WorldTransform.h"

namespace Engine {

WorldBounds GridBoundary::Bounds() const {
    auto* o = Owner();
    WorldTransform w = o ? WorldTransform::Of(*o) : WorldTransform{};
    // fabs keeps min below max when a mirrored object has a negative scale.
    Vec2 half{std::fabs(size.x * w.scale.x) * 0.5f, std::fabs(size.y * w.scale.y) * 0.5f};
    Vec2 c = w.Position();
    return {c - half, c + half};
}

PF_COMPONENT(GridBoundary, "GridBoundary", .Field("size", &GridBoundary::size));

}  // namespace Engine
