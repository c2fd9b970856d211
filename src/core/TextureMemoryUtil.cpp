/*
 * Estimates texture memory as width times height times a byte rate for the format, and adds this
 * up over the textures behind a sprite atlas. Atlas totals live in a map that the caller owns,
 * keyed by atlas name: one function measures and fills it, the other only looks up. No state is
 * kept here between calls.
 */
#include "core/TextureMemoryUtil.h"

#include <cstdio>
#include <set>

#include "framework/ui/SpriteAtlas.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace Pebblefen::Core {
namespace {
std::string TwoDecimals(float value, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %s", static_cast<double>(value), unit);
    return text;
}
}  // namespace

std::int64_t TextureMemoryUtil::CalculateAtlasMemorySize(const Framework::Ui::SpriteAtlas* atlas,
                                                         AtlasMemorySizes& cache) {
    if (!atlas) return 0;
    // A hit ends the call before any sprite is made, so the cost of walking the atlas is paid once
    // per name and map.
    if (auto it = cache.find(atlas->Name()); it != cache.end()) return it->second;
    // Sprites of one atlas may be cut from several pages; each page counts once.
    std::set<const Engine::Texture*> textures;
    for (const auto& name : atlas->SpriteNames()) {
        auto sprite = atlas->GetSprite(name);
        if (!sprite) continue;
        if (sprite->GetTexture()) textures.insert(sprite->GetTexture().get());
        // The sprite was made only to reach its texture. The set keeps the bare texture pointer
        // past this point, so the texture must outlive the sprite.
        sprite->Destroy();
    }
    std::int64_t total = 0;
    for (const auto* texture : textures) total += CalculateTextureMemorySize(texture);
    // A total of 0 is stored too, so an atlas without textures is not walked again.
    cache.emplace(atlas->Name(), total);
    return total;
}

std::int64_t TextureMemoryUtil::GetCachedAtlasMemorySize(const Framework::Ui::SpriteAtlas* atlas,
                                                         const AtlasMemorySizes& cache) {
    if (!atlas) return 0;
    auto it = cache.find(atlas->Name());
    // 0 can mean not measured yet or measured as 0; the caller cannot tell which.
    return it == cache.end() ? 0 : it->second;
}

std::int64_t TextureMemoryUtil::CalculateTextureMemorySize(const Engine::Texture* texture) {
    if (!texture) return 0;
    return CalculateTextureMemorySize(texture->Width(), texture->Height(), TextureFormat::RGBA32, 1);
}

std::int64_t TextureMemoryUtil::CalculateTextureMemorySize(int width, int height, TextureFormat format,
                                                           int mipmapCount) {
    if (width <= 0 || height <= 0) return 0;
    // Multiplied as doubles because the product of two ints can overflow an int.
    const double pixels = static_cast<double>(width) * static_cast<double>(height);
    // Rates below one byte can leave a fraction: 5 x 5 pixels of DXT1 are 12.5 bytes, which gives
    // 12 without mipmaps and 15 with them (12 x 1.33 = 15.96).
    double bytes = pixels * GetBytesPerPixel(format);
    // The mip chain adds about a third; the whole-byte count is scaled, then cut.
    if (mipmapCount >= 2) bytes = static_cast<double>(static_cast<std::int64_t>(bytes)) * 1.33;
    return static_cast<std::int64_t>(bytes);
}

float TextureMemoryUtil::GetBytesPerPixel(TextureFormat format) {
    using F = TextureFormat;
    switch (format) {
        case F::RGBAFloat: return 16;
        case F::RGBAHalf:
        case F::RGFloat: return 8;
        case F::RGB24: return 3;
        case F::ARGB4444:
        case F::RGB565:
        case F::R16:
        case F::RGBA4444:
        case F::RHalf:
        case F::RG16: return 2;
        case F::Alpha8:
        case F::R8:
        case F::DXT5:
        case F::BC5:
        case F::BC6H:
        case F::BC7:
        case F::PVRTC_RGBA2:
        case F::EAC_RG:
        case F::ETC2_RGBA8:
        case F::ASTC_4x4: return 1;
        // An ASTC block takes 16 bytes whatever its size, so the rate is 16 over the pixels in a
        // block: 16 / 25 = 0.64 here, 16 / 64 = 0.25 for 8x8.
        case F::ASTC_5x5: return 0.64f;
        case F::DXT1:
        case F::BC4:
        case F::PVRTC_RGB2:
        case F::ETC_RGB4:
        case F::EAC_R:
        case F::ETC2_RGB: return 0.5f;
        case F::ASTC_6x6: return 0.44f;
        case F::ASTC_8x8: return 0.25f;
        case F::ASTC_10x10: return 0.16f;
        case F::ASTC_12x12: return 0.11f;
        // RGBA32 and the other formats without a case land here, and so does a format newly added
        // to the enumeration.
        default: return 4;
    }
}

// The unit is chosen from the exact count, before rounding, so 1048575 is still below a megabyte
// and reads "1024.00 KB".
std::string TextureMemoryUtil::FormatBytes(std::int64_t bytes) {
    constexpr std::int64_t KB = 1024, MB = KB * 1024, GB = MB * 1024;
    if (bytes < KB) return std::to_string(bytes) + " B";
    if (bytes < MB) return TwoDecimals(static_cast<float>(bytes) / KB, "KB");
    if (bytes < GB) return TwoDecimals(static_cast<float>(bytes) / MB, "MB");
    return TwoDecimals(static_cast<float>(bytes) / GB, "GB");
}

}  // namespace Pebblefen::Core
