/*
 * Turns single glyphs and short strings into trimmed RGBA canvases by way of SDL surfaces. Both
 * font classes take their font from OpenFont in the constructor and give it back through CloseFont
 * in the destructor, so a live object holds one start of SDL_ttf. A failed open, render or
 * conversion is thrown as FontError.
 */
#include "EmojiFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace ArtGen {

namespace {

TTF_Font* OpenFont(const std::filesystem::path& file, int size, const char* what) {
    // SDL_ttf counts its users: every font opens and closes it once.
    if (TTF_Init() != 0) throw FontError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), size);
    if (!font) {
        // The text is copied before TTF_Quit, since later SDL calls may replace it. The quit
        // balances the TTF_Init above: no object gets built whose destructor would do it.
        const std::string error = TTF_GetError();
        TTF_Quit();
        throw FontError(std::string("cannot open the ") + what + " " + file.string() + ": " + error);
    }
    return font;
}

void CloseFont(TTF_Font* font) {
    if (!font) return;
    TTF_CloseFont(font);
    TTF_Quit();
}

// The surface's pixels as RGBA, trimmed to the opaque ones.
PixelCanvas Trimmed(SDL_Surface* rendered) {
    // Takes ownership of `rendered`, which is freed whether or not the conversion works. RGBA32
    // means the byte order R, G, B, A in memory on any machine, the order the canvas stores.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) throw FontError(std::string("cannot convert a glyph: ") + SDL_GetError());
    PixelCanvas canvas(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Surface rows may be padded, so `pitch` can exceed w * 4, while canvas rows are packed;
        // hence a copy per row.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, canvas.Data() + static_cast<std::size_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return canvas.Cropped(canvas.OpaqueBounds());
}

}  // namespace

std::string CodePointName(char32_t codePoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return text;
}

EmojiFont::EmojiFont(const std::filesystem::path& file)
    : font_(OpenFont(file, StrikeSize, "emoji font (Debian package fonts-noto-color-emoji, see scripts/setup.sh)")) {}

EmojiFont::~EmojiFont() { CloseFont(font_); }

bool EmojiFont::Has(char32_t codePoint) const { return TTF_GlyphIsProvided32(font_, codePoint) != 0; }

PixelCanvas EmojiFont::Render(char32_t codePoint) const {
    if (!Has(codePoint)) throw FontError("the emoji font has no glyph for " + CodePointName(codePoint));
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font_, codePoint, SDL_Color{255, 255, 255, 255});
    if (!surface) throw FontError("cannot draw " + CodePointName(codePoint) + ": " + TTF_GetError());
    PixelCanvas picture = Trimmed(surface);
    // A glyph can be listed in the font and still have no opaque pixel, which trims to width 0.
    if (picture.Width() == 0) throw FontError("the emoji font draws " + CodePointName(codePoint) + " blank");
    return picture;
}

TextFont::TextFont(const std::filesystem::path& file, int pixelSize)
    : font_(OpenFont(file, pixelSize, "badge font (Debian package fonts-dejavu-core)")) {}

TextFont::~TextFont() { CloseFont(font_); }

PixelCanvas TextFont::Render(const std::string& utf8, Rgba colour) const {
    // SDL_ttf reports zero-width text as an error, so empty text is answered here with an empty
    // canvas.
    if (utf8.empty()) return PixelCanvas(0, 0);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{colour.r, colour.g, colour.b, colour.a});
    if (!surface) throw FontError("cannot draw the text '" + utf8 + "': " + TTF_GetError());
    return Trimmed(surface);
}

}  // namespace ArtGen
