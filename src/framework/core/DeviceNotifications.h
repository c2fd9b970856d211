#pragma once
// The framework's notification manager on the device's notification centre. When made it logs
// "OnApplication DeviceNotifications", registers the game's channel ("channel_id", as the
// accounts' manager does), and listens: a notification shown while the game runs is taken off the
// centre and announced (OnMessageReceived); at the app's start and each time it comes back from
// the background, the notification it was opened from, if any, is logged ("Opened intent with
// type: ...") and, when it carries intent data, reported as the design event
// "NotificationOpened" with "Type". The permission counts as given; asking answers at once.
// Unbound for now (see INotificationManager.h).
#include <memory>
#include <vector>

#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/INotificationManager.h"
#include "platform/di/Deps.h"

namespace Engine {
class LocalNotifications;
}

namespace Engine {
struct NotificationChannel;
}

namespace Pebblefen::Framework::Core {

class IAnalyticsProvider;

// The game's one notification channel, "channel_id" (both notification managers register it).
Engine::NotificationChannel DefaultNotificationChannel();

class DeviceNotifications final : public INotificationManager {
public:
    using Interfaces = Di::Interfaces<INotificationManager>;
    using Deps = Di::Deps<IApplicationLifecycle, IAnalyticsProvider, Engine::LocalNotifications>;

    DeviceNotifications(std::shared_ptr<IApplicationLifecycle> lifecycle, std::shared_ptr<IAnalyticsProvider> analytics,
                        std::shared_ptr<Engine::LocalNotifications> centre);
    ~DeviceNotifications() override;
    DeviceNotifications(const DeviceNotifications&) = delete;
    DeviceNotifications& operator=(const DeviceNotifications&) = delete;

    NotificationPermission PermissionState() const override { return NotificationPermission::Authorized; }
    void PromptForPermission() override;
    ListenerId AddOnPermissionRequestComplete(std::function<void()> handler) override;
    void RemoveOnPermissionRequestComplete(ListenerId id) override;
    ListenerId AddOnMessageReceived(std::function<void(const Notification&)> handler) override;
    void RemoveOnMessageReceived(ListenerId id) override;

    void CheckForIntent(bool paused);

private:
    template <class F>
    struct Handlers {
        std::vector<std::pair<ListenerId, F>> list;
        ListenerId next = 1;
    };

    std::shared_ptr<IApplicationLifecycle> lifecycle_;
    std::shared_ptr<IAnalyticsProvider> analytics_;
    std::shared_ptr<Engine::LocalNotifications> centre_;
    Handlers<std::function<void()>> permissionComplete_;
    Handlers<std::function<void(const Notification&)>> messageReceived_;
    IApplicationLifecycle::ListenerId pauseListener_ = 0, startListener_ = 0;
    std::uint64_t receivedListener_ = 0;
};

}  // namespace Pebblefen::Framework::Core
