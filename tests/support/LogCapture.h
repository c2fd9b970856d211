#pragma once
// Every log entry written while it lives; the log prints nothing meanwhile. Entries may come
// from worker threads: every query takes the lock and answers from a copy.
//
//   TestSupport::LogCapture log;
//   ... code under test ...
//   EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Already found start event"));   // that level
//   EXPECT_EQ(log.CountFrom(Engine::LogLevel::Error), 0);                           // or above
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/LogEntry.h"
#include "platform/base/LogLevel.h"

namespace TestSupport {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Engine::LogEntry> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    // Forgets what was written so far.
    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }
    // The messages of the entries of `minimum` or above, in order.
    std::vector<std::string> Messages(Engine::LogLevel minimum = Engine::LogLevel::Info) const {
        std::vector<std::string> out;
        for (const auto& e : Entries())
            if (e.level >= minimum) out.push_back(e.message);
        return out;
    }
    // "warning: text", one per entry of `minimum` or above.
    std::vector<std::string> Lines(Engine::LogLevel minimum = Engine::LogLevel::Info) const {
        std::vector<std::string> out;
        for (const auto& e : Entries())
            if (e.level >= minimum) out.push_back(std::string(Engine::ToString(e.level)) + ": " + e.message);
        return out;
    }
    std::vector<Engine::LogEntry> Exceptions() const {
        std::vector<Engine::LogEntry> out;
        for (const auto& e : Entries())
            if (e.level == Engine::LogLevel::Exception) out.push_back(e);
        return out;
    }
    // "message @ where" per exception entry, where is the catching site.
    std::vector<std::string> ExceptionTexts() const {
        std::vector<std::string> out;
        for (const auto& e : Exceptions()) out.push_back(e.message + " @ " + e.stackTrace);
        return out;
    }

    // Entries of exactly `level` whose message contains `text`.
    int Count(Engine::LogLevel level, std::string_view text = {}) const {
        int n = 0;
        for (const auto& e : Entries()) n += e.level == level && e.message.find(text) != std::string::npos;
        return n;
    }
    bool Has(Engine::LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    // Entries of `minimum` or above whose message contains `text`.
    int CountFrom(Engine::LogLevel minimum, std::string_view text = {}) const {
        int n = 0;
        for (const auto& e : Entries()) n += e.level >= minimum && e.message.find(text) != std::string::npos;
        return n;
    }
    bool HasFrom(Engine::LogLevel minimum, std::string_view text) const { return CountFrom(minimum, text) > 0; }
    // Entries whose message is exactly `message`, at any level.
    int CountMessage(std::string_view message) const {
        int n = 0;
        for (const auto& e : Entries()) n += e.message == message;
        return n;
    }
    // True when no entry (message or catching site) contains `secret`.
    bool NeverMentions(std::string_view secret) const {
        for (const auto& e : Entries())
            if (e.message.find(secret) != std::string::npos || e.stackTrace.find(secret) != std::string::npos)
                return false;
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Engine::LogEntry> entries_;
    Engine::LogHook hook_;  // last: removed before the entries go
};

}  // namespace TestSupport
