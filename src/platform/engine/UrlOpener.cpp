#include "platform/engine/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/base/Log.h"

extern char** environ;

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
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("No program to open links with (xdg-open)");
        return false;
    }
    // Collect it when it has finished, without waiting for it now.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

bool RecordingUrlOpener::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;
    opened.push_back(url);
    return true;
}

}  // namespace Engine
