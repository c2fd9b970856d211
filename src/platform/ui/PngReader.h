#pragma once
// A PNG read with libpng into a new SDL_PIXELFORMAT_RGBA32 surface, pixel for pixel as SDL2_image
// reads it: 16-bit channels keep their high byte, palettes and grey expand to RGB, transparency
// entries become alpha and opaque pictures get alpha 255; no gamma correction.
//
//   std::string error;
//   SDL_Surface* s = Engine::PngReader::Read(bytes, error);   // nullptr + error for a broken file
#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

class PngReader {
public:
    // Whether `bytes` start with the PNG signature.
    static bool IsPng(std::span<const std::uint8_t> bytes);
    // nullptr with the reason in `error` for a file that is not a PNG, is cut short or corrupt, or
    // is larger than 16384 pixels on a side; never throws.
    static SDL_Surface* Read(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace Engine
