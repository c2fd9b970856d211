#include "platform/ui/WorldTransform.h"

#include <cmath>

namespace Engine {

WorldTransform WorldTransform::Then(const Transform& t) const {
    float rad = t.localRotation * 3.14159265358979f / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Local matrix: rotate, then scale (columns: x axis, y axis).
    float la = cs * t.localScale.x, lb = sn * t.localScale.x;
    float lc = -sn * t.localScale.y, ld = cs * t.localScale.y;
    WorldTransform w;
    w.a = a * la + c * lb;
    w.b = b * la + d * lb;
    w.c = a * lc + c * ld;
    w.d = b * lc + d * ld;
    Vec2 p = Apply(t.localPosition);
    w.tx = p.x;
    w.ty = p.y;
    w.rotation = rotation + t.localRotation;
    w.scale = scale * t.localScale;
    return w;
}

// From the root down, each transform under its parent's (recursing keeps the per-frame
// placement of every drawn object free of heap work; scene trees are only a few levels deep).
WorldTransform WorldTransform::Of(const GameObject& object) {
    const GameObject* parent = object.Parent();
    return (parent ? Of(*parent) : WorldTransform{}).Then(object.GetTransform());
}

Vec2 WorldPositionOf(const GameObject& object) { return WorldTransform::Of(object).Position(); }

Vec2 LocalPositionFor(const GameObject& object, Vec2 world) {
    return object.Parent() ? WorldTransform::Of(*object.Parent()).Inverse(world) : world;
}

void SetWorldPosition(GameObject& object, Vec2 world) {
    object.GetTransform().localPosition = LocalPositionFor(object, world);
}

}  // namespace Engine
