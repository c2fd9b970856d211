#include "platform/engine/UrlOpener.h"

#include <SDL_misc.h>

#include "platform/base/Log.h"

namespace Engine {

bool IsOpenableUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (url.rfind(scheme, 0) == 0) {
            for (unsigned char c : url)
                if (c < 0x20 || c == 0x7f) return false;
            return true;
        }
    return false;
}

bool SystemUrlOpener::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open a link that is not http, https or mailto");
        return false;
    }
    // The system's handler through SDL: the link is handed over as one argument, never a shell.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("No program to open links with");
        return false;
    }
    return true;
}

bool RecordingUrlOpener::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;
    opened.push_back(url);
    return true;
}

}  // namespace Engine
