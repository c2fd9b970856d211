#pragma once
// Local notifications as the game's features plan them (the return reminders, energy's "energy
// full" notice): one planned notification per identifier, cancelled by the id the schedule
// returned. DeviceNotificationManager serves it on the device's notification centre.
#include <chrono>
#include <string>

namespace Pebblefen::Accounts {

struct Notification {
    // Empty: a one-off notification under an id the notification centre chooses.
    std::string Identifier;
    std::string Title;
    std::string Subtitle;
    std::string Body;
};

class INotificationManager {
public:
    virtual ~INotificationManager() = default;
    // Plans the notification `delay` from now and returns the id that cancels it: the
    // identifier itself, or for an empty one the centre's id as decimal text. The same
    // identifier always addresses the same notification, so scheduling it again replaces it.
    virtual std::string ScheduleNotification(const Notification& notification, std::chrono::milliseconds delay) = 0;
    // Empty: nothing. Decimal integer text cancels that numeric id, any other text the
    // identifier's id; nothing planned under it is no error.
    virtual void CancelNotification(const std::string& id) = 0;
};

}  // namespace Pebblefen::Accounts
