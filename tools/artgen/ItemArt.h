#pragma once
// The item pictures table (content/Art/ItemArt.yaml): for every item chain, how its items sit in
// their cells and one picture per level, in level order.
//
//   Chains:
//     ProducerCoffee:
//       frame: producer              # item | producer | reward; default: producer for chains
//                                    # whose levels produce, item for the others
//       levels:
//         - [U+1FAD9, U+1FAD8]       # two glyphs: the second small, in front
//         - U+2699                   # one glyph
//         - {emoji: U+1F52E, badge: "3", tint: "#4DD0E1"}   # a badge and a tint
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
        std::vector<EmojiPicture> levels;
        Engine::Value source;
    };

    // The table's entry for a chain with these levels; throws Engine::DataError naming the
    // chain and the first level without a picture, or a table entry with pictures for levels
    // the chain does not have.
    const Chain& ChainFor(const std::string& chain, const std::vector<int>& levels) const;
    const std::map<std::string, Chain>& Chains() const { return chains_; }

private:
    std::string file_;
    std::map<std::string, Chain> chains_;
};

}  // namespace ArtGen
