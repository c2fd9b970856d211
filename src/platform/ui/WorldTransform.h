#pragma once
// World placement of scene objects: each transform's position, rotation (degrees,
// counter-clockwise) and scale applied under its parent's.
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace Engine {

struct WorldTransform {
    // x' = a x + c y + tx, y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float rotation = 0;  // accumulated degrees
    Vec2 scale{1, 1};    // accumulated scale

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The local point that Apply maps to `p`; the origin for a transform scaled to nothing.
    Vec2 Inverse(Vec2 p) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {};
        float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (a * y - b * x) / det};
    }
    Vec2 Position() const { return {tx, ty}; }
    WorldTransform Then(const Transform& local) const;  // a child's, under this one

    static WorldTransform Of(const GameObject& object);
};

// An object's world position, and moving it to one (through its parent's placement).
Vec2 WorldPositionOf(const GameObject& object);
void SetWorldPosition(GameObject& object, Vec2 world);
// The local position under `object`'s parent that stands at `world`.
Vec2 LocalPositionFor(const GameObject& object, Vec2 world);

}  // namespace Engine
