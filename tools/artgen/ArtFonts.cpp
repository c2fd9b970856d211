/*
 * Fonts and glyph pictures are created at the first request and kept in members, so later calls
 * return a reference to the same object while this one lives.
 */
#include "ArtFonts.h"

namespace ArtGen {

const EmojiFont& ArtFonts::Emoji() {
    if (!emoji_) emoji_ = std::make_unique<EmojiFont>(emojiPath_);
    return *emoji_;
}

const TextFont& ArtFonts::Text(int pixelSize) {
    auto& font = text_[pixelSize];
    if (!font) font = std::make_unique<TextFont>(textPath_, pixelSize);
    return *font;
}

const PixelCanvas& ArtFonts::Glyph(char32_t codePoint) {
    auto it = glyphs_.find(codePoint);
    if (it == glyphs_.end()) it = glyphs_.emplace(codePoint, Emoji().Render(codePoint)).first;
    return it->second;
}

}  // namespace ArtGen
