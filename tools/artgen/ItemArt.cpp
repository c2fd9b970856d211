/*
 * Reads the item pictures table from YAML and matches it with the chains of the atlas plan. Load
 * walks the chains and hands each level to ReadPicture, which accepts a short form (glyphs only)
 * and a map form. ChainFor is called later, with the levels a chain really has, and demands that
 * table and chain name the same keys. The readers count on Engine::Value's Fail not returning, so
 * code after a check may assume that it held.
 */
#include "ItemArt.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ArtGen {

namespace {

// Takes "U+" or "u+" and one to six hex digits, so the sum stays within 24 bits and cannot
// overflow. "U+1F337" gives 0x1F337, that is 127799.
char32_t ReadCodePoint(const Engine::Value& v) {
    const std::string& text = v.Text("emoji");
    const bool prefixed = text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+';
    if (!prefixed || text.size() > 8) v.Fail("emoji", "expected a code point like \"U+1F337\", not '" + text + "'");
    std::uint32_t value = 0;
    for (std::size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = (c >= '0' && c <= '9')   ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
        if (digit < 0) v.Fail("emoji", "expected a code point like \"U+1F337\", not '" + text + "'");
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    if (value == 0 || value > 0x10FFFF) v.Fail("emoji", "'" + text + "' is not a Unicode code point");
    return static_cast<char32_t>(value);
}

// The order of a list matters: the painter draws the first glyph large and the second small in
// front of it.
std::vector<char32_t> ReadGlyphs(const Engine::Value& v) {
    std::vector<char32_t> glyphs;
    if (v.IsScalar()) {
        glyphs.push_back(ReadCodePoint(v));
    } else if (v.IsList()) {
        for (const auto& item : v.Items()) glyphs.push_back(ReadCodePoint(item));
    } else {
        v.Fail("emoji", "expected a code point or a list of one or two");
    }
    if (glyphs.empty() || glyphs.size() > 2) v.Fail("emoji", "a picture has one or two code points");
    return glyphs;
}

Framing ReadFraming(const Engine::Value& v) {
    const std::string& text = v.Text("frame");
    if (text == "item") return Framing::Item;
    if (text == "producer") return Framing::Producer;
    if (text == "reward") return Framing::Reward;
    // No return follows, as Fail must leave the function by throwing.
    v.Fail("frame", "expected item, producer or reward");
}

}  // namespace

EmojiPicture ReadPicture(const Engine::Value& v) {
    EmojiPicture picture;
    // Whatever is not a map is the short form and leaves badge and tint at their defaults.
    if (!v.IsMap()) {
        picture.emoji = ReadGlyphs(v);
        return picture;
    }
    // Unknown keys are refused, so a misspelt `tnt` stops the load rather than being ignored.
    for (const auto& [key, item] : v.Entries())
        if (key != "emoji" && key != "badge" && key != "tint") item.Fail(key, "unknown field of a picture");
    picture.emoji = ReadGlyphs(v.At("emoji"));
    picture.badge = v.GetString("badge");
    if (picture.badge.size() > 3) v.At("badge").Fail("badge", "a badge holds at most three characters");
    if (auto* tint = v.Find("tint")) {
        Rgba colour;
        if (!Rgba::Parse(tint->Text("tint"), colour)) tint->Fail("tint", "expected a colour like \"#4DD0E1\"");
        picture.tint = colour;
    }
    return picture;
}

ItemArtTable ItemArtTable::Load(const std::filesystem::path& file) {
    ItemArtTable table;
    table.file_ = file.string();
    Engine::Value doc = Engine::LoadYamlFile(file.string());
    const Engine::Value& chains = doc.At("Chains");
    if (!chains.IsMap()) chains.Fail("Chains", "expected a mapping of chain names to their pictures");
    for (const auto& [name, entry] : chains.Entries()) {
        Chain chain;
        // Kept so that ChainFor can report a mismatch against this entry long after the document
        // was read.
        chain.source = entry;
        if (!entry.IsMap()) entry.Fail(name, "expected 'levels' (and 'frame')");
        for (const auto& [key, item] : entry.Entries())
            if (key != "frame" && key != "levels") item.Fail(key, "unknown field of chain '" + name + "'");
        // Stays empty when the table names no frame, which leaves the choice of a default to the
        // caller.
        if (auto* frame = entry.Find("frame")) chain.framing = ReadFraming(*frame);
        const Engine::Value& levels = entry.At("levels");
        if (!levels.IsMap())
            levels.Fail("levels", "expected the pictures under their levels' name keys (\"" + name + "_0: U+1F331\")");
        std::vector<std::string> seen;  // the keys read so far, in level order
        for (const auto& [key, level] : levels.Entries()) {
            // Compared with the earlier pictures before it is moved into the map. Going through
            // `seen` finds the first clash in listed order, whereas the map would visit "X_10"
            // before "X_2".
            EmojiPicture picture = ReadPicture(level);
            for (const auto& other : seen)
                if (chain.pictures.at(other) == picture)
                    level.Fail(key, other + " and " + key + " draw the same picture: give one a badge or a tint");
            if (!chain.pictures.emplace(key, std::move(picture)).second)
                level.Fail(key, "the name key " + key + " is listed twice");
            seen.push_back(key);
        }
        if (table.chains_.count(name) != 0) entry.Fail(name, "the chain is listed twice");
        table.chains_.emplace(name, std::move(chain));
    }
    return table;
}

// Returns a reference into the table, so it lasts no longer than the table does. Once both loops
// below have passed, the picture keys and the levels' name keys are the same set, and a lookup by
// any level's name key succeeds.
const ItemArtTable::Chain& ItemArtTable::ChainFor(const std::string& name, const std::vector<Level>& levels) const {
    auto it = chains_.find(name);
    if (it == chains_.end()) {
        // With no entry there is no Value to fail on, so the error is built from the file name
        // alone. An empty level list still gets a key to name: "<chain>_0".
        const Level first = levels.empty() ? Level{0, name + "_0"} : levels.front();
        throw Engine::DataError(Engine::SourceMark{file_, 0}, name,
                                "no pictures for chain '" + name + "': level " + std::to_string(first.level) + " (" +
                                    first.nameKey + ") has none");
    }
    const Chain& chain = it->second;
    for (const Level& level : levels)
        if (chain.pictures.count(level.nameKey) == 0)
            chain.source.Fail(name, "no picture for " + name + " level " + std::to_string(level.level) + " (" +
                                        level.nameKey + "): the table ties each level's name key to its picture");
    // The reverse check catches pictures left behind under a renamed or removed level.
    for (const auto& entry : chain.pictures) {
        const std::string& key = entry.first;
        if (std::none_of(levels.begin(), levels.end(), [&key](const Level& l) { return l.nameKey == key; }))
            chain.source.Fail(name, "the table has a picture for " + key + ", which chain " + name + " does not have");
    }
    return chain;
}

}  // namespace ArtGen
