#include "platform/ui/FontLibrary.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "platform/engine/SharedLibrary.h"

namespace Engine {

namespace {

// The soname of the Debian package libsdl2-ttf-2.0-0 (the development link as a fallback).
constexpr std::initializer_list<const char*> kNames = {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"};

FontLibrary Open() {
    void* library = SharedLibrary::Open(kNames, "SDL2_ttf");
    FontLibrary f;
    const auto resolve = [library](const char* name, auto& into) {
        SharedLibrary::Resolve(library, name, into, "SDL2_ttf");
    };
    resolve("TTF_Init", f.Init);
    resolve("TTF_OpenFont", f.OpenFont);
    resolve("TTF_CloseFont", f.CloseFont);
    resolve("TTF_FontLineSkip", f.FontLineSkip);
    resolve("TTF_SetFontWrappedAlign", f.SetFontWrappedAlign);
    resolve("TTF_SizeUTF8", f.SizeUTF8);
    resolve("TTF_RenderUTF8_Blended", f.RenderUTF8_Blended);
    resolve("TTF_RenderUTF8_Blended_Wrapped", f.RenderUTF8_Blended_Wrapped);
    if (f.Init() != 0) throw std::runtime_error(std::string("SDL2_ttf failed to start: ") + SDL_GetError());
    return f;
}

}  // namespace

const FontLibrary& FontLibrary::Get() {
    // A failure is thrown again from every later call (the static's initialisation is retried).
    static const FontLibrary library = Open();
    return library;
}

bool FontLibrary::IsLoaded() { return SharedLibrary::IsLoaded(kNames); }

}  // namespace Engine
