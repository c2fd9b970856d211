#include "platform/ui/FontLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// The soname of the Debian package libsdl2-ttf-2.0-0 (the development link as a fallback).
constexpr const char* kNames[] = {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"};

template <class F>
void Resolve(void* library, const char* name, F& into) {
    void* symbol = ::dlsym(library, name);
    if (!symbol) throw std::runtime_error(std::string("SDL2_ttf lacks ") + name);
    into = reinterpret_cast<F>(symbol);
}

FontLibrary Open() {
    void* library = nullptr;
    std::string reason;
    for (const char* name : kNames) {
        library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (library) break;
        if (const char* e = ::dlerror()) reason = e;
    }
    if (!library) throw std::runtime_error("SDL2_ttf could not be opened: " + reason);
    FontLibrary f;
    Resolve(library, "TTF_Init", f.Init);
    Resolve(library, "TTF_OpenFont", f.OpenFont);
    Resolve(library, "TTF_CloseFont", f.CloseFont);
    Resolve(library, "TTF_FontLineSkip", f.FontLineSkip);
    Resolve(library, "TTF_SetFontWrappedAlign", f.SetFontWrappedAlign);
    Resolve(library, "TTF_SizeUTF8", f.SizeUTF8);
    Resolve(library, "TTF_RenderUTF8_Blended", f.RenderUTF8_Blended);
    Resolve(library, "TTF_RenderUTF8_Blended_Wrapped", f.RenderUTF8_Blended_Wrapped);
    if (f.Init() != 0) throw std::runtime_error(std::string("SDL2_ttf failed to start: ") + SDL_GetError());
    return f;
}

}  // namespace

const FontLibrary& FontLibrary::Get() {
    // A failure is thrown again from every later call (the static's initialisation is retried).
    static const FontLibrary library = Open();
    return library;
}

bool FontLibrary::IsLoaded() {
    for (const char* name : kNames)
        if (void* library = ::dlopen(name, RTLD_LAZY | RTLD_NOLOAD)) {
            ::dlclose(library);  // only the reference this call took
            return true;
        }
    return false;
}

}  // namespace Engine
