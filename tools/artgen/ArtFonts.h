#pragma once
// The fonts artgen draws with, opened on first use (an atlas list of placeholders needs none).
#include <filesystem>
#include <map>
#include <memory>

#include "EmojiFont.h"

namespace ArtGen {

class ArtFonts {
public:
    explicit ArtFonts(std::filesystem::path emojiFont, std::filesystem::path textFont = TextFont::DefaultPath)
        : emojiPath_(std::move(emojiFont)), textPath_(std::move(textFont)) {}

    const EmojiFont& Emoji();
    // The badge font at `pixelSize`.
    const TextFont& Text(int pixelSize);
    // The glyph's picture, drawn once per run.
    const PixelCanvas& Glyph(char32_t codePoint);

private:
    std::filesystem::path emojiPath_, textPath_;
    std::unique_ptr<EmojiFont> emoji_;
    std::map<int, std::unique_ptr<TextFont>> text_;
    std::map<char32_t, PixelCanvas> glyphs_;
};

}  // namespace ArtGen
