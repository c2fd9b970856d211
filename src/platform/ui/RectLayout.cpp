/*
 * Computes where UI objects lie by recursing up to the root canvas and applying each transform on
 * the way back down. Every placement pairs an unscaled rectangle with a mapping to the screen;
 * local scale changes only the mapping, so descendants inherit it. Nothing is cached here, so each
 * query repeats the walk.
 */
#include "platform/ui/RectLayout.h"

#include "platform/ui/Canvas.h"

namespace Engine {

Rect RectMapping::Apply(const Rect& r) const {
    // A negative sy swaps top and bottom, hence the minimum and the absolute sizes. With sy -1 and
    // ty 200, y 130 and height 50 map to 70 and 20, giving screen y 20 and height 50.
    Vec2 a = Apply(Vec2{r.x, r.y});
    Vec2 b = Apply(Vec2{r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

RectMapping RectMapping::ScaledAround(Vec2 origin, Vec2 scale) const {
    // p' = origin + (p - origin) * scale, then this mapping.
    RectMapping m;
    m.sx = sx * scale.x;
    m.sy = sy * scale.y;
    // Expanding the formula leaves the constant sx * origin * (1 - scale). With sx 1, tx 0, origin
    // 10 and scale 2, tx becomes -10, so point 10 stays at 10.
    m.tx = tx + sx * origin.x * (1 - scale.x);
    m.ty = ty + sy * origin.y * (1 - scale.y);
    return m;
}

Rect LayoutRect(const Rect& parent, const Transform& t) {
    if (!t.isRect) return parent;
    float minX = parent.x + parent.w * t.anchorMin.x, maxX = parent.x + parent.w * t.anchorMax.x;
    float minY = parent.y + parent.h * t.anchorMin.y, maxY = parent.y + parent.h * t.anchorMax.y;
    // sizeDelta adds to the anchors' span: equal anchors make it the size itself, while anchors 0
    // to 1 in a parent 400 wide with sizeDelta -20 give 380.
    float w = (maxX - minX) + t.sizeDelta.x;
    float h = (maxY - minY) + t.sizeDelta.y;
    // The pivot sits at the anchor point (the anchors' span split at the pivot) plus the offset.
    float pivotX = minX + (maxX - minX) * t.pivot.x + t.anchoredPosition.x;
    float pivotY = minY + (maxY - minY) * t.pivot.y + t.anchoredPosition.y;
    return {pivotX - w * t.pivot.x, pivotY - h * t.pivot.y, w, h};
}

RectPlacement ChildPlacement(const RectPlacement& parent, const Transform& child) {
    RectPlacement p;
    p.rect = LayoutRect(parent.rect, child);
    p.toScreen = parent.toScreen;
    if (child.isRect && !(child.localScale == Vec2{1, 1})) {
        // The pivot comes from the finished rectangle, as it is the point that must stay put under
        // scaling.
        Vec2 pivot{p.rect.x + p.rect.w * child.pivot.x, p.rect.y + p.rect.h * child.pivot.y};
        p.toScreen = parent.toScreen.ScaledAround(pivot, child.localScale);
    }
    return p;
}

RectPlacement CanvasPlacement(Vec2 screenSize, float scaleFactor) {
    if (scaleFactor <= 0) scaleFactor = 1;
    RectPlacement p;
    p.rect = {0, 0, screenSize.x / scaleFactor, screenSize.y / scaleFactor};
    // UI y 0 lands on the screen's bottom edge. For 1920 x 1080 at scale 2 the rectangle is 960 x
    // 540, and y 540 maps to 0.
    p.toScreen = {scaleFactor, -scaleFactor, 0, screenSize.y};
    return p;
}

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (auto* o = &object; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

namespace {
// `object`'s placement under the root canvas's object `root`, one of its ancestors (or itself).
RectPlacement PlacementUnder(const GameObject& object, const GameObject& root) {
    if (&object == &root) {
        // The root canvas covers the screen whatever its own rect fields say.
        auto* canvas = root.GetComponent<Canvas>();
        return CanvasPlacement(canvas->PixelSize(), canvas->ScaleFactor());
    }
    // `root` must be the object or an ancestor; otherwise the recursion would run past the top and
    // dereference a null parent.
    return ChildPlacement(PlacementUnder(*object.Parent(), root), object.GetTransform());
}
}  // namespace

std::optional<RectPlacement> PlacementOf(const GameObject& object) {
    const GameObject* rootObject = nullptr;
    for (auto* o = &object; o; o = o->Parent())
        if (o->GetComponent<Canvas>()) rootObject = o;
    if (!rootObject) return std::nullopt;
    return PlacementUnder(object, *rootObject);
}

std::optional<Rect> ScreenRectOf(const GameObject& object) {
    auto p = PlacementOf(object);
    if (!p) return std::nullopt;
    return p->ScreenRect();
}

}  // namespace Engine
