#pragma once
// Pictures read into surfaces. PNG, the format of every shipped picture, is read with libpng
// (PngReader.h); SDL2_image is opened the first time something else is asked of it (a JPEG from a
// remote address, a screenshot written as PNG), so a run that never does never loads it, nor the
// JPEG, TIFF and WebP libraries behind it. The table is filled once per process and then only
// read.
//
//   SDL_Surface* s = Engine::ImageLibrary::Decode(bytes, error);   // RGBA32, nullptr + error
//   Engine::ImageLibrary::Get().SavePNG(surface, path);              // throws when it can't open
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

struct ImageLibrary {
    decltype(&::IMG_Load_RW) Load_RW = nullptr;
    decltype(&::IMG_SavePNG) SavePNG = nullptr;

    // Opens SDL2_image once; std::runtime_error with the reason when it is missing or lacks a
    // function (every later call throws the same).
    static const ImageLibrary& Get();
    // Whether this process has opened it (for tests and measurements).
    static bool IsLoaded();

    // The picture in `bytes` as a new SDL_PIXELFORMAT_RGBA32 surface (the caller frees it); a PNG
    // without SDL2_image, any other format SDL2_image reads through it. nullptr with the reason
    // in `error` for a broken picture or a format nothing here reads; never throws.
    static SDL_Surface* Decode(std::span<const std::uint8_t> bytes, std::string& error);
    // The same for the file at `path`.
    static SDL_Surface* Load(const std::string& path, std::string& error);
};

}  // namespace Engine
