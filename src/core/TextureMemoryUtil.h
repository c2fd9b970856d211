#pragma once
// Estimates of the memory that textures and sprite atlases take, for the memory reports, and a
// short text for a byte count.
//
//   CalculateTextureMemorySize(1024, 1024, RGBA32, 1 level)    4,194,304
//   the same with mipmaps (2 levels or more)                   5,578,424   (whole bytes x 1.33)
//   FormatBytes(1023) "1023 B", FormatBytes(1536) "1.50 KB", then MB and GB
//
// An atlas is measured once per name for as long as its caller keeps the measurements (the
// memory monitor keeps them for its life): an atlas loaded again under the same name keeps its
// first size, and a low-memory report can add up what is known without measuring anything.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Engine {
class Texture;
}
namespace Pebblefen::Framework::Ui {
class SpriteAtlas;
}  // namespace Pebblefen::Framework::Ui

namespace Pebblefen::Core {

// The pixel formats a texture may be stored in on a device.
enum class TextureFormat : std::uint8_t {
    Alpha8,
    ARGB4444,
    RGB24,
    RGBA32,
    ARGB32,
    RGB565,
    R16,
    DXT1,
    DXT5,
    RGBA4444,
    BGRA32,
    RHalf,
    RGHalf,
    RGBAHalf,
    RFloat,
    RGFloat,
    RGBAFloat,
    BC4,
    BC5,
    BC6H,
    BC7,
    DXT1Crunched,
    DXT5Crunched,
    PVRTC_RGB2,
    PVRTC_RGBA2,
    PVRTC_RGB4,
    PVRTC_RGBA4,
    ETC_RGB4,
    EAC_R,
    EAC_R_SIGNED,
    EAC_RG,
    EAC_RG_SIGNED,
    ETC2_RGB,
    ETC2_RGBA1,
    ETC2_RGBA8,
    ASTC_4x4,
    ASTC_5x5,
    ASTC_6x6,
    ASTC_8x8,
    ASTC_10x10,
    ASTC_12x12,
    RG16,
    R8,
    ETC_RGB4Crunched,
    ETC2_RGBA8Crunched
};

// Atlas name -> estimated bytes, as measured so far.
using AtlasMemorySizes = std::map<std::string, std::int64_t, std::less<>>;

class TextureMemoryUtil {
public:
    TextureMemoryUtil() = delete;

    // The sum over the distinct textures behind the atlas's sprites, measured on the first call
    // for the atlas's name and remembered in `measured` from then on; 0 for no atlas.
    static std::int64_t CalculateAtlasMemorySize(const Framework::Ui::SpriteAtlas* atlas, AtlasMemorySizes& measured);
    // What was measured for the atlas's name so far; 0 when nothing was, or for no atlas.
    static std::int64_t GetCachedAtlasMemorySize(const Framework::Ui::SpriteAtlas* atlas,
                                                 const AtlasMemorySizes& measured);
    // 0 for no texture. This engine keeps its textures as 32-bit RGBA pixels without mipmaps.
    static std::int64_t CalculateTextureMemorySize(const Engine::Texture* texture);
    static std::int64_t CalculateTextureMemorySize(int width, int height, TextureFormat format, int mipmapCount);
    static float GetBytesPerPixel(TextureFormat format);
    static std::string FormatBytes(std::int64_t bytes);
};

}  // namespace Pebblefen::Core
