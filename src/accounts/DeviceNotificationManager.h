#pragma once
// The game's local notifications on the device's notification centre (Engine::LocalNotifications).
// At creation it registers the one channel every notification is posted on:
//
//   id "channel_id", name "Default Channel", description "Generic notifications",
//   importance Default (3), no badge, lights or vibration, lock-screen visibility 0
//
// A notification's numeric id comes from its identifier (GetNotificationId), so one identifier
// always addresses one notification; its text is Subtitle + "\n" + Body, its fire time now +
// delay. When its container starts it asks for the permission to post and waits, a frame at a
// time, for the answer ("DeviceNotificationManager.RequestPermissions Pending", then
// "... Complete" with the answer); the answer changes nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "accounts/INotificationManager.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class IClock;
class LocalNotifications;
enum class NotificationPermissionStatus : std::uint8_t;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class IAsyncProcessor;
}

namespace Pebblefen::Accounts {

class DeviceNotificationManager final : public INotificationManager, public Di::IInitializable {
public:
    static constexpr const char* ChannelId = "channel_id";
    using Interfaces = Di::Interfaces<INotificationManager, Di::IInitializable>;
    using Deps =
        Di::Deps<Engine::LocalNotifications, Engine::IClock, Framework::Core::IAsyncProcessor, Async::Scheduler>;

    DeviceNotificationManager(std::shared_ptr<Engine::LocalNotifications> centre, std::shared_ptr<Engine::IClock> clock,
                              std::shared_ptr<Framework::Core::IAsyncProcessor> async,
                              std::shared_ptr<Async::Scheduler> scheduler);
    ~DeviceNotificationManager() override;
    DeviceNotificationManager(const DeviceNotificationManager&) = delete;
    DeviceNotificationManager& operator=(const DeviceNotificationManager&) = delete;

    std::string ScheduleNotification(const Notification& notification, std::chrono::milliseconds delay) override;
    void CancelNotification(const std::string& id) override;
    // Starts RequestPermissions.
    void Initialize() override;

    // 32-bit FNV-1a over the identifier's UTF-16 code units (each unit in one step), folded to
    // 31 bits: "" gives 18652613, "abc" 440920331, "Day1" 460494020. Bytes that are not UTF-8
    // count as U+FFFD each.
    static int GetNotificationId(std::string_view identifier);
    // The numeric id a cancel addresses: decimal integer text (an optional sign, digits, within
    // 32 bits) is that number, any other text its identifier's id; none for an empty id.
    static std::optional<int> CancelId(std::string_view id);

    Async::Task<void> RequestPermissions();
    // The last answer to the permission request, none while it is pending or not asked.
    std::optional<Engine::NotificationPermissionStatus> PermissionAnswer() const { return answer_; }

private:
    std::shared_ptr<Engine::LocalNotifications> centre_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<Framework::Core::IAsyncProcessor> async_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::optional<Engine::NotificationPermissionStatus> answer_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Pebblefen::Accounts
