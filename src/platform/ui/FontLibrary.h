#pragma once
// SDL2_ttf, opened and started the first time a text is drawn, so a run that never draws one (a
// headless run without screenshots) never loads it, nor FreeType and HarfBuzz behind it. The
// table is filled once per process and then only read; the library stays started until exit.
//
//   const auto& ttf = Engine::FontLibrary::Get();   // throws when SDL2_ttf can't be opened
//   TTF_Font* font = ttf.OpenFont(path, 32);
#include <SDL_ttf.h>

namespace Engine {

struct FontLibrary {
    decltype(&::TTF_Init) Init = nullptr;
    decltype(&::TTF_OpenFont) OpenFont = nullptr;
    decltype(&::TTF_CloseFont) CloseFont = nullptr;
    decltype(&::TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&::TTF_SetFontWrappedAlign) SetFontWrappedAlign = nullptr;
    decltype(&::TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
    decltype(&::TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped = nullptr;

    // Opens SDL2_ttf and starts it once; std::runtime_error with the reason when it is missing,
    // lacks a function or fails to start (every later call throws the same).
    static const FontLibrary& Get();
    // Whether this process has opened it (for tests and measurements).
    static bool IsLoaded();
};

}  // namespace Engine
