#pragma once
// Procedural ground tiles that vary over a 3 × 3 checkerboard of cells: the cell (x, y) takes
// entry 3 |x mod 3| + |y mod 3| of nine (remainders with the sign of x and y, made positive, so
// the pattern runs on through negative cells). CheckerboardSpriteTile picks one of nine sprites;
// CheckerboardTile tints its own sprite with one of nine colours, shaded by smooth noise over the
// map. Each sits on the object of the tilemaps that use it, found there by its Name.
#include <string>
#include <vector>

#include "platform/ui/Tilemap.h"

namespace Pebblefen::World {

// The checkerboard entry of a cell, 0 to 8.
int CheckerboardIndex(int x, int y);
// Smooth gradient noise, about 0 to 1, the same at the same point on every run.
float PerlinNoise(float x, float y);

class CheckerboardTile : public Engine::TileAsset {
public:
    std::string sprite;                 // the tile's own sprite under the map's atlas (its Name when empty)
    std::vector<Engine::Color> colors;  // nine
    float NoiseOffset = 10;
    float NoiseMagnitude = 0.8f;
    bool ApplyNoise = true;

    void GetTileData(Engine::Cell cell, const Engine::Tilemap& map, Engine::TileData& data) const override;
    // The colour of a cell on a map of width × height cells.
    Engine::Color ColorAt(Engine::Cell cell, int width, int height) const;
};

class CheckerboardSpriteTile : public Engine::TileAsset {
public:
    std::vector<std::string> sprites;  // nine, under the map's atlas

    void GetTileData(Engine::Cell cell, const Engine::Tilemap& map, Engine::TileData& data) const override;
};

}  // namespace Pebblefen::World
