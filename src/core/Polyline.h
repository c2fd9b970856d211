#pragma once
// An editable outline on an object: its corners local to the object (plus `offset` when read),
// with its area, its centre and its extent in cells of a grid. Corruption zones outline their
// slimed area with one.
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/TileGrid.h"

namespace Pebblefen::Core {

class Polyline : public Engine::Component {
public:
    Engine::Vec2 offset{0, 0};
    // A new outline is a line of two nodes.
    std::vector<Engine::Vec2> nodes{{-3, 0}, {3, 0}};

    // A new list of every node plus `offset`.
    std::vector<Engine::Vec2> Nodes() const;
    // The nodes become the points, `offset` zero.
    void ReplaceNodes(const std::vector<Engine::Vec2>& list);
    // The square (-size, size), (size, size), (size, -size), (-size, -size); `offset` stays.
    void Reset(float size);
    // Ignores an index out of range.
    void RemoveNode(int index);
    // Inserts point - offset at nodeIndex when screenPoint, else the point itself (an index past
    // the end appends).
    void InsertScreenPoint(Engine::Vec2 point, int nodeIndex = 0, bool screenPoint = true);
    void UpdateNodes(const std::vector<Engine::Vec2>& newNodes, bool screenPoint = true);
    // The mean of the nodes' cells (integer division toward zero); (0, 0) without nodes.
    Engine::Cell GetCenterGrid(const Engine::TileGrid& grid) const;
    // The shoelace area of the nodes closed by the first one (offset unused); 0 without nodes.
    float GetArea() const;
    // The largest difference of two nodes' cells in x and in y; (0, 0) without nodes.
    std::pair<int, int> GetIsoBoundingBox(const Engine::TileGrid& grid) const;

private:
    Engine::Cell CellOf(const Engine::TileGrid& grid, Engine::Vec2 node) const;
};

}  // namespace Pebblefen::Core
