/*
 * Links the device's notification centre and the app's lifecycle to the game's handlers and to
 * analytics. The constructor registers the channel and then three listeners, whose ids the
 * destructor uses to take them off again. A shown notification goes from the centre to the message
 * handlers; an app start or return goes through CheckForIntent to an analytics event. Both handler
 * lists share the Add and Remove helpers.
 */
#include "framework/core/DeviceNotifications.h"

#include <stdexcept>
#include <string>

#include "framework/core/DesignEvent.h"
#include "framework/core/IAnalyticsProvider.h"
#include "platform/base/Log.h"
#include "platform/engine/LocalNotifications.h"

namespace Pebblefen::Framework::Core {

Engine::NotificationChannel DefaultNotificationChannel() {
    return {.Id = "channel_id",
            .Name = "Default Channel",
            .Description = "Generic notifications",
            .Importance = 3,
            .CanBypassDnd = false,
            .CanShowBadge = false,
            .EnableLights = false,
            .EnableVibration = false,
            .LockScreenVisibility = 0};
}

namespace {

// Ids count up from 1 and are not reused after a removal, so an old id cannot remove a later
// handler.
template <class H, class F>
std::uint64_t Add(H& handlers, F f) {
    const auto id = handlers.next++;
    handlers.list.emplace_back(id, std::move(f));
    return id;
}

template <class H>
void Remove(H& handlers, std::uint64_t id) {
    std::erase_if(handlers.list, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace

DeviceNotifications::DeviceNotifications(std::shared_ptr<IApplicationLifecycle> lifecycle,
                                         std::shared_ptr<IAnalyticsProvider> analytics,
                                         std::shared_ptr<Engine::LocalNotifications> centre)
    : lifecycle_(std::move(lifecycle)), analytics_(std::move(analytics)), centre_(std::move(centre)) {
    // Tests the members, because the parameters have already been moved from and are null here.
    // Throwing before the first registration means no listener is left behind holding this object.
    if (!lifecycle_ || !analytics_ || !centre_)
        throw std::invalid_argument("DeviceNotifications: a dependency is missing");
    Engine::Log::Info("OnApplication DeviceNotifications");
    centre_->RegisterChannel(DefaultNotificationChannel());
    receivedListener_ = centre_->AddOnNotificationReceived([this](const Engine::ScheduledNotification& shown) {
        // Cancelled before the handlers run, so the notification is off the centre even if one of
        // them throws.
        centre_->CancelNotification(shown.Id);
        // Iterating a copy lets a handler add or remove handlers without breaking the loop. One
        // removed meanwhile is still called this time, and one added waits for the next
        // notification.
        const auto handlers = messageReceived_.list;
        for (const auto& entry : handlers) entry.second(Notification{});
    });
    pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) { CheckForIntent(paused); });
    // A start is treated like a return from the background, hence the fixed false.
    startListener_ = lifecycle_->AddOnApplicationDidStart([this] { CheckForIntent(false); });
}

// The listeners capture this object, so they must be gone before its members are. The shared
// pointers keep the centre and the lifecycle alive until then.
DeviceNotifications::~DeviceNotifications() {
    centre_->RemoveOnNotificationReceived(receivedListener_);
    lifecycle_->RemoveOnApplicationPaused(pauseListener_);
    lifecycle_->RemoveOnApplicationDidStart(startListener_);
}

// Handlers run before this returns, so one added afterwards hears nothing of this request.
void DeviceNotifications::PromptForPermission() {
    const auto handlers = permissionComplete_.list;
    for (const auto& entry : handlers) entry.second();
}

INotificationManager::ListenerId DeviceNotifications::AddOnPermissionRequestComplete(std::function<void()> handler) {
    return Add(permissionComplete_, std::move(handler));
}
void DeviceNotifications::RemoveOnPermissionRequestComplete(ListenerId id) { Remove(permissionComplete_, id); }

INotificationManager::ListenerId DeviceNotifications::AddOnMessageReceived(
    std::function<void(const Notification&)> handler) {
    return Add(messageReceived_, std::move(handler));
}
void DeviceNotifications::RemoveOnMessageReceived(ListenerId id) { Remove(messageReceived_, id); }

void DeviceNotifications::CheckForIntent(bool paused) {
    Engine::Log::Info(std::string("OnApplicationIntent ") + (paused ? "True" : "False"));
    const auto& opened = centre_->OpenedFrom();
    if (paused || !opened) return;
    const std::string intent = opened->Notification.IntentData;
    Engine::Log::Info("Opened intent with type: " + intent);
    // A notification without intent data is still logged above but sends no event.
    if (!intent.empty()) analytics_->SendEvent(ToString(DesignEvent::NotificationOpened), {{"Type", intent}});
}

}  // namespace Pebblefen::Framework::Core
