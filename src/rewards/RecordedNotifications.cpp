/*
 * Records notification calls instead of delivering them: scheduling and cancelling each update the
 * map of pending notifications, then append an entry to the call log.
 */
#include "rewards/RecordedNotifications.h"

#include <nlohmann/json.hpp>

namespace Pebblefen::Rewards {

RecordedNotifications::RecordedNotifications(std::shared_ptr<Engine::AppFiles> files)
    : calls_(std::move(files), CallsFile) {}

void RecordedNotifications::ScheduleNotification(const Notification& n, std::chrono::milliseconds delay) {
    // Scheduling an identifier again replaces its notification and delay, while the log keeps both
    // calls.
    scheduled_[n.Identifier] = {n, delay};
    calls_.Append({{"call", "schedule"},
                   {"id", n.Identifier},
                   {"title", n.Title},
                   {"subtitle", n.Subtitle},
                   {"body", n.Body},
                   {"delaySeconds", static_cast<double>(delay.count()) / 1000.0}});
}

void RecordedNotifications::CancelNotification(const std::string& identifier) {
    // An unknown identifier erases nothing, but the cancel is still logged.
    scheduled_.erase(identifier);
    calls_.Append({{"call", "cancel"}, {"id", identifier}});
}

}  // namespace Pebblefen::Rewards
