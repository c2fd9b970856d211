#pragma once
// Pixel helpers of the effects that redraw a sprite on the CPU (our renderer draws textures as
// they are): a pixel's brightness, and a sprite's recoloured copy kept in the sprite library
// beside the original.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Sprite;
class SpriteLibrary;
}  // namespace Engine

namespace Pebblefen::Ui::SpritePixels {

// The perceived brightness of 0xRRGGBBAA, 0 to 1 (Rec. 709 weights).
float Luminance(std::uint32_t rgba);
// 0xRRGGBBAA from channels 0 to 1.
std::uint32_t Pack(float r, float g, float b, std::uint32_t alphaByte);

// The copy of the sprite at `address` with every pixel passed through `map`, added to the
// library as `address` + `suffix` (made once; later calls find it). Empty when the sprite is
// not in the library.
std::string MappedCopy(Engine::SpriteLibrary& sprites, const std::string& address, const std::string& suffix,
                       const std::function<std::uint32_t(std::uint32_t)>& map, bool remake = false);

}  // namespace Pebblefen::Ui::SpritePixels
