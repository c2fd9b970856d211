#pragma once
// Tiles of an atlas laid on the cells of a grid (the TileGrid on its object or its nearest
// parent; cells of one unit without one), drawn under the scene's sprites of the same sorting
// order. Its `rows` are text, the top row first, one character per column; cell (0, 0) is the
// lower-left one, shifted by `origin` cells on the grid.
//
// Cell rows: each character is a cell; `tiles` names the tile of a character ("# Path_15").
// Characters without a tile draw nothing; CharAt reads the cells (a walkable layer is a tilemap
// with no tiles).
//
// Terrain rows: with `layers` set, each character is a cell corner, so `rows` hold one more row
// and column than there are cells. Each layer ("<characters> <Tile>", the bottom one first) puts
// on every cell with at least one corner among its characters the tile "<Tile>_<mask>", the
// mask saying which corners those are (1 upper left, 2 upper right, 4 lower right, 8 lower
// left): edges and corners of each terrain follow from the corners alone. A full tile (mask 15)
// is opaque: it hides the layers under it in its cell, which are then not drawn at all.
//
// Painted cells (cell rows): SetTile puts a named tile into a cell over what the rows say there,
// an empty name empties it; each cell may also carry its own placement (an offset and a scale
// within the cell). A tile whose name is that of a TileAsset on the map's object is filled in per
// cell by that asset (its sprite and colour), as procedural tiles are.
//
// The tiles are worked out once (Rebuild after changing the fields); a frame only places the
// tiles the camera sees.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/TileGrid.h"

namespace Engine {

class Sprite;
class SpriteLibrary;
class Texture;
class Tilemap;

// What one cell of a tile shows: its sprite (an address under the map's atlas) and colour.
struct TileData {
    std::string sprite;
    Color color = Color::White();
};

// A tile that fills in its own data for each cell it lies on, found by its Name on the object of
// the tilemaps that use it.
class TileAsset : public Component {
public:
    std::string Name;
    // `data` comes in as the plain tile's: its own sprite, white.
    virtual void GetTileData(Cell cell, const Tilemap& map, TileData& data) const = 0;
};

// Where a tile sits in its cell: moved by `offset` cells from the centre and scaled.
struct TileTransform {
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    constexpr bool operator==(const TileTransform&) const = default;
};

class Tilemap : public Component {
public:
    std::string atlas;  // "Atlas/Ground": a tile named "Sand_3" is the sprite "Atlas/Ground/Sand_3"
    std::vector<std::string> rows;
    std::vector<std::string> tiles;   // cell rows: "<character> <Tile>"
    std::vector<std::string> layers;  // terrain rows: "<characters> <Tile>", bottom first
    Vec2 origin{0, 0};                // in cells
    Color color = Color::White();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // The material's mask (a slime layer's "SlimeMap"): with one set, a tile is drawn only where
    // the mask's texel under its cell's centre is not fully transparent. Texel (i, j) covers the
    // world square from (i, j) + maskOrigin, one unit a side, so the default centres a 256-texel
    // mask on the world origin; outside the mask nothing is drawn.
    std::shared_ptr<Texture> maskTexture;
    Vec2 maskOrigin{-128, -128};

    struct Tile {
        Cell cell;
        std::shared_ptr<Sprite> sprite;
        bool opaque = false;  // a full terrain tile: it covers what lies under it
        Color color = Color::White();
        TileTransform transform;
    };

    // Cells across and up (for terrain rows, one less than the corners).
    int Width() const;
    int Height() const;
    // The character of a cell (cell rows; for terrain rows, the cell's lower-left corner); ' '
    // outside the rows. Cells are on the grid (origin included).
    char CharAt(Cell cell) const;
    bool Contains(Cell cell) const;
    // The tiles in drawing order, worked out on first use with the sprites of `sprites`.
    const std::vector<Tile>& Tiles(SpriteLibrary& sprites);
    void Rebuild() { built_ = false; }
    // The grid the cells are on (may be null: cells of one unit at the object).
    const TileGrid* Grid() const;

    // ---- Cells (cell rows) ----
    // The tile of a cell: painted, else the rows' first; "" when the cell is empty.
    std::string GetTile(Cell cell) const;
    bool HasTile(Cell cell) const { return !GetTile(cell).empty(); }
    // Paints a tile into a cell ("" empties it).
    void SetTile(Cell cell, const std::string& tile);
    TileTransform GetTransformMatrix(Cell cell) const;
    void SetTransformMatrix(Cell cell, TileTransform transform);
    // The sprite address a cell shows ("" for none): the tile's own, or what its asset says.
    std::string GetSpriteAddress(Cell cell) const;
    // The smallest box holding the rows and every painted cell: its lower-left and upper-right
    // cells (inclusive). Empty (max below min) for a map without cells.
    std::pair<Cell, Cell> CellBounds() const;

private:
    struct CellKey {
        int x, y;
        bool operator<(const CellKey& o) const { return y != o.y ? y < o.y : x < o.x; }
    };
    void Build(SpriteLibrary& sprites);
    std::string RowsTile(Cell cell) const;
    TileData DataOf(Cell cell, const std::string& tile) const;
    bool built_ = false;
    std::vector<Tile> tiles_;
    std::map<CellKey, std::string> painted_;
    std::map<CellKey, TileTransform> transforms_;
};

}  // namespace Engine
