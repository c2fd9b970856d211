/*
 * Decodes picture bytes or files into SDL surfaces, loading SDL2_image only when it is needed.
 * Load reads the file and passes its bytes to Decode, which sends PNG data to PngReader and the
 * rest to the library table from Get. Failures in either come back as a null surface with the
 * reason in error.
 */
#include "platform/ui/ImageLibrary.h"

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/engine/SharedLibrary.h"
#include "platform/ui/PngReader.h"

namespace Engine {

namespace {

// The soname of the Debian package libsdl2-image-2.0-0 (the development link as a fallback).
constexpr std::initializer_list<const char*> kNames = {"libSDL2_image-2.0.so.0", "libSDL2_image.so"};

ImageLibrary Open() {
    void* library = SharedLibrary::Open(kNames, "SDL2_image");
    ImageLibrary l;
    SharedLibrary::Resolve(library, "IMG_Load_RW", l.Load_RW, "SDL2_image");
    SharedLibrary::Resolve(library, "IMG_SavePNG", l.SavePNG, "SDL2_image");
    return l;
}

}  // namespace

const ImageLibrary& ImageLibrary::Get() {
    // A failure is thrown again from every later call (the static's initialisation is retried).
    static const ImageLibrary library = Open();
    return library;
}

bool ImageLibrary::IsLoaded() { return SharedLibrary::IsLoaded(kNames); }

SDL_Surface* ImageLibrary::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    // Checked before Get, so PNG pictures decode even where SDL2_image is not installed.
    if (PngReader::IsPng(bytes)) return PngReader::Read(bytes, error);
    const ImageLibrary* image = nullptr;
    // Get throws when the library can't be opened; this turns that into the null result callers
    // check for.
    try {
        image = &Get();
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) {
        error = SDL_GetError();
        return nullptr;
    }
    // With freesrc set the source is closed even when loading fails, so it must not be closed
    // again here.
    SDL_Surface* loaded = image->Load_RW(source, /*freesrc*/ 1);
    if (!loaded) {
        error = SDL_GetError();
        return nullptr;
    }
    // Gives one pixel layout whatever the file held. The conversion makes a new surface, so the
    // loaded one is freed whether or not it succeeds; the caller frees the result.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) error = SDL_GetError();
    return s;
}

SDL_Surface* ImageLibrary::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Couldn't open " + path;
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, error);
}

}  // namespace Engine
