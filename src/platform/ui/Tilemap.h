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
// The tiles are worked out once (Rebuild after changing the fields); a frame only places the
// tiles the camera sees.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/TileGrid.h"

namespace Engine {

class Sprite;
class SpriteLibrary;
class Texture;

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

private:
    void Build(SpriteLibrary& sprites);
    bool built_ = false;
    std::vector<Tile> tiles_;
};

}  // namespace Engine
