/*
 * Turns rows of text and painted cells into a cached list of placed tiles, and answers questions
 * about single cells from the same data. Tiles builds the list when built_ is false; SetTile,
 * SetTransformMatrix and Rebuild clear that flag, while writing a public field directly does not.
 * Build takes one of two paths: without layers it matches characters to rules and then adds
 * painted cells, with layers it picks a tile from the corners around each cell. Cells passed in
 * and out include the rounded origin, which is subtracted before rows are indexed.
 */
#include "platform/ui/Tilemap.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteLibrary.h"

namespace Engine {

namespace {

// "<characters> <Tile>": false when either part is missing.
bool SplitRule(const std::string& rule, std::string& chars, std::string& tile) {
    // Splits at the last space, so the characters may include spaces themselves: "# . Path" gives
    // "# ." and "Path".
    const auto space = rule.rfind(' ');
    if (space == std::string::npos || space == 0 || space + 1 >= rule.size()) return false;
    chars = rule.substr(0, space);
    tile = rule.substr(space + 1);
    return true;
}

}  // namespace

int Tilemap::Width() const {
    std::size_t widest = 0;
    for (const auto& r : rows) widest = std::max(widest, r.size());
    const int w = static_cast<int>(widest);
    // Characters are corners when layers are set, and n corners bound n - 1 cells; the max keeps
    // empty rows at 0 instead of -1. The widest row counts, and CharAt fills shorter ones with
    // blanks.
    return layers.empty() ? w : std::max(0, w - 1);
}

int Tilemap::Height() const {
    const int h = static_cast<int>(rows.size());
    return layers.empty() ? h : std::max(0, h - 1);
}

char Tilemap::CharAt(Cell cell) const {
    // Rounded the same way in Contains, Build and CellBounds, so a fractional origin shifts them
    // all by the same whole cells.
    const int x = cell.x - static_cast<int>(std::lround(origin.x));
    const int y = cell.y - static_cast<int>(std::lround(origin.y));
    const int count = static_cast<int>(rows.size());
    if (x < 0 || y < 0 || y >= count) return ' ';
    // Rows are stored top first while y grows upward, so the index is flipped: with 3 rows, y 0
    // reads rows[2].
    const std::string& row = rows[static_cast<std::size_t>(count - 1 - y)];
    return x < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(x)] : ' ';
}

bool Tilemap::Contains(Cell cell) const {
    const int x = cell.x - static_cast<int>(std::lround(origin.x));
    const int y = cell.y - static_cast<int>(std::lround(origin.y));
    return x >= 0 && y >= 0 && x < Width() && y < Height();
}

const TileGrid* Tilemap::Grid() const {
    auto* o = Owner();
    return o ? o->GetComponentInParent<TileGrid>() : nullptr;
}

const std::vector<Tilemap::Tile>& Tilemap::Tiles(SpriteLibrary& sprites) {
    if (!built_) Build(sprites);
    return tiles_;
}

void Tilemap::Build(SpriteLibrary& sprites) {
    built_ = true;
    tiles_.clear();
    const Cell at{static_cast<int>(std::lround(origin.x)), static_cast<int>(std::lround(origin.y))};
    auto spriteOf = [&](const std::string& tile) { return sprites.Get(atlas + "/" + tile); };
    if (layers.empty()) {
        // Cell rows: one tile per character that has one; a painted cell shows its own tile
        // instead, also outside the rows.
        std::vector<std::pair<std::string, std::string>> byChar;
        for (const auto& rule : tiles) {
            std::string chars, tile;
            if (!SplitRule(rule, chars, tile)) continue;
            byChar.emplace_back(chars, tile);
        }
        auto place = [&](Cell cell, const std::string& tile) {
            TileData data = DataOf(cell, tile);
            auto sprite = data.sprite.empty() ? nullptr : spriteOf(data.sprite);
            // A cell whose sprite is not found, or whose asset cleared the sprite name, adds
            // nothing to the list.
            if (!sprite) return;
            TileTransform transform;
            if (auto t = transforms_.find({cell.x, cell.y}); t != transforms_.end()) transform = t->second;
            tiles_.push_back({cell, sprite, false, data.color, transform});
        };
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x) {
                const Cell cell{x + at.x, y + at.y};
                // Any painted entry, even an empty one, suppresses the rows' tiles here; the
                // non-empty ones are placed after this loop.
                if (painted_.count({cell.x, cell.y})) continue;
                const char c = CharAt(cell);
                // There is no break, so a character listed in several rules gets a tile from each,
                // in rule order, while GetTile reports only the first.
                for (const auto& [chars, tile] : byChar)
                    if (chars.find(c) != std::string::npos) place(cell, tile);
            }
        for (const auto& [key, tile] : painted_)
            if (!tile.empty()) place({key.x, key.y}, tile);
        return;
    }
    // Terrain rows: each layer over the cells whose corners it covers. What a full tile of a
    // higher layer hides is left out, so a cell draws its top full tile and the edges above it.
    const int width = Width(), height = Height();
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::vector<Tile>> byCell(cells);
    for (const auto& rule : layers) {
        std::string chars, tile;
        if (!SplitRule(rule, chars, tile)) continue;
        // Sprites already found for this layer, by mask, so cells with the same corners share one
        // lookup.
        std::shared_ptr<Sprite> masks[16];
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                auto in = [&](int cx, int cy) {
                    return chars.find(CharAt({cx + at.x, cy + at.y})) != std::string::npos;
                };
                // Cell (x, y) has corners (x, y) to (x + 1, y + 1). If only the two lower ones
                // match, the mask is 4 + 8 = 12 and the sprite name ends in "_12".
                const int mask =
                    (in(x, y + 1) ? 1 : 0) | (in(x + 1, y + 1) ? 2 : 0) | (in(x + 1, y) ? 4 : 0) | (in(x, y) ? 8 : 0);
                if (mask == 0) continue;
                if (!masks[mask]) masks[mask] = spriteOf(tile + "_" + std::to_string(mask));
                auto& stack =
                    byCell[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
                // A full tile covers its cell: what lies under it never shows.
                if (mask == 15) stack.clear();
                // Colour and transform keep their defaults: painted cells, cell transforms and
                // tile assets play no part in terrain rows.
                stack.push_back({{x + at.x, y + at.y}, masks[mask], mask == 15});
            }
        }
    }
    // Layer by layer (the bottom one first), as they were laid.
    std::vector<std::size_t> next(cells, 0);
    // Each pass takes one tile from every stack that still has some, so a cell's tiles keep their
    // layer order. If one cell holds two tiles and another holds one, the first pass adds one of
    // each and the second adds the remaining tile. Passes follow stack depth, so a full tile that
    // cleared its stack goes out in the first pass whatever its layer.
    for (bool more = true; more;) {
        more = false;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
                if (next[i] >= byCell[i].size()) continue;
                tiles_.push_back(byCell[i][next[i]++]);
                more = more || next[i] < byCell[i].size();
            }
    }
}

std::string Tilemap::RowsTile(Cell cell) const {
    // Terrain characters are corners, not cells, so they name no tile and GetTile then finds only
    // painted entries.
    if (!layers.empty() || !Contains(cell)) return {};
    const char c = CharAt(cell);
    for (const auto& rule : tiles) {
        std::string chars, tile;
        if (SplitRule(rule, chars, tile) && chars.find(c) != std::string::npos) return tile;
    }
    return {};
}

std::string Tilemap::GetTile(Cell cell) const {
    // An empty painted name is returned as it is, which is how erasing a cell hides the tile its
    // row would give.
    if (auto p = painted_.find({cell.x, cell.y}); p != painted_.end()) return p->second;
    return RowsTile(cell);
}

void Tilemap::SetTile(Cell cell, const std::string& tile) {
    // The entry is stored even for an empty name; removing it instead would let the rows' tile
    // show again.
    painted_[{cell.x, cell.y}] = tile;
    built_ = false;
}

TileTransform Tilemap::GetTransformMatrix(Cell cell) const {
    auto t = transforms_.find({cell.x, cell.y});
    return t == transforms_.end() ? TileTransform{} : t->second;
}

void Tilemap::SetTransformMatrix(Cell cell, TileTransform transform) {
    transforms_[{cell.x, cell.y}] = transform;
    built_ = false;
}

TileData Tilemap::DataOf(Cell cell, const std::string& tile) const {
    // Starts as the plain tile in white; the first asset on the owner with this name may change
    // it, and later ones of the same name are ignored.
    TileData data{tile, Color::White()};
    if (auto* o = Owner())
        for (auto* asset : o->GetComponents<TileAsset>())
            if (asset->Name == tile) {
                asset->GetTileData(cell, *this, data);
                break;
            }
    return data;
}

std::string Tilemap::GetSpriteAddress(Cell cell) const {
    const std::string tile = GetTile(cell);
    if (tile.empty()) return {};
    const TileData data = DataOf(cell, tile);
    return data.sprite.empty() ? std::string() : atlas + "/" + data.sprite;
}

// Starts from the box of the rows, if they have cells, and grows it by each painted tile. Rows of
// 3 by 2 at origin 0 span (0, 0) to (2, 1); painting (5, -1) makes that (0, -1) to (5, 1). Cells
// painted empty are skipped and never shrink the box.
std::pair<Cell, Cell> Tilemap::CellBounds() const {
    const Cell at{static_cast<int>(std::lround(origin.x)), static_cast<int>(std::lround(origin.y))};
    Cell lo{at.x, at.y}, hi{at.x + Width() - 1, at.y + Height() - 1};
    bool any = Width() > 0 && Height() > 0;
    for (const auto& [key, tile] : painted_) {
        if (tile.empty()) continue;
        if (!any) {
            lo = hi = {key.x, key.y};
            any = true;
            continue;
        }
        lo = {std::min(lo.x, key.x), std::min(lo.y, key.y)};
        hi = {std::max(hi.x, key.x), std::max(hi.y, key.y)};
    }
    if (!any) return {{0, 0}, {-1, -1}};
    return {lo, hi};
}

PF_COMPONENT(Tilemap, "Tilemap",
             .Field("atlas", &Tilemap::atlas)
                 .Field("rows", &Tilemap::rows)
                 .Field("tiles", &Tilemap::tiles)
                 .Field("layers", &Tilemap::layers)
                 .Field("origin", &Tilemap::origin)
                 .Field("color", &Tilemap::color)
                 .Field("sortingLayerName", &Tilemap::sortingLayerName)
                 .Field("sortingOrder", &Tilemap::sortingOrder));

}  // namespace Engine
