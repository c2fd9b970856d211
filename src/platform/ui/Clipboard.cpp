/*
 * Keeps each text locally first, so GetText returns it even when the desktop's clipboard is
 * skipped or fails.
 */
#include "platform/ui/Clipboard.h"

#include <SDL.h>

#include "platform/base/Log.h"

namespace Engine {

void Clipboard::SetText(const std::string& text) {
    text_ = text;
    if (!system_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning("The text could not be put on the clipboard");
}

}  // namespace Engine
