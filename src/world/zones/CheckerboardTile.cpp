/*
 * Chooses a ground tile's look from its cell. CheckerboardIndex reduces the cell to one of nine
 * entries, which both tile types use to pick a sprite or a colour; the colour tile can then shift
 * its colour by PerlinNoise, sampled at the cell's place relative to the map's size. Nothing is
 * kept between calls, so cells can be asked for in any order and repeat their result while the
 * fields and map size stay the same.
 */
#include "world/zones/CheckerboardTile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::World {

PF_COMPONENT(CheckerboardTile, "CheckerboardTile",
             .Field("Name", static_cast<std::string CheckerboardTile::*>(&CheckerboardTile::Name))
                 .Field("sprite", &CheckerboardTile::sprite)
                 .Field("colors", &CheckerboardTile::colors)
                 .Field("NoiseOffset", &CheckerboardTile::NoiseOffset)
                 .Field("NoiseMagnitude", &CheckerboardTile::NoiseMagnitude)
                 .Field("ApplyNoise", &CheckerboardTile::ApplyNoise));
PF_COMPONENT(CheckerboardSpriteTile, "CheckerboardSpriteTile",
             .Field("Name", static_cast<std::string CheckerboardSpriteTile::*>(&CheckerboardSpriteTile::Name))
                 .Field("sprites", &CheckerboardSpriteTile::sprites));

// Cell (4, -5) has remainders 1 and -2, so it takes entry 3 * 1 + 2 = 5. Taking the absolute value
// after the remainder makes the pattern mirror around zero: x from -2 to 2 gives 2, 1, 0, 1, 2.
int CheckerboardIndex(int x, int y) { return 3 * std::abs(x % 3) + std::abs(y % 3); }

namespace {

// Ken Perlin's reference permutation, repeated.
constexpr std::array<int, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps the sums that PerlinNoise passes in, which reach 511, back into the table.
int Perm(int i) { return kPermutation[static_cast<std::size_t>(i & 255)]; }
// The curve runs from 0 to 1 through 0.5 at the middle and is flat at both ends, so neighbouring
// noise squares join without a visible crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Lerp(float a, float b, float t) { return a + t * (b - a); }
// The low three bits of the hash pick one of eight directions, four diagonal and four along the
// axes; the result is the dot product with the offset (x, y).
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float PerlinNoise(float x, float y) {
    // Infinity and NaN cannot be converted to an integer, so they get the middle value, which
    // leaves a colour unshifted in ColorAt.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    // The mask repeats the noise every 256 units and also handles negatives: x = -0.5 has floor
    // -1, which becomes 255, with dx = 0.5.
    const int xi = static_cast<int>(static_cast<long long>(fx) & 255),
              yi = static_cast<int>(static_cast<long long>(fy) & 255);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    // The first letter stands for the corner's x side and the second for its y side: ba is the
    // corner one step right, ab the one step up in y.
    const int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
    const int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
    const float n = Lerp(Lerp(Grad(aa, dx, dy), Grad(ba, dx - 1, dy), u),
                         Lerp(Grad(ab, dx, dy - 1), Grad(bb, dx - 1, dy - 1), u), v);
    // The gradients keep n within ±1: the noise lies in 0 to 1.
    return std::clamp((n + 1) * 0.5f, 0.0f, 1.0f);
}

Engine::Color CheckerboardTile::ColorAt(Engine::Cell cell, int width, int height) const {
    const int index = CheckerboardIndex(cell.x, cell.y);
    if (colors.size() < 9) {
        Engine::Log::Error("[CheckerboardTile] '" + Name + "' needs nine colours");
        return Engine::Color::White();
    }
    Engine::Color c = colors[static_cast<std::size_t>(index)];
    if (!ApplyNoise) return c;
    // A map without size counts as one cell, which avoids dividing by zero.
    const float w = static_cast<float>(width > 0 ? width : 1), h = static_cast<float>(height > 0 ? height : 1);
    // The whole map spans one unit of noise, so the shading changes slowly: at the default offset,
    // cell 5 of a map 10 wide samples x at 10.5.
    const float noise =
        PerlinNoise(NoiseOffset + static_cast<float>(cell.x) / w, NoiseOffset + static_cast<float>(cell.y) / h);
    // Centres the shift on zero: a magnitude of 0.8 gives -0.4 to 0.4. Cell (0, 0) with offset 10
    // falls on a whole noise point, where the noise is 0.5 and the shift 0.
    const float f = noise * NoiseMagnitude - 0.5f * NoiseMagnitude;
    return {c.r + f, c.g + f, c.b + f, c.a + 1};
}

void CheckerboardTile::GetTileData(Engine::Cell cell, const Engine::Tilemap& map, Engine::TileData& data) const {
    // An empty sprite name leaves the sprite already in data; the colour is always replaced.
    if (!sprite.empty()) data.sprite = sprite;
    data.color = ColorAt(cell, map.Width(), map.Height());
}

void CheckerboardSpriteTile::GetTileData(Engine::Cell cell, const Engine::Tilemap&, Engine::TileData& data) const {
    // With too few sprites data stays as it came in, and the error is logged on every call.
    if (sprites.size() < 9) {
        Engine::Log::Error("[CheckerboardSpriteTile] '" + Name + "' needs nine sprites");
        return;
    }
    data.sprite = sprites[static_cast<std::size_t>(CheckerboardIndex(cell.x, cell.y))];
}

}  // namespace Pebblefen::World
