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
    //
    // Given also the colour the screen was cleared to, what stays still is drawn once: the
    // longest run of leading pieces (tile runs and sprites) that has drawn the same for
    // kStillFrames frames, when it fills at least a screen's worth of pixels, goes into the
    // painter's kept picture, which later frames lay on the screen as one opaque quad while
    // those pieces stay the same (the ground and the buildings of an island the camera rests on,
    // an open board's backdrop, background and tiles); the pieces after it are drawn over it as
    // usual. A piece that changes (the camera moved, a sprite's frame or place changed) ends the
    // run before it, and the picture is drawn again without it.
    void DrawWorld(Painter& painter, const WorldSprites& world, std::optional<Vec2> screen = std::nullopt,
                   std::optional<Color> background = std::nullopt);
    static constexpr int kStillFrames = 30;
    // How many leading pieces the kept picture holds (0: none is kept).
    std::size_t KeptPieces() const { return kept_; }
    // The index of the first sprite that can show on a screen of this size (0 when none covers it).
    std::size_t FirstShown(const WorldSprites& world, Vec2 screen);
    void DrawSprite(Painter& painter, const WorldSprite& item);
    void DrawTiles(Painter& painter, const WorldSprites& world, const WorldTileRun& run);
    // `texture` moved `amount` (0..1, in twentieths) of the way to grey; the texture itself at 0.
    const Texture& Greyed(const std::shared_ptr<Texture>& texture, float amount);
    std::size_t GreyCopies() const { return greyed_.size(); }

private:
    bool CoversOpaque(const WorldSprite& item, Vec2 screen);
    // What the pieces from sprite `first` (and tile run `run`) on draw, written to `now_`.
    void Describe(const WorldSprites& world, std::size_t first, std::size_t run, Vec2 screen);
    void DrawPieces(Painter& painter, const WorldSprites& world, std::size_t first, std::size_t run, std::size_t from,
                    std::size_t to);

    // One frame's pieces: what each draws, as words (every value that changes its pixels), the
    // end of each piece's words, the screens' worth of pixels each covers, and the textures
    // named, held so that no other texture takes their address while they are compared.
    struct Pieces {
        std::vector<std::uint32_t> words;
        std::vector<std::size_t> ends;
        std::vector<float> fill;
        std::vector<std::shared_ptr<Texture>> held;
        void Clear() {
            words.clear();
            ends.clear();
            fill.clear();
            held.clear();
        }
        bool Same(const Pieces& other, std::size_t piece) const;
    };
    Pieces now_, last_;
    std::vector<int> stillFor_;  // per piece, the frames it has drawn the same
    std::size_t kept_ = 0;       // the pieces in the painter's kept picture
    Color keptBackground_;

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
