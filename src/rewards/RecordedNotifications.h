#pragma once
// The local notifications' stand-in: each call is one line of <data>/backend/notification-calls.jsonl
//
//   {"call": "schedule", "id": "EnergyRegen", "title": "Energy full!", ..., "delaySeconds": 90}
//   {"call": "cancel", "id": "EnergyRegen"}
//
// and the notifications scheduled now are kept, for tests and tools.
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "platform/backend/SdkCallLog.h"
#include "platform/di/Deps.h"
#include "rewards/INotificationManager.h"

namespace Engine {
class AppFiles;
}

namespace Pebblefen::Rewards {

class RecordedNotifications final : public INotificationManager {
public:
    static constexpr const char* CallsFile = "backend/notification-calls.jsonl";
    using Interfaces = Di::Interfaces<INotificationManager>;
    using Deps = Di::Deps<Engine::AppFiles>;
    explicit RecordedNotifications(std::shared_ptr<Engine::AppFiles> files);

    void ScheduleNotification(const Notification& notification, std::chrono::milliseconds delay) override;
    void CancelNotification(const std::string& identifier) override;

    const Backend::SdkCallLog& Calls() const { return calls_; }
    // Scheduled and not cancelled, by identifier, with its delay.
    const std::map<std::string, std::pair<Notification, std::chrono::milliseconds>>& Scheduled() const {
        return scheduled_;
    }

private:
    Backend::SdkCallLog calls_;
    std::map<std::string, std::pair<Notification, std::chrono::milliseconds>> scheduled_;
};

}  // namespace Pebblefen::Rewards
