#include "ItemArt.h"

#include <algorithm>

namespace ArtGen {

namespace {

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
    v.Fail("frame", "expected item, producer or reward");
}

}  // namespace

EmojiPicture ReadPicture(const Engine::Value& v) {
    EmojiPicture picture;
    if (!v.IsMap()) {
        picture.emoji = ReadGlyphs(v);
        return picture;
    }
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
        chain.source = entry;
        if (!entry.IsMap()) entry.Fail(name, "expected 'levels' (and 'frame')");
        for (const auto& [key, item] : entry.Entries())
            if (key != "frame" && key != "levels") item.Fail(key, "unknown field of chain '" + name + "'");
        if (auto* frame = entry.Find("frame")) chain.framing = ReadFraming(*frame);
        const Engine::Value& levels = entry.At("levels");
        if (!levels.IsList()) levels.Fail("levels", "expected a list of pictures, one per level");
        for (const auto& level : levels.Items()) chain.levels.push_back(ReadPicture(level));
        for (std::size_t a = 0; a < chain.levels.size(); ++a)
            for (std::size_t b = a + 1; b < chain.levels.size(); ++b)
                if (chain.levels[a] == chain.levels[b])
                    levels.Items()[b].Fail(name, "levels " + std::to_string(a) + " and " + std::to_string(b) +
                                                     " draw the same picture: give one a badge or a tint");
        if (table.chains_.count(name) != 0) entry.Fail(name, "the chain is listed twice");
        table.chains_.emplace(name, std::move(chain));
    }
    return table;
}

const ItemArtTable::Chain& ItemArtTable::ChainFor(const std::string& name, const std::vector<int>& levels) const {
    auto it = chains_.find(name);
    const int first = levels.empty() ? 0 : *std::min_element(levels.begin(), levels.end());
    if (it == chains_.end())
        throw Engine::DataError(Engine::SourceMark{file_, 0}, name,
                                "no pictures for chain '" + name + "': level " + std::to_string(first) + " (" + name +
                                    "_" + std::to_string(first) + ") has none");
    const Chain& chain = it->second;
    for (int level : levels)
        if (level < 0 || level >= static_cast<int>(chain.levels.size()))
            chain.source.Fail(name, "no picture for " + name + " level " + std::to_string(level) + " (" + name + "_" +
                                        std::to_string(level) + "): the table has " +
                                        std::to_string(chain.levels.size()) + " pictures for this chain");
    const int count = static_cast<int>(chain.levels.size());
    if (std::count_if(levels.begin(), levels.end(), [count](int l) { return l < count; }) < count)
        chain.source.Fail(name, "the table has " + std::to_string(count) + " pictures for " + name +
                                    " but the chain has " + std::to_string(levels.size()) + " levels");
    return chain;
}

}  // namespace ArtGen
