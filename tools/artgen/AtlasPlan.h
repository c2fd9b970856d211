#pragma once
// What artgen draws, read from the atlas list (content/Art/atlases.yaml):
//
//   palette: ["#E57373", "#64B5F6"]          # placeholder colours, used in turn
//   emojiFont: /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf   # optional, this default
//   atlases:
//     - file: MergeTiles                     # MergeTiles.png + MergeTiles.atlas.yaml
//       address: Atlas/MergeTiles            # the content address the mappings name
//       cell: 128                            # square cell per sprite, in pixels
//       columns: 12
//       pixelsPerUnit: 128                   # optional, 100: the sprites' world size
//       chainsFrom: ../Data/Yaml/TileConfig.yaml   # each item chain there: <chain>_<level>
//       chains: [{name: PackCrystalBall, levels: 4}]
//       itemArt: ItemArt.yaml                # pictures of the chains' levels (ItemArt.h)
//       sprites:
//         - {name: hat_red, shape: circle, label: HR, color: 3}       # a placeholder
//         - {name: Coins, emoji: U+1FA99}                              # an icon from the font
//         - {name: Cell, draw: cell, size: [128, 128], border: [8, 8, 8, 8], pivot: [0, 0.5]}
//         - {name: Cafe, draw: building, style: cafe, size: [320, 320], pivot: [0.5, 0.12]}
//       terrains: {names: [Deep, Sand], tile: 96, extrude: 2}   # ground tiles "<Terrain>_<mask>"
//       fox: [Default, Gardener]             # every fox frame of each library (WorldArt.h)
//       frameList: false                     # a plain picture: the PNG alone (file may name a
//                                            # folder below the output, made when missing)
//
// A shipped atlas holds no placeholder: `HasPlaceholders` tells, and the content tests hold the
// game's list to it.
// Chains without `itemArt` draw placeholders: the chain's initials and the level number, on
// rounded squares for producer chains (names beginning "Producer", or levels with a Producer)
// and circles for the others. With `itemArt` every level of every chain needs a picture there,
// or reading the plan fails naming the chain and level. A sprite with `draw` is board or interface
// art drawn in code (BoardArt.h and UiArt.h name the kinds); `size` defaults to one cell. Paths
// are relative to the list's folder.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "PixelCanvas.h"

namespace ArtGen {

enum class Shape { Circle, Rounded };
enum class SpriteKind { Placeholder, Item, Icon, Board };
// How an item sits in its cell: on its own (with a soft shadow), on a producer's plate, or in
// the glow of a reward box.
enum class Framing { Item, Producer, Reward };

// A picture from the emoji font: one glyph, or two (the second smaller, in front of the first's
// lower right); a short badge text and a tint tell apart levels that share glyphs.
struct EmojiPicture {
    std::vector<char32_t> emoji;
    std::string badge;
    std::optional<Rgba> tint;
    bool operator==(const EmojiPicture&) const = default;
};

struct SpritePlan {
    std::string name;
    SpriteKind kind = SpriteKind::Placeholder;
    // Placeholders.
    Shape shape = Shape::Circle;
    Rgba colour;
    std::string label;   // the upper line (or the only one)
    std::string number;  // the lower, larger line; empty for none
    // Items and icons.
    EmojiPicture picture;
    Framing framing = Framing::Item;
    int level = 0;  // the item's level and how many its chain has (producer plates follow it)
    int levels = 1;
    // Board art.
    std::string draw;
    std::string style;  // which picture of the kind (WorldArt.h)
    int count = 0;
    // Pixels the frame's edge is repeated outwards around it (tiles drawn side by side sample
    // their own edge, not a neighbour's); the frame itself keeps its size.
    int extrude = 0;
    // The frame: size in pixels (0: one cell), pivot and nine-slice border when given.
    int width = 0, height = 0;
    std::optional<std::array<float, 2>> pivot;
    std::optional<std::array<int, 4>> border;
};

struct AtlasPlan {
    std::string file;
    std::string address;
    int cell = 64;
    int columns = 8;
    float pixelsPerUnit = 100;
    // False for a plain picture (`frameList: false`): the PNG alone, no frame list beside it.
    bool frameList = true;
    std::vector<SpritePlan> sprites;
};

struct ArtPlan {
    std::filesystem::path emojiFont;
    std::vector<AtlasPlan> atlases;
};

// Throws Engine::DataError naming file, line and field.
ArtPlan ReadArtPlan(const std::filesystem::path& listFile);
// Whether any atlas of the plan draws a placeholder (a labelled shape), naming the first.
bool HasPlaceholders(const ArtPlan& plan, std::string* first = nullptr);
// "ProducerCoffee" -> "PC", "BlacksmithCrafting_00_FishingRod" -> "BCF" (at most three).
std::string Initials(const std::string& chain);

}  // namespace ArtGen
