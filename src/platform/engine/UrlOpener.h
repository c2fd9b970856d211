#pragma once
// Opens a link with the system's handler (the browser, the mail program). Only http, https and
// mailto links are opened, and the link is handed over as one argument, never through a shell.
#include <string>
#include <vector>

namespace Engine {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the link was refused or no handler could be started.
    virtual bool Open(const std::string& url) = 0;
};

bool IsOpenableUrl(const std::string& url);

class SystemUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

// Keeps what it was asked to open (tests, headless runs).
class RecordingUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
    std::vector<std::string> opened;
};

}  // namespace Engine
