/*
 * Converts between object placements and screen points: CenterOf and PivotOf read a point, and
 * MoveTo puts a pivot on one, working through the parent's placement.
 */
#include "rewards/ScreenPoints.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::Rewards::ScreenPoints {

std::optional<Engine::Vec2> CenterOf(const Engine::GameObject& object, const Engine::Camera* camera) {
    if (Engine::RootCanvasOf(object)) {
        auto rect = Engine::ScreenRectOf(object);
        if (!rect) return std::nullopt;
        return Engine::Vec2{rect->x + rect->w / 2, rect->y + rect->h / 2};
    }
    // Off a canvas only the camera can give a screen point, and it is the object's position that
    // is projected.
    if (!camera) return std::nullopt;
    return camera->WorldToScreen(Engine::WorldPositionOf(object));
}

std::optional<Engine::Vec2> PivotOf(const Engine::GameObject& object) {
    auto placement = Engine::PlacementOf(object);
    if (!placement) return std::nullopt;
    const auto& t = object.GetTransform();
    const Engine::Rect& r = placement->rect;
    // The pivot is a fraction of the rectangle: x 100, width 40 and pivot 0.5 give 120 before
    // toScreen is applied.
    return placement->toScreen.Apply(Engine::Vec2{r.x + t.pivot.x * r.w, r.y + t.pivot.y * r.h});
}

void MoveTo(Engine::GameObject& object, Engine::Vec2 screen) {
    auto* parent = object.Parent();
    if (!parent) return;
    auto placement = Engine::PlacementOf(*parent);
    if (!placement) return;
    const Engine::Vec2 local = placement->ToLocal(screen);
    auto& t = object.GetTransform();
    t.isRect = true;
    t.anchorMin = t.anchorMax = {0, 0};
    // Offsets count from the anchors, now at the parent's corner, so the rectangle's origin is
    // subtracted: local x 10 in a parent starting at -50 gives 60.
    t.anchoredPosition = {local.x - placement->rect.x, local.y - placement->rect.y};
}

}  // namespace Pebblefen::Rewards::ScreenPoints
