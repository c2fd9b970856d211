#pragma once
// Pictures from font glyphs, through SDL_ttf: colour emoji from the Noto Color Emoji font (a
// bitmap font with one strike, opened at its own size of 109 and scaled here), and short
// texts in an outline font for the badges drawn on items.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "PixelCanvas.h"

typedef struct _TTF_Font TTF_Font;

namespace ArtGen {

// A font that cannot be opened or a glyph it cannot draw.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "U+1F337".
std::string CodePointName(char32_t codePoint);

class EmojiFont {
public:
    // The Debian package fonts-noto-color-emoji puts it here.
    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    // The size of the font's only bitmap strike.
    static constexpr int StrikeSize = 109;

    explicit EmojiFont(const std::filesystem::path& file);
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    bool Has(char32_t codePoint) const;
    // The glyph's picture trimmed to its opaque pixels; throws FontError naming the code point
    // when the font has no such glyph.
    PixelCanvas Render(char32_t codePoint) const;

private:
    TTF_Font* font_ = nullptr;
};

class TextFont {
public:
    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    TextFont(const std::filesystem::path& file, int pixelSize);
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    // The text in `colour`, trimmed to its opaque pixels.
    PixelCanvas Render(const std::string& utf8, Rgba colour) const;

private:
    TTF_Font* font_ = nullptr;
};

}  // namespace ArtGen
