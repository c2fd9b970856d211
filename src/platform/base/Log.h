#pragma once
// The engine's log: four levels, a run-time filter, and hooks that other parts listen to
// (the exception handler turns exception-level entries into reports).
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/Guarded.h"
#include "platform/base/LogEntry.h"
#include "platform/base/LogLevel.h"
#include "platform/base/SourceLocation.h"

namespace Engine {

// Process-wide sink, like an engine's debug log: every layer writes to it. The filter only
// drops what is written to the output stream; hooks see every entry so that reporting works
// even when the output shows errors only.
class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    // `at` is the line that writes, filled in by the compiler; listeners see it, the output not.
    using At = SourceLocation;
    static void Info(std::string_view message, At at = At::Current());
    static void Warning(std::string_view message, At at = At::Current());
    static void Error(std::string_view message, At at = At::Current());
    static void Exception(std::string_view message, std::string_view where = {}, At at = At::Current());
    static void Exception(const std::exception& e, std::string_view where = {}, At at = At::Current());
    static void Write(LogLevel level, std::string_view message, std::string_view stack = {}, At at = At::Current());

    // Entries below this level are not printed (hooks still receive them).
    static void SetFilter(LogLevel minimum);
    static LogLevel Filter();
    static void SetEnabled(bool enabled);  // the logger's enable switch
    static void SetQuiet(bool quiet);      // tests: print nothing

    // The returned hook removes the listener when dropped.
    [[nodiscard]] static LogHook Listen(Listener listener);

private:
    friend class LogHook;
    static void Unlisten(std::uint64_t id);
};

}  // namespace Engine
