/*
 * Edits and measures an outline kept as a list of corners. Edits change the stored corners
 * directly, while the cell measures go through CellOf, which adds the owner's world position and
 * `offset` first, so they follow the object when it moves. The area works on the stored corners
 * alone.
 */
#include "core/Polyline.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::Core {

PF_COMPONENT(Polyline, "Polyline", .Field("offset", &Polyline::offset).Field("nodes", &Polyline::nodes));

std::vector<Engine::Vec2> Polyline::Nodes() const {
    std::vector<Engine::Vec2> out;
    out.reserve(nodes.size());
    for (Engine::Vec2 n : nodes) out.push_back(n + offset);
    return out;
}

void Polyline::ReplaceNodes(const std::vector<Engine::Vec2>& list) {
    nodes = list;
    offset = {0, 0};
}

void Polyline::Reset(float size) { nodes = {{-size, size}, {size, size}, {size, -size}, {-size, -size}}; }

void Polyline::RemoveNode(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < nodes.size()) nodes.erase(nodes.begin() + index);
}

void Polyline::InsertScreenPoint(Engine::Vec2 point, int nodeIndex, bool screenPoint) {
    const Engine::Vec2 node = screenPoint ? point - offset : point;
    const std::size_t at = nodeIndex < 0 ? 0 : std::min(static_cast<std::size_t>(nodeIndex), nodes.size());
    nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(at), node);
}

// Each point goes in at the current end, so the order is kept. The list passed in must not be
// `nodes` itself, which is emptied first.
void Polyline::UpdateNodes(const std::vector<Engine::Vec2>& newNodes, bool screenPoint) {
    nodes.clear();
    for (std::size_t i = 0; i < newNodes.size(); ++i) InsertScreenPoint(newNodes[i], static_cast<int>(i), screenPoint);
}

// An outline without an owner is measured as if it stood at the world origin.
Engine::Cell Polyline::CellOf(const Engine::TileGrid& grid, Engine::Vec2 node) const {
    const Engine::Vec2 at = Owner() ? Engine::WorldPositionOf(*Owner()) : Engine::Vec2{};
    return grid.WorldToCell(at + offset + node);
}

Engine::Cell Polyline::GetCenterGrid(const Engine::TileGrid& grid) const {
    if (nodes.empty()) return {};
    long long sx = 0, sy = 0;
    for (Engine::Vec2 n : nodes) {
        const Engine::Cell c = CellOf(grid, n);
        sx += c.x;
        sy += c.y;
    }
    // Signed, because dividing a negative cell sum by a size_t would turn it into a huge value.
    const auto count = static_cast<long long>(nodes.size());
    return {static_cast<int>(sx / count), static_cast<int>(sy / count)};
}

float Polyline::GetArea() const {
    if (nodes.empty()) return 0;
    float sum = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Engine::Vec2 a = nodes[i], b = nodes[(i + 1) % nodes.size()];
        // Signed area between this edge and the x axis; the sign follows the winding, so fabs
        // comes last. After Reset(1) the edges give 2, 0, 2, 0: area 4.
        sum += 0.5f * (b.x - a.x) * (b.y + a.y);
    }
    return std::fabs(sum);
}

std::pair<int, int> Polyline::GetIsoBoundingBox(const Engine::TileGrid& grid) const {
    int dx = 0, dy = 0;
    std::vector<Engine::Cell> cells;
    cells.reserve(nodes.size());
    for (Engine::Vec2 n : nodes) cells.push_back(CellOf(grid, n));
    for (const auto& a : cells)
        for (const auto& b : cells) {
            dx = std::max(dx, std::abs(a.x - b.x));
            dy = std::max(dy, std::abs(a.y - b.y));
        }
    return {dx, dy};
}

}  // namespace Pebblefen::Core
