#pragma once
// The island's slime texture: 256 × 256 texels, one per world unit, centred on the world origin
// (world point (x, y) is texel (trunc(x + 128), trunc(y + 128)); row j of the texture holds the
// texels of world y = j − 128, so the picture is upside down when shown as an image). Every cell
// of the grid that lies inside the outline of a switched-on corruption zone with debris left is
// one opaque white texel; everything else is transparent black. Tilemaps and sprites read it
// as "SlimeMap" to draw slime over those cells, and ambient effects pick their spots from
// GridPositions.
//
// One map per game, held by the game's container. It paints itself from the island's grid
// tagged "MainGrid" the first time it is used while that grid stands (so again on the first use
// after an island switch), and anew at every Generate; each generation starts empty.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Runtime;
class Texture;
class TileGrid;
}  // namespace Engine

namespace Pebblefen::World {

class CorruptionZone;

class CorruptionMap {
public:
    static constexpr int texWidth = 256, texHeight = 256;
    static constexpr int drawRadius = 1;
    static constexpr const char* MainGridTag = "MainGrid";

    using Deps = Di::Deps<Engine::Runtime>;
    explicit CorruptionMap(std::shared_ptr<Engine::Runtime> runtime);

    // Paints the texture from the zones on the grid's object and below (active ones only).
    void Generate(const Engine::TileGrid& grid);
    // Paints it from the grid tagged "MainGrid"; nothing without one.
    void Generate();
    // The texture (painted first when this island's grid has not been painted yet); null until
    // a grid was painted.
    std::shared_ptr<Engine::Texture> Texture();
    // World centres of the slimed cells, in the order they were found.
    const std::vector<Engine::Vec2>& GridPositions();
    // Does nothing: a zone leaves the texture at the next generation once it is switched off.
    void RemoveCorruption(const CorruptionZone& zone);

    // Raised after each generation; a handler is removed by its id.
    int AddOnUpdate(std::function<void()> handler);
    void RemoveOnUpdate(int id);

    // The grid tagged "MainGrid" (on the tagged object or its parents), or null.
    Engine::TileGrid* FindMainGrid() const;

private:
    // The pixels being painted, 0xRRGGBBAA; texels outside the square are not representable.
    struct Canvas {
        std::vector<std::uint32_t> pixels;
        void SetPixel(int x, int y, Engine::Color c);
    };
    void EnsurePainted();
    void AddCorruption(const Engine::TileGrid& grid, const CorruptionZone& zone, Canvas& canvas);

    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Engine::Texture> texture_;
    std::vector<Engine::Vec2> gridPositions_;
    std::weak_ptr<const Engine::Object> paintedFrom_;  // the grid painted last
    std::vector<std::pair<int, std::function<void()>>> onUpdate_;
    int nextHandler_ = 1;
};

}  // namespace Pebblefen::World
