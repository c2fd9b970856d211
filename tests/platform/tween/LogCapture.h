/*
 * Gathers engine log entries through a listener while the log is set to quiet, and picks out the
 * exceptions as "message @ stackTrace" on request.
 */
#pragma once
// Collects log entries instead of printing them.
#include <string>
#include <vector>

#include "platform/base/Log.h"

namespace TweenTest {

class LogCapture {
public:
    LogCapture() : hook_(Engine::Log::Listen([this](const Engine::LogEntry& e) { entries.push_back(e); })) {
        Engine::Log::SetQuiet(true);
    }
    ~LogCapture() { Engine::Log::SetQuiet(false); }
    // The listener captures this, so a copied object would not be the one receiving entries.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Exceptions() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (e.level == Engine::LogLevel::Exception) out.push_back(e.message + " @ " + e.stackTrace);
        return out;
    }
    std::vector<Engine::LogEntry> entries;

private:
    Engine::LogHook hook_;
};

}  // namespace TweenTest
