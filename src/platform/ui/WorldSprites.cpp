/*
 * Turns the active sprite renderers and tilemaps into screen-space draw lists, one camera after
 * another. Build sorts both kinds together for each camera, then sends sprites to items_ and has
 * PlaceTiles add cells to tiles_. Tiles are grouped into runs_, and each run notes how many items
 * precede it, which is what interleaves tiles with sprites. Raycast and Find read items_ from the
 * end, so tiles are not hit. Items hold plain pointers to their renderer and camera, which must
 * stay alive while the lists are in use.
 */
#include "platform/ui/WorldSprites.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/Camera.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Tilemap.h"
#include "platform/ui/WorldTransform.h"

namespace Engine {

Rect WorldSprite::Bounds() const {
    // Without rotation the rectangle is its own box. Otherwise the four corners are turned and
    // boxed: 40 by 20 turned by 90 degrees about its middle becomes 20 by 40.
    if (options.angle == 0) return screenRect;
    // The centre in the options is an offset from the rectangle's top-left corner, not a screen
    // point.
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
    // An override sprite wins until it is destroyed; then the renderer's own sprite is used again.
    auto sprite = r.OverrideSprite() && !r.OverrideSprite()->IsDestroyed() ? r.OverrideSprite() : sprites.Get(r.sprite);
    if (!sprite) return std::nullopt;
    WorldTransform w = WorldTransform::Of(*o);
    float k = camera.PixelsPerUnit();
    // The renderer's size counts when both sides are positive, else the sprite's natural size
    // does. World units become pixels here: 2 by 1 units at 96 pixels per unit give 192 by 96.
    Vec2 size = (r.size.x > 0 && r.size.y > 0 ? r.size : sprite->WorldSize()) * k;
    // Magnitudes keep the rectangle's sides from turning negative; the sign of the scale becomes a
    // flip below.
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
    // This is the pivot measured down from the top-left corner, so turning the sprite leaves the
    // object's position fixed. For a height of 100 and a pivot y of 0.25 it lies 75 pixels down.
    ws.options.center = Vec2{size.x * pivot.x, size.y * (1 - pivot.y)};
    // A negative scale and the flip flag cancel each other, as two mirrorings do.
    ws.options.flipX = r.flipX != (w.scale.x < 0);
    ws.options.flipY = r.flipY != (w.scale.y < 0);
    return ws;
}

namespace {
// Whether the mask's texel under a cell's centre is not fully transparent.
bool MaskShows(const Texture& mask, Vec2 origin, const WorldTransform& w, Vec2 cell, Cell at) {
    const Vec2 centre =
        w.Apply({(static_cast<float>(at.x) + 0.5f) * cell.x, (static_cast<float>(at.y) + 0.5f) * cell.y});
    // One texel covers one world unit, counted from the origin.
    const int i = static_cast<int>(std::trunc(centre.x - origin.x)),
              j = static_cast<int>(std::trunc(centre.y - origin.y));
    // A cell whose centre falls outside the mask is hidden.
    if (i < 0 || j < 0 || i >= mask.Width() || j >= mask.Height()) return false;
    return (mask.PixelAt(i, j) & 0xFFu) != 0;
}
}  // namespace

void WorldSprites::PlaceTiles(Tilemap& map, const Camera& camera, SpriteLibrary& sprites) {
    const auto& tiles = map.Tiles(sprites);
    if (tiles.empty()) return;
    const TileGrid* grid = map.Grid();
    // Cells lie in the space of the grid's object when there is one, so the map's own transform is
    // then not applied separately.
    const GameObject* placed = grid && grid->Owner() ? grid->Owner() : map.Owner();
    const WorldTransform w = WorldTransform::Of(*placed);
    // A side of almost zero is replaced by 1, because the visible range below divides by it.
    const Vec2 cell = grid ? Vec2{std::fabs(grid->cellSize.x) > 1e-6f ? grid->cellSize.x : 1.0f,
                                  std::fabs(grid->cellSize.y) > 1e-6f ? grid->cellSize.y : 1.0f}
                           : Vec2{1, 1};
    // The grid is affine on screen: a cell corner is o + x ax + y ay.
    const Vec2 o = camera.WorldToScreen(w.Apply({0, 0}));
    // Three projections serve all the tiles. With o = (100, 500), ax = (32, 0) and ay = (0, -32),
    // the corner of cell (2, 3) is at (164, 404).
    const Vec2 ax = camera.WorldToScreen(w.Apply({cell.x, 0})) - o;
    const Vec2 ay = camera.WorldToScreen(w.Apply({0, cell.y})) - o;
    // The cells the screen shows (one more around for rounding).
    const Vec2 screen = camera.PixelSize();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // All four corners are needed, since on a rotated grid any of them can hold an extreme. Taking
    // minimum and maximum also covers negative cell sides.
    for (Vec2 corner : {Vec2{0, 0}, Vec2{screen.x, 0}, Vec2{0, screen.y}, screen}) {
        const Vec2 local = w.Inverse(camera.ScreenToWorld(corner));
        minX = std::min(minX, local.x / cell.x);
        maxX = std::max(maxX, local.x / cell.x);
        minY = std::min(minY, local.y / cell.y);
        maxY = std::max(maxY, local.y / cell.y);
    }
    // A visible span from 0.3 to 9.2 becomes cells -1 to 11.
    const int x0 = static_cast<int>(std::floor(minX)) - 1, x1 = static_cast<int>(std::ceil(maxX)) + 1;
    const int y0 = static_cast<int>(std::floor(minY)) - 1, y1 = static_cast<int>(std::ceil(maxY)) + 1;
    for (const auto& tile : tiles) {
        if (tile.cell.x < x0 || tile.cell.x > x1 || tile.cell.y < y0 || tile.cell.y > y1) continue;
        const auto& texture = tile.sprite->GetTexture();
        if (!texture) continue;
        if (map.maskTexture && !MaskShows(*map.maskTexture, map.maskOrigin, w, cell, tile.cell)) continue;
        // A tile moved or scaled in its cell keeps its centre at the cell's, shifted by its offset.
        const TileTransform& t = tile.transform;
        const float sx = t.scale.x, sy = t.scale.y;
        // These are the tile's low edges in cell units: cell 4 with scale 0.5 and no offset runs
        // from 4 + 0.5 - 0.25 = 4.25 to 4.75.
        const float fx = static_cast<float>(tile.cell.x) + 0.5f + t.offset.x - 0.5f * sx;
        const float fy = static_cast<float>(tile.cell.y) + 0.5f + t.offset.y - 0.5f * sy;
        // Corners on whole pixels: neighbours share their edges exactly, so no seam shows between.
        const Vec2 a = o + ax * fx + ay * fy, b = o + ax * (fx + sx) + ay * (fy + sy);
        // The low corner in the grid need not be the top-left on screen, because screen y runs
        // downwards. The size is taken between rounded edges: 10.4 and 42.6 give 10 and 43, so a
        // width of 33.
        const float left = std::round(std::min(a.x, b.x)), top = std::round(std::min(a.y, b.y));
        const Rect at{left, top, std::round(std::max(a.x, b.x)) - left, std::round(std::max(a.y, b.y)) - top};
        // A run is extended while texture and opacity stay the same and no sprite was added in
        // between. Any other case starts a new run, which keeps the tiles in their sorted place
        // among the sprites.
        if (runs_.empty() || runs_.back().texture != texture || runs_.back().before != items_.size() ||
            runs_.back().first + runs_.back().count != tiles_.size() || runs_.back().opaque != tile.opaque)
            runs_.push_back({texture, items_.size(), tiles_.size(), 0, tile.opaque});
        // The map's tint multiplies the tile's; of the product, alpha alone is capped at 1.
        const Color c{map.color.r * tile.color.r, map.color.g * tile.color.g, map.color.b * tile.color.b,
                      std::min(1.0f, map.color.a * tile.color.a)};
        tiles_.push_back({tile.sprite->TextureRect(), at, c});
        ++runs_.back().count;
    }
}

void WorldSprites::Build(const SceneManager& scenes, const std::vector<Camera*>& cameras, SpriteLibrary& sprites,
                         const SortingLayers& layers) {
    items_.clear();
    tiles_.clear();
    runs_.clear();
    // Renderers and maps are gathered once and reused for every camera; placing and sorting are
    // done per camera.
    scenes.CollectObjectsOfType(renderers_, false);
    std::erase_if(renderers_, [](SpriteRenderer* r) { return !r->IsActiveAndEnabled(); });
    scenes.CollectObjectsOfType(maps_, false);
    std::erase_if(maps_, [](Tilemap* m) { return !m->IsActiveAndEnabled(); });
    auto& list = list_;
    for (const Camera* camera : cameras) {
        if (!camera) continue;
        const Vec2 screen = camera->PixelSize();
        const Rect view{0, 0, screen.x, screen.y};
        list.clear();
        // Larger y sorts first, so infinity puts a map beneath the sprites that share its layer
        // and order.
        for (auto* m : maps_)
            list.push_back({{layers.IndexOf(m->sortingLayerName), m->sortingOrder,
                             std::numeric_limits<float>::infinity(), list.size()},
                            {},
                            m});
        for (auto* r : renderers_) {
            auto placed = Place(*r, *camera, sprites);
            if (!placed) continue;
            const Rect b = placed->Bounds();
            // The test uses the turned box, so a sprite whose rotation brings a part into view is
            // kept.
            if (b.x > view.w || b.y > view.h || b.x + b.w < 0 || b.y + b.h < 0) continue;  // off the screen
            float y = WorldTransform::Of(*r->Owner()).Position().y;
            list.push_back(
                {{layers.IndexOf(r->sortingLayerName), r->sortingOrder, y, list.size()}, std::move(*placed)});
        }
        // The sequence number breaks every tie, so this order is the stable one (and sorting in
        // place needs no buffer).
        std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
            if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
            if (a.key.order != b.key.order) return a.key.order < b.key.order;
            // Among equals in layer and order, the sprite lower in the world is drawn later and so
            // in front: y = 2 comes before y = 1.
            if (a.key.y != b.key.y) return a.key.y > b.key.y;
            return a.key.seq < b.key.seq;
        });
        for (auto& entry : list) {
            // Must follow the sorted order, because PlaceTiles records the current length of
            // items_ as the place where its tiles belong.
            if (entry.map)
                PlaceTiles(*entry.map, *camera, sprites);
            else
                items_.push_back(std::move(entry.sprite));
        }
    }
    list.clear();
}

// Tests the enclosing box, so a turned sprite is also hit in the corners around its turned shape.
const WorldSprite* WorldSprites::Raycast(Vec2 p) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->renderer->raycastTarget && it->Bounds().Contains(p)) return &*it;
    return nullptr;
}

// A renderer seen by several cameras has an item for each; the last camera's is returned. Null
// means that no camera's list holds it, for instance because it is off the screen.
const WorldSprite* WorldSprites::Find(const SpriteRenderer& renderer) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->renderer == &renderer) return &*it;
    return nullptr;
}

}  // namespace Engine
