#pragma once
// What a log listener receives, and the handle that keeps it listening: all that code holding a
// listener needs, without the log's own interface (platform/base/Log.h).
#include <cstdint>
#include <string>

#include "platform/base/LogLevel.h"
#include "platform/base/SourceLocation.h"

namespace Engine {

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string stackTrace;  // filled for exceptions where known (the catching site)
    SourceLocation where;    // the source line that wrote the entry
};

// Returned by Log::Listen: removes the listener when dropped.
class LogHook {
public:
    LogHook() = default;
    explicit LogHook(std::uint64_t id) : id_(id) {}
    LogHook(LogHook&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    LogHook& operator=(LogHook&& o) noexcept;
    LogHook(const LogHook&) = delete;
    LogHook& operator=(const LogHook&) = delete;
    ~LogHook();
    void Reset();

private:
    std::uint64_t id_ = 0;
};

}  // namespace Engine
