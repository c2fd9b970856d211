#pragma once
// The crash reporter: non-fatal exception reports, breadcrumb lines that go with the next
// report, and the user id reports carry. Main thread only.
#include <string_view>

namespace Pebblefen::Framework::Core {

class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    // A non-fatal exception: its type name, its message and the trace text as received.
    virtual void RecordException(std::string_view name, std::string_view message, std::string_view stackTrace) = 0;
    // A line kept with the next report ("Error flushing analytics events").
    virtual void Log(std::string_view line) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
};

}  // namespace Pebblefen::Framework::Core
