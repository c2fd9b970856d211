/*
 * Helper functions for time stamps, the object tree, camera bounds and scrolling. The scrolling
 * ones build on one another: ScreenBoundsOf merges the rectangles met while visiting an object,
 * NormalizeScrollDistance uses it to size the content, and ScrollToCenter uses both to bring a
 * target into the middle. Where a needed rectangle is missing they give no bounds, return 0 or
 * leave the position alone.
 */
#include "core/Extensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"

namespace Pebblefen::Core {

std::int64_t Extensions::ToUnixTimeMicroseconds(Engine::UtcTime timestamp) {
    return std::chrono::duration_cast<std::chrono::microseconds>(timestamp.time_since_epoch()).count();
}

std::string Extensions::GetPathInScene(const Engine::GameObject& gameObject) {
    std::string path = gameObject.Name();
    for (const Engine::GameObject* up = gameObject.Parent(); up != nullptr; up = up->Parent())
        path = up->Name() + "/" + path;
    return path;
}

// atIndex counts active children only: with [inactive, A, inactive, B], index 1 gives B. A
// negative index, or one past the last active child, gives nullptr.
Engine::GameObject* Extensions::FindActiveChild(const Engine::GameObject& parent, int atIndex) {
    int seen = 0;
    for (const auto& child : parent.Children()) {
        if (!child->ActiveSelf()) continue;
        if (seen++ == atIndex) return child.get();
    }
    return nullptr;
}

void Extensions::ForEachChild(const Engine::GameObject& parent,
                              const std::function<void(Engine::GameObject&)>& action) {
    // The size is asked for on each turn and the child fetched by index, so an action that adds or
    // removes children cannot leave an invalid iterator behind.
    for (std::size_t i = 0; i < parent.Children().size(); ++i) {
        Engine::GameObject* child = parent.Child(i);
        if (child != nullptr) action(*child);
    }
}

bool Extensions::IsOnCamera(Engine::Vec2 worldPosition, Engine::Rect bounds) {
    // Only y has a margin: with y = -5 and h = 10 a point must lie from -3.5 to 3.5. `top` is the
    // smaller y, and bounds less than 3 high let no point through.
    const float top = bounds.y + 1.5f, bottom = bounds.y + bounds.h - 1.5f;
    return worldPosition.x >= bounds.x && worldPosition.x <= bounds.x + bounds.w && worldPosition.y >= top &&
           worldPosition.y <= bottom;
}

Engine::Rect Extensions::OrthographicBounds(const Engine::Camera& camera) {
    const Engine::Vec2 screen = camera.PixelSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    // orthographicSize is half the visible height: 5 on a 1920x1080 screen gives h = 10 and w of
    // about 17.8.
    const float h = 2 * camera.orthographicSize, w = aspect * h;
    const Engine::Vec2 c = camera.Position();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool Extensions::OverlapPoint(Engine::Vec2 v, const std::vector<Engine::Vec2>& p) {
    bool inside = false;
    // Even-odd test: a ray towards larger x flips the answer at each edge it crosses. j starts at
    // the last point to include the closing edge; for an empty list size() - 1 wraps round, but
    // the loop body does not run.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // The first test holds only when the two ends differ in y, which keeps the divisor from
        // being zero.
        if ((p[i].y > v.y) != (p[j].y > v.y) && v.x < (p[j].x - p[i].x) * (v.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    }
    return inside;
}

std::optional<Engine::Rect> Extensions::ScreenBoundsOf(const Engine::GameObject& object) {
    std::optional<Engine::Rect> bounds;
    object.Visit([&](const Engine::GameObject& o) {
        if (auto r = Engine::ScreenRectOf(o)) {
            if (!bounds) {
                bounds = *r;
            } else {
                // Sizes cannot be merged directly, so both become edges first: {0, 0, 10, 10} and
                // {5, 5, 10, 10} give {0, 0, 15, 15}.
                const float left = std::min(bounds->x, r->x), top = std::min(bounds->y, r->y);
                const float right = std::max(bounds->x + bounds->w, r->x + r->w);
                const float bottom = std::max(bounds->y + bounds->h, r->y + r->h);
                bounds = Engine::Rect{left, top, right - left, bottom - top};
            }
        }
        return true;
    });
    return bounds;
}

Engine::Rect Extensions::TransformBoundsTo(const Engine::GameObject* source, const Engine::GameObject& target) {
    if (!source) return {};
    const auto from = Engine::PlacementOf(*source);
    const auto to = Engine::PlacementOf(target);
    if (!from || !to) return {};
    const Engine::Rect screen = from->ScreenRect();
    float left = 0, right = 0, bottom = 0, top = 0;
    bool first = true;
    // All four corners are converted, since under a rotation any of them can hold an extreme. The
    // first one seeds the edges; starting from 0 would pull the target's origin into the box.
    for (const Engine::Vec2 corner :
         {Engine::Vec2{screen.x, screen.y}, Engine::Vec2{screen.x + screen.w, screen.y},
          Engine::Vec2{screen.x, screen.y + screen.h}, Engine::Vec2{screen.x + screen.w, screen.y + screen.h}}) {
        const Engine::Vec2 local = to->ToLocal(corner);
        left = first ? local.x : std::min(left, local.x);
        right = first ? local.x : std::max(right, local.x);
        bottom = first ? local.y : std::min(bottom, local.y);
        top = first ? local.y : std::max(top, local.y);
        first = false;
    }
    return {left, bottom, right - left, top - bottom};
}

float Extensions::NormalizeScrollDistance(const Engine::ScrollRect& scrollRect, int axis, float distance) {
    if (axis < 0 || axis > 2) throw std::out_of_range("Invalid Vector3 index!");
    if (axis == 2) return 0;  // rectangles have no depth: nothing to scroll along it
    const Engine::GameObject* viewport = scrollRect.viewport.Get() ? scrollRect.viewport.Get() : scrollRect.Owner();
    const auto view = viewport ? Engine::ScreenRectOf(*viewport) : std::nullopt;
    const auto content = scrollRect.content.Get() ? ScreenBoundsOf(*scrollRect.content.Get()) : std::nullopt;
    if (!view) return 0;
    const float contentSize = content ? (axis == 0 ? content->w : content->h) : 0.0f;
    // The distance the content can travel: 1000 high in a viewport of 400 leaves 600, so a
    // distance of 150 becomes 0.25.
    const float range = contentSize - (axis == 0 ? view->w : view->h);
    // Content exactly as large as the viewport cannot scroll; dividing would give no number.
    if (std::abs(range) < 1e-4f) return 0;
    return distance / range;
}

void Extensions::ScrollToCenter(Engine::ScrollRect& scrollRect, const Engine::GameObject& target) {
    const Engine::GameObject* viewport = scrollRect.viewport.Get() ? scrollRect.viewport.Get() : scrollRect.Owner();
    const auto view = viewport ? Engine::ScreenRectOf(*viewport) : std::nullopt;
    const auto bounds = ScreenBoundsOf(target);
    if (!view || !bounds) return;
    // Screen y grows downwards: a target below the centre gives a positive distance, which
    // scrolls towards the bottom (a smaller normalised position).
    const float distance = bounds->Center().y - view->Center().y;
    Engine::Vec2 position = scrollRect.NormalizedPosition();
    // Clamped, so a target near either end may stop short of the centre. From 0.5, a distance of
    // 150 over a range of 600 gives 0.25; x goes back as it was read.
    position.y = std::clamp(position.y - NormalizeScrollDistance(scrollRect, 1, distance), 0.0f, 1.0f);
    scrollRect.SetNormalizedPosition(position);
}

}  // namespace Pebblefen::Core
