#pragma once
// The framework's side of the device's notifications: whether the player allows them, asking for
// it, and the notifications that arrive while the game runs. No installer binds it yet: the
// game's features plan their notifications through the accounts' own manager.
#include <cstdint>
#include <functional>

namespace Pebblefen::Framework::Core {

enum class NotificationPermission : std::uint8_t { NotRequested = 0, Denied = 1, Authorized = 2 };

// A notification as the framework hands it on; it carries nothing yet.
struct Notification {};

class INotificationManager {
public:
    using ListenerId = std::uint64_t;
    virtual ~INotificationManager() = default;

    virtual NotificationPermission PermissionState() const = 0;
    // Raises the permission-request-complete event when the answer is in.
    virtual void PromptForPermission() = 0;
    virtual ListenerId AddOnPermissionRequestComplete(std::function<void()> handler) = 0;
    virtual void RemoveOnPermissionRequestComplete(ListenerId id) = 0;
    virtual ListenerId AddOnMessageReceived(std::function<void(const Notification&)> handler) = 0;
    virtual void RemoveOnMessageReceived(ListenerId id) = 0;
};

}  // namespace Pebblefen::Framework::Core
