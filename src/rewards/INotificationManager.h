#pragma once
// Local notifications of the device, as energy schedules its "energy full" notice. The accounts'
// notification service implements it; until then RecordedNotifications writes every call to
// the backend's call log.
#include <chrono>
#include <string>

namespace Pebblefen::Rewards {

struct Notification {
    std::string Identifier;
    std::string Title;
    std::string Subtitle;
    std::string Body;
};

class INotificationManager {
public:
    virtual ~INotificationManager() = default;
    virtual void ScheduleNotification(const Notification& notification, std::chrono::milliseconds delay) = 0;
    // Nothing happens when none with that identifier is scheduled.
    virtual void CancelNotification(const std::string& identifier) = 0;
};

}  // namespace Pebblefen::Rewards
