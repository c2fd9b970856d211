#pragma once
// The local notifications' stand-in: each call is one line of <data>/backend/notification-calls.jsonl
//
//   {"call": "schedule", "id": "EnergyRegen", "title": "Energy full!", ..., "delaySeconds": 90}
//   {"call": "cancel", "id": "EnergyRegen"}
//
// and the notifications scheduled now are kept, for tests and tools.
//
// It stands in for the device's notifications (INotificationManager) in this one file, bound by
// the rewards' user-interface install; the notifications' issue binds its own service and
// deletes this file.
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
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

inline RecordedNotifications::RecordedNotifications(std::shared_ptr<Engine::AppFiles> files)
    : calls_(std::move(files), CallsFile) {}

inline void RecordedNotifications::ScheduleNotification(const Notification& n, std::chrono::milliseconds delay) {
    scheduled_[n.Identifier] = {n, delay};
    calls_.Append({{"call", "schedule"},
                   {"id", n.Identifier},
                   {"title", n.Title},
                   {"subtitle", n.Subtitle},
                   {"body", n.Body},
                   {"delaySeconds", static_cast<double>(delay.count()) / 1000.0}});
}

inline void RecordedNotifications::CancelNotification(const std::string& identifier) {
    scheduled_.erase(identifier);
    calls_.Append({{"call", "cancel"}, {"id", identifier}});
}

}  // namespace Pebblefen::Rewards
