/*
 * Builds a recoloured copy of a sprite in memory. Tinted looks the request up in kept_ by the text
 * from Key; on a miss it walks the sprite's rectangle, follows MaskMapping to the mask's pixel,
 * lets Pixel blend the two and stores the result. Rows count from the top but texture coordinates
 * upwards, so the vertical axis is flipped on the way in and back on the way out.
 */
#include "social/TintMaskPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace Pebblefen::Social {

namespace {

float Channel(std::uint32_t rgba, int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; }

// Clamped before rounding, so a value above 1 gives 255 and cannot spill into the neighbouring
// channel; 0.5 gives 128.
std::uint32_t Byte(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Colours enter as bytes, so two tints that round to the same 8 bits share one picture. The
// rectangles count too, since sprites of one atlas share a texture.
std::string Key(const Engine::Sprite& sprite, const Engine::Sprite& mask, Engine::Color tint, Engine::Color skin) {
    const auto colour = [](Engine::Color c) {
        return std::to_string(Byte(c.r) << 24 | Byte(c.g) << 16 | Byte(c.b) << 8 | Byte(c.a));
    };
    const auto rect = [](const Engine::Rect& r) {
        return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," + std::to_string(r.h);
    };
    return std::to_string(reinterpret_cast<std::uintptr_t>(sprite.GetTexture().get())) + "|" +
           std::to_string(reinterpret_cast<std::uintptr_t>(mask.GetTexture().get())) + "|" +
           rect(sprite.TextureRect()) + "|" + rect(mask.TextureRect()) + "|" + colour(tint) + "|" + colour(skin);
}

}  // namespace

std::optional<TintMaskPainter::Mapping> TintMaskPainter::MaskMapping(const Engine::Sprite& sprite,
                                                                     const Engine::Sprite& mask) {
    const auto& st = sprite.GetTexture();
    const auto& mt = mask.GetTexture();
    if (!st || !mt || mt->Width() <= 0 || mt->Height() <= 0) return std::nullopt;
    const float ws = static_cast<float>(st->Width()), hs = static_cast<float>(st->Height());
    const float wm = static_cast<float>(mt->Width()), hm = static_cast<float>(mt->Height());
    const auto& s = sprite.TextureRect();
    const auto& m = mask.TextureRect();
    // Rectangles are kept from the top-left corner; the bottom edge counts from the bottom (y up).
    const float spriteBottom = hs - (s.y + s.h), maskBottom = hm - (m.y + m.h);
    // With a sprite texture 256 wide, a mask texture 512 wide and left edges at 10 and 74, the
    // scale is 0.5 and the offset 64 / 512 = 0.125; sprite column 10 then lands on mask column 74.
    return Mapping{ws / wm, hs / hm, (m.x - s.x) / wm, (maskBottom - spriteBottom) / hm};
}

std::uint32_t TintMaskPainter::Pixel(std::uint32_t sprite, std::uint32_t mask, Engine::Color tint, Engine::Color skin) {
    const float r = Channel(sprite, 24), g = Channel(sprite, 16), b = Channel(sprite, 8);
    const float share = Channel(mask, 24) * Channel(mask, 0);
    // A mid grey of 0.5 gives shade 1 and a dark 0.25 gives 0.5.
    const float shade = std::min(1.0f, 2.0f * (0.2126f * r + 0.7152f * g + 0.0722f * b));
    const auto mix = [&](float own, float skinPart, float tintPart) {
        return (1.0f - share) * own * skinPart + share * tintPart * shade;
    };
    return Byte(mix(r, skin.r, tint.r)) << 24 | Byte(mix(g, skin.g, tint.g)) << 16 | Byte(mix(b, skin.b, tint.b)) << 8 |
           (sprite & 0xFFu);
}

std::shared_ptr<Engine::Sprite> TintMaskPainter::Tinted(const std::shared_ptr<Engine::Sprite>& sprite,
                                                        const std::shared_ptr<Engine::Sprite>& mask, Engine::Color tint,
                                                        Engine::Color skin) {
    if (!sprite) return nullptr;
    const auto mapping = mask ? MaskMapping(*sprite, *mask) : std::nullopt;
    if (!mapping || !sprite->GetTexture()) return sprite;
    const std::string key = Key(*sprite, *mask, tint, skin);
    if (auto found = kept_.find(key); found != kept_.end()) return found->second;

    const Engine::Texture& st = *sprite->GetTexture();
    const Engine::Texture& mt = *mask->GetTexture();
    const auto& rect = sprite->TextureRect();
    const int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
    const int w = std::max(1, static_cast<int>(rect.w)), h = std::max(1, static_cast<int>(rect.h));
    const float ws = static_cast<float>(st.Width()), hs = static_cast<float>(st.Height());
    const float wm = static_cast<float>(mt.Width()), hm = static_cast<float>(mt.Height());
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The pixel's centre as texture coordinates (v up), then in the mask's texture.
            const float u = (static_cast<float>(x0 + x) + 0.5f) / ws;
            const float v = 1.0f - (static_cast<float>(y0 + y) + 0.5f) / hs;
            const float mu = u * mapping->ScaleX + mapping->OffsetX;
            const float mv = v * mapping->ScaleY + mapping->OffsetY;
            // For rectangles on whole pixels the half pixel added above keeps the value mid-pixel,
            // so a small float error doesn't push floor to the neighbour.
            const int mx = static_cast<int>(std::floor(mu * wm));
            const int my = static_cast<int>(std::floor((1.0f - mv) * hm));
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                Pixel(st.PixelAt(x0 + x, y0 + y), mt.PixelAt(mx, my), tint, skin);
        }
    }
    auto texture = Engine::Texture::FromPixels(w, h, pixels, sprite->Name() + "_tinted");
    // The rectangle starts at 0,0 because the picture holds this sprite alone; pivot, border and
    // pixels per unit carry over from the source.
    auto tinted =
        Engine::Sprite::Create(std::move(texture), Engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)},
                               sprite->Pivot(), sprite->PixelsPerUnit(), sprite->Border(), sprite->Name());
    // Emptied before the insert, so the 65th picture is kept alone; a caller still holding an
    // older one keeps it alive through its shared pointer.
    if (kept_.size() >= MaxKept) kept_.clear();
    kept_.emplace(key, tinted);
    return tinted;
}

}  // namespace Pebblefen::Social
