#pragma once
// A deep link the game was opened with, kept until the link intake has acted on it. A link
// received again is not stored twice: its entry goes back to New and keeps its first time.
#include <chrono>
#include <string>
#include <string_view>

namespace Pebblefen::Framework::Core {

enum class LinkStatus { New = 0, Processed = 1, Error = 2 };

// "New", "Processed", "Error"; the number for any other value.
std::string ToString(LinkStatus status);

struct DynamicLinkData {
    // Whole milliseconds of universal time; shown in local time.
    using Time = std::chrono::sys_time<std::chrono::milliseconds>;

    std::string url;
    Time receivedAt = Time::min();
    LinkStatus status = LinkStatus::New;

    // "https://pebblefen.link/x (New, received 2026-12-26 10:21:45)", the time in UTC.
    std::string ToString() const;

    friend bool operator==(const DynamicLinkData&, const DynamicLinkData&) = default;
};

}  // namespace Pebblefen::Framework::Core
