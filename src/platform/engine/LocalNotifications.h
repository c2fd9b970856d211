#pragma once
// The device's local notifications: channels, notifications planned for a moment in the future,
// cancels, and the request for the permission to post them. There is no notification centre on
// this desktop, so everything is kept in one JSON file in the files folder, which outlives the
// process as the device's notifications would:
//
//   <data>/notifications.json
//   {
//     "channels":  [{"id": "channel_id", "name": "Default Channel", "description": "...",
//                    "importance": 3, "canBypassDnd": false, "canShowBadge": false,
//                    "enableLights": false, "enableVibration": false, "lockScreenVisibility": 0}],
//     "scheduled": [{"id": 460494020, "channel": "channel_id", "title": "...",
//                    "text": "subtitle\nbody", "fireTime": "2026-12-29T16:40:00Z"}],
//     "shown":     [{"id": 374779434, "at": "2026-12-28T16:42:00Z"}],
//     "cancels":   [{"id": 460494020, "at": "2026-12-28T16:40:00Z"}],
//     "nextId": 1
//   }
//
// One id addresses one notification: sending again under an id replaces what it held. A
// notification sent without an id gets the next free one. Every change is written at once
// (crash-safe); a file that can't be read is kept aside as "notifications.json.bad" and the
// centre starts empty. A write that fails is logged and the centre goes on in memory.
//
// The permission request stays pending for a number of frames (options), then ends granted or
// denied as the options say, so a run can watch the game wait for the player's answer.
//
// A notification whose fire time comes while the game runs is shown: it leaves the planned ones
// and the received listeners hear it. OpenedFrom names the notification the player opened the
// app from, when that is how it started (the desktop has no such way in: a test sets it).
// Main thread only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"

namespace Engine {

class AppFiles;
class IClock;

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = 3;  // None 0, Low 2, Default 3, High 4
    bool CanBypassDnd = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
    int LockScreenVisibility = 0;
};

struct LocalNotification {
    std::string Title;
    std::string Text;
    UtcTime FireTime{};
    // What the app is told when the player opens it from the notification; empty: nothing.
    std::string IntentData;
};

struct ScheduledNotification {
    int Id = 0;
    std::string Channel;
    LocalNotification Notification;
};

struct NotificationCancel {
    int Id = 0;
    UtcTime At{};
};

enum class NotificationPermissionStatus : std::uint8_t { Pending, Allowed, Denied };

// One request for the permission to post notifications; its status moves on by frames.
class NotificationPermissionRequest {
public:
    NotificationPermissionStatus Status() const { return status_; }

private:
    friend class LocalNotifications;
    NotificationPermissionStatus status_ = NotificationPermissionStatus::Pending;
    int framesLeft_ = 0;
    NotificationPermissionStatus outcome_ = NotificationPermissionStatus::Allowed;
};

class LocalNotifications {
public:
    static constexpr const char* FileName = "notifications.json";

    struct Options {
        // Frames a permission request stays pending (0: answered in the next frame).
        int permissionPendingFrames = 30;
        bool permissionGranted = true;
    };

    // Reads the file when there is one. Counts frames on the runtime for the permission requests.
    LocalNotifications(AppFiles& files, IClock& clock, Runtime& runtime, Options options);
    LocalNotifications(AppFiles& files, IClock& clock, Runtime& runtime);
    ~LocalNotifications();
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;

    // Registering a channel again under its id replaces it.
    void RegisterChannel(const NotificationChannel& channel);
    // Plans a notification on a registered channel under the next free id, which it returns.
    // Throws std::invalid_argument for a channel that is not registered.
    int SendNotification(const LocalNotification& notification, const std::string& channel);
    // The same under a chosen id, replacing what that id held.
    void SendNotification(const LocalNotification& notification, const std::string& channel, int id);
    // Removes what the id holds (nothing planned under it: only the cancel is recorded).
    void CancelNotification(int id);

    std::shared_ptr<NotificationPermissionRequest> RequestPermission();

    using ListenerId = std::uint64_t;
    // A notification shown while the game runs; a listener may remove itself while it runs.
    ListenerId AddOnNotificationReceived(std::function<void(const ScheduledNotification&)> listener);
    void RemoveOnNotificationReceived(ListenerId id);
    const std::optional<ScheduledNotification>& OpenedFrom() const { return openedFrom_; }
    void SetOpenedFrom(std::optional<ScheduledNotification> notification) { openedFrom_ = std::move(notification); }

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }
    const std::vector<NotificationCancel>& Cancels() const { return cancels_; }
    // The notifications shown while the game ran, with the moment (the Id and At of each).
    const std::vector<NotificationCancel>& Shown() const { return shown_; }
    std::optional<ScheduledNotification> Find(int id) const;
    std::filesystem::path Path() const { return path_; }

private:
    void Load();
    void Write() const;
    void Tick();
    void Deliver();
    bool HasChannel(const std::string& id) const;

    IClock& clock_;
    Options options_;
    std::filesystem::path path_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<NotificationCancel> cancels_;
    std::vector<NotificationCancel> shown_;
    int nextId_ = 1;
    std::vector<std::weak_ptr<NotificationPermissionRequest>> requests_;
    std::vector<std::pair<ListenerId, std::function<void(const ScheduledNotification&)>>> received_;
    ListenerId nextListener_ = 1;
    std::optional<ScheduledNotification> openedFrom_;
    FrameHook frames_;
};

// "2026-12-29T16:40:00Z"; the parse gives none for any other text.
std::string FormatUtcSeconds(UtcTime time);
std::optional<UtcTime> ParseUtcSeconds(const std::string& text);

}  // namespace Engine
