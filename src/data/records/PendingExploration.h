#pragma once
// A zone's timed unlock that has started: when it completes and the local notification that
// announces it.
#include <string>

#include "framework/data/ISaveData.h"

namespace Pebblefen::Data {

struct PendingExploration {
    Framework::Data::SaveTime PendingCompletionDate = Framework::Data::SaveTime::min();  // universal time
    std::string NotificationId;  // empty until a notification is scheduled
    bool operator==(const PendingExploration&) const = default;
};

}  // namespace Pebblefen::Data
