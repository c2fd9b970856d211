#pragma once
// The item pictures table (content/Art/ItemArt.yaml): for every item chain, how its items sit in
// their cells and the picture of each level, under the level's name key (its `NameTag` in the
// tile definitions, whose text in the "TileStrings" table names the item), so that a name and
// its picture are read side by side.
//
//   Chains:
//     ProducerCoffee:
//       frame: producer              # item | producer | reward; default: producer for chains
//                                    # whose levels produce, item for the others
//       levels:
//         ProducerCoffee_0: [U+1FAD9, U+1FAD8]   # two glyphs: the second small, in front
//         ProducerCoffee_1: U+2699               # one glyph
//         ProducerCoffee_2: {emoji: U+1F52E, badge: "3", tint: "#4DD0E1"}   # a badge and a tint
//
// Code points are written "U+" and hex. Within a chain no two levels may draw the same picture.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AtlasPlan.h"
#include "platform/base/Value.h"

namespace ArtGen {

// One picture: a code point, a list of one or two, or a map with `emoji`, `badge`, `tint`.
EmojiPicture ReadPicture(const Engine::Value& v);

class ItemArtTable {
public:
    static ItemArtTable Load(const std::filesystem::path& file);

    struct Chain {
        std::optional<Framing> framing;
        std::map<std::string, EmojiPicture> pictures;  // by name key
        Engine::Value source;
    };

    // A level of a chain as the atlas plan has it: its level and its name key.
    struct Level {
        int level = 0;
        std::string nameKey;
    };

    // The table's entry for a chain with these levels; throws Engine::DataError naming the
    // chain and the first level whose name key has no picture, or a picture under a name key
    // the chain does not have.
    const Chain& ChainFor(const std::string& chain, const std::vector<Level>& levels) const;
    const std::map<std::string, Chain>& Chains() const { return chains_; }

private:
    std::string file_;
    std::map<std::string, Chain> chains_;
};

}  // namespace ArtGen
