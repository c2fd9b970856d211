/*
 * Collects log entries through a hook and counts those that reach a level and contain a text. A
 * mutex guards the list, because entries may arrive from other threads while a test is counting.
 * Printing is quiet from construction to destruction.
 */
#include "SaveTestSupport.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace SaveTest {

namespace fs = std::filesystem;

LogCapture::LogCapture()
    : hook_(Engine::Log::Listen([this](const Engine::LogEntry& e) {
          std::lock_guard lock(mutex_);
          entries_.push_back(e);
      })) {
    Engine::Log::SetQuiet(true);
}

LogCapture::~LogCapture() { Engine::Log::SetQuiet(false); }

bool LogCapture::Has(Engine::LogLevel level, const std::string& text) const { return Count(level, text) > 0; }

int LogCapture::Count(Engine::LogLevel level, const std::string& text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& e : entries_)
        if (e.level >= level && e.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace SaveTest
