#pragma once
// The sprite material our renderer draws with: a world sprite, or a run of tilemap tiles, on a
// painter. A renderer's properties (MaterialPropertyBlock.h) turn its picture towards grey
// ("_Desaturate") and lay its decals over it ("_UseDecal1" with "_DecalTexture1", likewise 2).
// Our renderer has no shaders, so a grey copy of a texture is made once per texture and amount
// and kept while the texture lives; a sprite without properties costs nothing extra.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/ui/MaterialPropertyBlock.h"
#include "platform/ui/Painter.h"
#include "platform/ui/WorldSprites.h"

namespace Engine {

class Texture;

class SpriteShading {
public:
    static constexpr std::uint32_t Desaturate = MaterialPropertyBlock::PropertyToID("_Desaturate");
    static constexpr std::uint32_t UseDecal1 = MaterialPropertyBlock::PropertyToID("_UseDecal1");
    static constexpr std::uint32_t UseDecal2 = MaterialPropertyBlock::PropertyToID("_UseDecal2");
    static constexpr std::uint32_t DecalTexture1 = MaterialPropertyBlock::PropertyToID("_DecalTexture1");
    static constexpr std::uint32_t DecalTexture2 = MaterialPropertyBlock::PropertyToID("_DecalTexture2");

    // Every world sprite and tile run in order. Given the screen's size, drawing starts at the last
    // sprite that covers the whole screen with opaque pixels (the island's still behind an open
    // board): what lies under it would not show.
    void DrawWorld(Painter& painter, const WorldSprites& world, std::optional<Vec2> screen = std::nullopt);
    // The index of the first sprite that can show on a screen of this size (0 when none covers it).
    std::size_t FirstShown(const WorldSprites& world, Vec2 screen);
    void DrawSprite(Painter& painter, const WorldSprite& item);
    void DrawTiles(Painter& painter, const WorldSprites& world, const WorldTileRun& run);
    // `texture` moved `amount` (0..1, in twentieths) of the way to grey; the texture itself at 0.
    const Texture& Greyed(const std::shared_ptr<Texture>& texture, float amount);
    std::size_t GreyCopies() const { return greyed_.size(); }

private:
    bool CoversOpaque(const WorldSprite& item, Vec2 screen);

    struct Grey {
        std::weak_ptr<Texture> source;
        std::uint64_t version = 0;
        std::shared_ptr<Texture> copy;
    };
    std::unordered_map<std::uint64_t, Grey> greyed_;  // by texture and amount
    // Whether a sprite's pixels are all opaque, for the texture version and rectangle it was read at.
    struct Opacity {
        std::weak_ptr<Texture> texture;
        std::uint64_t version = 0;
        Rect rect;
        bool opaque = false;
    };
    std::unordered_map<const Sprite*, Opacity> opacity_;
    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Engine
