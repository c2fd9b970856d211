/*
 * Makes recoloured sprites by reading a source sprite's pixels, passing each through a function
 * and storing the result in the library under a derived name. That name doubles as the cache key.
 * Colours are packed with red in the top byte and alpha in the lowest.
 */
#include "ui/SpritePixels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Texture.h"

namespace Pebblefen::Ui::SpritePixels {

// Alpha plays no part: opaque green, 0x00FF00FF, gives 0.7152.
float Luminance(std::uint32_t rgba) {
    const float r = static_cast<float>((rgba >> 24) & 0xFF) / 255.0f;
    const float g = static_cast<float>((rgba >> 16) & 0xFF) / 255.0f;
    const float b = static_cast<float>((rgba >> 8) & 0xFF) / 255.0f;
    return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}

namespace {
// Clamps, then rounds to nearest: 0.5 becomes 127.5 and so 128, and 1.5 becomes 255.
std::uint32_t Byte(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
}  // namespace

std::uint32_t Pack(float r, float g, float b, std::uint32_t alphaByte) {
    return Byte(r) << 24 | Byte(g) << 16 | Byte(b) << 8 | (alphaByte & 0xFF);
}

std::string MappedCopy(Engine::SpriteLibrary& sprites, const std::string& address, const std::string& suffix,
                       const std::function<std::uint32_t(std::uint32_t)>& map, bool remake) {
    const std::string copy = address + suffix;
    // Only the name is compared, so a different `map` needs its own suffix or `remake`.
    if (!remake && sprites.Find(copy)) return copy;
    auto sprite = sprites.Find(address);
    if (!sprite) sprite = sprites.Get(address);
    // Refusing a placeholder keeps its copy from being cached under this name, so a later call can
    // still succeed.
    if (!sprite || !sprite->GetTexture() || sprite->IsPlaceholder()) return {};
    const auto& rect = sprite->TextureRect();
    const int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // The source may be part of a larger texture: with a rect at (10, 20), copy pixel (0, 0) reads
    // (10, 20).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y * w + x)] =
                map(sprite->GetTexture()->PixelAt(static_cast<int>(rect.x) + x, static_cast<int>(rect.y) + y));
    auto texture = Engine::Texture::FromPixels(w, h, pixels, copy);
    sprites.Add(copy, Engine::Sprite::Create(texture, {0, 0, rect.w, rect.h}, sprite->Pivot(), sprite->PixelsPerUnit(),
                                             sprite->Border(), copy));
    return copy;
}

}  // namespace Pebblefen::Ui::SpritePixels
