#include "platform/ui/WorldSprites.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Camera.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldTransform.h"

namespace Engine {

Rect WorldSprite::Bounds() const {
    if (options.angle == 0) return screenRect;
    Vec2 c = options.center ? Vec2{screenRect.x, screenRect.y} + *options.center : screenRect.Center();
    float rad = options.angle * 3.14159265358979f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 p : {Vec2{screenRect.x, screenRect.y}, Vec2{screenRect.x + screenRect.w, screenRect.y},
                   Vec2{screenRect.x, screenRect.y + screenRect.h},
                   Vec2{screenRect.x + screenRect.w, screenRect.y + screenRect.h}}) {
        Vec2 d = p - c;
        Vec2 r{c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
        minX = std::min(minX, r.x);
        minY = std::min(minY, r.y);
        maxX = std::max(maxX, r.x);
        maxY = std::max(maxY, r.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

std::optional<WorldSprite> WorldSprites::Place(SpriteRenderer& r, const Camera& camera, SpriteLibrary& sprites) {
    auto* o = r.Owner();
    if (!o) return std::nullopt;
    auto sprite = r.OverrideSprite() && !r.OverrideSprite()->IsDestroyed() ? r.OverrideSprite() : sprites.Get(r.sprite);
    if (!sprite) return std::nullopt;
    WorldTransform w = WorldTransform::Of(*o);
    float k = camera.PixelsPerUnit();
    Vec2 size = (r.size.x > 0 && r.size.y > 0 ? r.size : sprite->WorldSize()) * k;
    Vec2 scale{std::abs(w.scale.x), std::abs(w.scale.y)};
    size = size * scale;
    Vec2 pivot = sprite->Pivot();
    Vec2 at = camera.WorldToScreen(w.Position());
    WorldSprite ws;
    ws.renderer = &r;
    ws.camera = &camera;
    ws.sprite = sprite;
    // The pivot (y up) lands on the object's position.
    ws.screenRect = {at.x - size.x * pivot.x, at.y - size.y * (1 - pivot.y), size.x, size.y};
    ws.options.angle = -w.rotation;  // counter-clockwise in the world is clockwise on screen
    ws.options.center = Vec2{size.x * pivot.x, size.y * (1 - pivot.y)};
    ws.options.flipX = r.flipX != (w.scale.x < 0);
    ws.options.flipY = r.flipY != (w.scale.y < 0);
    return ws;
}

void WorldSprites::Build(const SceneManager& scenes, const std::vector<Camera*>& cameras, SpriteLibrary& sprites,
                         const SortingLayers& layers) {
    items_.clear();
    struct Key {
        int layer, order;
        float y;
        std::size_t seq;
    };
    std::vector<SpriteRenderer*> renderers;
    for (auto* r : scenes.FindObjectsOfType<SpriteRenderer>(false))
        if (r->IsActiveAndEnabled()) renderers.push_back(r);
    for (const Camera* camera : cameras) {
        if (!camera) continue;
        const Vec2 screen = camera->PixelSize();
        const Rect view{0, 0, screen.x, screen.y};
        std::vector<std::pair<Key, WorldSprite>> list;
        for (auto* r : renderers) {
            auto placed = Place(*r, *camera, sprites);
            if (!placed) continue;
            const Rect b = placed->Bounds();
            if (b.x > view.w || b.y > view.h || b.x + b.w < 0 || b.y + b.h < 0) continue;  // off the screen
            float y = WorldTransform::Of(*r->Owner()).Position().y;
            list.push_back(
                {{layers.IndexOf(r->sortingLayerName), r->sortingOrder, y, list.size()}, std::move(*placed)});
        }
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            if (a.first.layer != b.first.layer) return a.first.layer < b.first.layer;
            if (a.first.order != b.first.order) return a.first.order < b.first.order;
            if (a.first.y != b.first.y) return a.first.y > b.first.y;
            return a.first.seq < b.first.seq;
        });
        for (auto& [key, item] : list) items_.push_back(std::move(item));
    }
}

const WorldSprite* WorldSprites::Raycast(Vec2 p) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->renderer->raycastTarget && it->Bounds().Contains(p)) return &*it;
    return nullptr;
}

const WorldSprite* WorldSprites::Find(const SpriteRenderer& renderer) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->renderer == &renderer) return &*it;
    return nullptr;
}

}  // namespace Engine
