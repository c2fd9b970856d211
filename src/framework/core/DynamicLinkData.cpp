/*
 * Renders a deep link and its status as readable text, with the receive time in UTC down to the
 * second.
 */
#include "framework/core/DynamicLinkData.h"

#include <cstdio>
#include <ctime>

namespace Pebblefen::Framework::Core {

std::string ToString(LinkStatus status) {
    switch (status) {
        case LinkStatus::New: return "New";
        case LinkStatus::Processed: return "Processed";
        case LinkStatus::Error: return "Error";
    }
    return std::to_string(static_cast<int>(status));
}

std::string DynamicLinkData::ToString() const {
    std::string when = "never";
    // Time::min() marks a link that has no receive time, which prints as "never".
    if (receivedAt != Time::min()) {
        const std::time_t seconds = std::chrono::system_clock::to_time_t(
            std::chrono::time_point_cast<std::chrono::system_clock::duration>(receivedAt));
        std::tm parts{};
        // gmtime_r gives null when the year does not fit, and "never" then stays.
        if (gmtime_r(&seconds, &parts)) {
            char text[32];
            std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
            when = text;
        }
    }
    // Qualified because the member ToString hides the free function.
    return url + " (" + Framework::Core::ToString(status) + ", received " + when + ")";
}

}  // namespace Pebblefen::Framework::Core
