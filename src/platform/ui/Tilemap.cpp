#include "platform/ui/Tilemap.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteLibrary.h"

namespace Engine {

namespace {

// "<characters> <Tile>": false when either part is missing.
bool SplitRule(const std::string& rule, std::string& chars, std::string& tile) {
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
    return layers.empty() ? w : std::max(0, w - 1);
}

int Tilemap::Height() const {
    const int h = static_cast<int>(rows.size());
    return layers.empty() ? h : std::max(0, h - 1);
}

char Tilemap::CharAt(Cell cell) const {
    const int x = cell.x - static_cast<int>(std::lround(origin.x));
    const int y = cell.y - static_cast<int>(std::lround(origin.y));
    const int count = static_cast<int>(rows.size());
    if (x < 0 || y < 0 || y >= count) return ' ';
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
        // Cell rows: one tile per character that has one.
        std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> byChar;
        for (const auto& rule : tiles) {
            std::string chars, tile;
            if (!SplitRule(rule, chars, tile)) continue;
            byChar.emplace_back(chars, spriteOf(tile));
        }
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x) {
                const char c = CharAt({x + at.x, y + at.y});
                for (const auto& [chars, sprite] : byChar)
                    if (sprite && chars.find(c) != std::string::npos)
                        tiles_.push_back({{x + at.x, y + at.y}, sprite, false});
            }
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
        std::shared_ptr<Sprite> masks[16];
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                auto in = [&](int cx, int cy) {
                    return chars.find(CharAt({cx + at.x, cy + at.y})) != std::string::npos;
                };
                const int mask =
                    (in(x, y + 1) ? 1 : 0) | (in(x + 1, y + 1) ? 2 : 0) | (in(x + 1, y) ? 4 : 0) | (in(x, y) ? 8 : 0);
                if (mask == 0) continue;
                if (!masks[mask]) masks[mask] = spriteOf(tile + "_" + std::to_string(mask));
                auto& stack =
                    byCell[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
                // A full tile covers its cell: what lies under it never shows.
                if (mask == 15) stack.clear();
                stack.push_back({{x + at.x, y + at.y}, masks[mask], mask == 15});
            }
        }
    }
    // Layer by layer (the bottom one first), as they were laid.
    std::vector<std::size_t> next(cells, 0);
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
