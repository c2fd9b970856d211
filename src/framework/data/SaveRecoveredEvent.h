#pragma once
// The analytics event "SaveRecovered", sent each time a record comes back from somewhere other
// than its own file.
#include <memory>
#include <optional>
#include <string_view>

#include "framework/core/IAnalyticsProvider.h"

namespace Pebblefen::Framework::Data {

// The event enumeration of saving; the event's name is the member's name.
enum class SaveEvents { SaveRecovered = 0 };

// Temporary: the record's own ".tmp" file, a whole write whose last rename a crash cut off.
enum class SaveRecoverySource {
    Backup = 0,
    Recreated = 1,
    CloudLatest = 2,
    CloudSnapshot = 3,
    Support = 4,
    Temporary = 5
};

enum class SaveRecoveryReason { MissingPrimary = 0, Unreadable = 1 };

const char* ToString(SaveEvents event);
const char* ToString(SaveRecoverySource source);
const char* ToString(SaveRecoveryReason reason);

class SaveRecoveredEvent {
public:
    // Parameters "State" (the record type's short name, "PlayerState"), "Source", "Reason" (the
    // members' names) and, only with an age, "AgeHours" ("0.0", one decimal). Initialises a
    // provider that is not ready yet; does nothing without one.
    static void Send(Framework::Core::IAnalyticsProvider* analyticsProvider, std::string_view state,
                     SaveRecoverySource source, SaveRecoveryReason reason,
                     std::optional<double> ageHours = std::nullopt);
};

}  // namespace Pebblefen::Framework::Data
