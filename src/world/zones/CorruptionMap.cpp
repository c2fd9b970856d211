/*
 * Rasterises the outlines of enabled zones into a fresh canvas and publishes it as a new texture,
 * along with the list of cell centres found. A generation empties both, adds the zones one by one,
 * stores the texture, remembers the grid and then calls the subscribers. The two getters first
 * check the remembered grid and generate when it is gone, so a plain read can repaint and run
 * handlers.
 */
#include "world/zones/CorruptionMap.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/Extensions.h"
#include "core/Polyline.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Texture.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/DebrisGroup.h"
#include "world/zones/CorruptionZone.h"

namespace Pebblefen::World {

namespace {
// Red goes in the highest byte and alpha in the lowest: (1, 2, 3, 255) packs to 0x010203FF.
std::uint32_t Rgba(Engine::Color c) {
    return (std::uint32_t{c.R8()} << 24) | (std::uint32_t{c.G8()} << 16) | (std::uint32_t{c.B8()} << 8) | c.A8();
}
// One texel per world unit, the texture's centre on the world origin; truncated toward zero.
int Texel(float world, int size) { return static_cast<int>(std::trunc(world + static_cast<float>(size / 2))); }
}  // namespace

CorruptionMap::CorruptionMap(std::shared_ptr<Engine::Runtime> runtime) : runtime_(std::move(runtime)) {}

void CorruptionMap::Canvas::SetPixel(int x, int y, Engine::Color c) {
    // Slime near the border may reach past the square; such texels are dropped, since x = 256
    // would otherwise land at the start of the next row.
    if (x < 0 || y < 0 || x >= texWidth || y >= texHeight) return;
    pixels[static_cast<std::size_t>(y) * texWidth + static_cast<std::size_t>(x)] = Rgba(c);
}

Engine::TileGrid* CorruptionMap::FindMainGrid() const {
    if (!runtime_) return nullptr;
    Engine::GameObject* tagged = runtime_->Scenes().FindWithTag(MainGridTag);
    return tagged ? tagged->GetComponentInParent<Engine::TileGrid>() : nullptr;
}

void CorruptionMap::Generate() {
    if (auto* grid = FindMainGrid()) Generate(*grid);
}

void CorruptionMap::Generate(const Engine::TileGrid& grid) {
    Canvas canvas;
    canvas.pixels.assign(static_cast<std::size_t>(texWidth) * texHeight, 0u);
    gridPositions_.clear();
    std::vector<CorruptionZone*> zones;
    // Inactive objects are left out. With no zones the generation still goes on, giving a fully
    // transparent texture and calling the handlers.
    if (auto* owner = grid.Owner()) zones = owner->GetComponentsInChildren<CorruptionZone>(false);
    Engine::Log::Info("Found " + std::to_string(zones.size()) + " zones");
    for (const CorruptionZone* zone : zones)
        if (zone->Enabled()) AddCorruption(grid, *zone, canvas);
    texture_ = Engine::Texture::FromPixels(texWidth, texHeight, canvas.pixels, "SlimeMap");
    texture_->smooth = false;
    // Set before the handlers run: one that asks for Texture() then finds the grid alive and does
    // not start another generation.
    paintedFrom_ = grid.weak_from_this();
    // A handler may add or remove handlers: call a copy.
    const auto handlers = onUpdate_;
    // A handler removed by an earlier one in this round is still called this once, because the
    // copy holds it.
    for (const auto& entry : handlers) entry.second();
}

void CorruptionMap::AddCorruption(const Engine::TileGrid& grid, const CorruptionZone& zone, Canvas& canvas) {
    const Engine::GameObject& object = *zone.Owner();
    const auto* outline = object.GetComponent<Core::Polyline>();
    const auto* debris = object.GetComponent<Tasks::DebrisGroup>();
    // An area with no debris left adds nothing, even while its zone is still enabled.
    if (!outline || !debris || debris->DebrisCount < 1) return;

    // The box starts empty at the outline's position and takes in every node as it reads.
    const Engine::WorldTransform placement = Engine::WorldTransform::Of(object);
    const Engine::Vec2 at = placement.Position();
    const std::vector<Engine::Vec2> nodes = outline->Nodes();
    float minX = at.x, maxX = at.x, minY = at.y, maxY = at.y;
    for (Engine::Vec2 n : nodes) {
        minX = std::min(minX, n.x);
        maxX = std::max(maxX, n.x);
        minY = std::min(minY, n.y);
        maxY = std::max(maxY, n.y);
    }
    const float ex = (maxX - minX) / 2, ey = (maxY - minY) / 2;
    // A cell size of about zero would divide by zero below, so it counts as one unit.
    const float cellX = std::fabs(grid.cellSize.x) > 1e-6f ? grid.cellSize.x : 1.0f;
    const float cellY = std::fabs(grid.cellSize.y) > 1e-6f ? grid.cellSize.y : 1.0f;
    // Whole cells only: an extent of 7 with cells of 2 gives 3.
    const int w = static_cast<int>(std::trunc(2 * ex / cellX));
    const int h = static_cast<int>(std::trunc(2 * ey / cellY));

    // Halved toward zero: an odd size loses its last column or row.
    const Engine::Cell c = grid.WorldToCell(at);
    // A w of 5 halves to 2 and visits c.x - 2 to c.x + 1, four columns; a w of 1 visits none.
    for (int y = c.y - h / 2; y < c.y + h / 2; ++y)
        for (int x = c.x - w / 2; x < c.x + w / 2; ++x) {
            const Engine::Vec2 centre = grid.GetCellCenterWorld({x, y});
            // The centre is taken into the object's own space to be tested against the nodes. Only
            // the centre decides, so a cell the outline merely clips stays clear.
            if (!Core::Extensions::OverlapPoint(placement.Inverse(centre), nodes)) continue;
            gridPositions_.push_back(centre);
            // World centre (0.5, -3.5) becomes texel (128, 124).
            Core::Extensions::DrawCircle(canvas, Engine::Color::White(), Texel(centre.x, texWidth),
                                         Texel(centre.y, texHeight), drawRadius);
        }
}

void CorruptionMap::EnsurePainted() {
    // Expired both before the first painting and once the painted grid is destroyed. While no main
    // grid stands, each read tries again and the old result is kept.
    if (!paintedFrom_.expired()) return;
    Generate();
}

std::shared_ptr<Engine::Texture> CorruptionMap::Texture() {
    EnsurePainted();
    return texture_;
}

const std::vector<Engine::Vec2>& CorruptionMap::GridPositions() {
    EnsurePainted();
    // This refers to the live list, which the next generation clears and refills; copy it to keep
    // it longer.
    return gridPositions_;
}

void CorruptionMap::RemoveCorruption(const CorruptionZone&) {}

// Ids count up from 1, which leaves 0 free for a subscriber to mean that it has none.
int CorruptionMap::AddOnUpdate(std::function<void()> handler) {
    const int id = nextHandler_++;
    onUpdate_.emplace_back(id, std::move(handler));
    return id;
}

void CorruptionMap::RemoveOnUpdate(int id) {
    std::erase_if(onUpdate_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace Pebblefen::World
