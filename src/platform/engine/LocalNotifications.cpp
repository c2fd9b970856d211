/*
 * Keeps planned, cancelled and shown notifications in memory and mirrors them to one JSON file
 * after each change. The constructor loads the file and then hooks Tick to the frame update. Tick
 * first moves due notifications from the planned list to the shown list and tells the listeners,
 * then counts down the open permission requests. The public calls and Tick work on the same lists
 * without a lock, so they must stay on one thread.
 */
#include "platform/engine/LocalNotifications.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/AppFiles.h"

namespace Engine {

namespace {

// The keys here must match those ChannelFrom reads. The ordered JSON type keeps them in this order
// in the file.
nlohmann::ordered_json ChannelJson(const NotificationChannel& c) {
    return {{"id", c.Id},
            {"name", c.Name},
            {"description", c.Description},
            {"importance", c.Importance},
            {"canBypassDnd", c.CanBypassDnd},
            {"canShowBadge", c.CanShowBadge},
            {"enableLights", c.EnableLights},
            {"enableVibration", c.EnableVibration},
            {"lockScreenVisibility", c.LockScreenVisibility}};
}

// Only the id is required: without it at() throws and Load gives up on the file. Other absent keys
// take the same defaults as the struct.
NotificationChannel ChannelFrom(const nlohmann::json& j) {
    NotificationChannel c;
    c.Id = j.at("id").get<std::string>();
    c.Name = j.value("name", std::string());
    c.Description = j.value("description", std::string());
    c.Importance = j.value("importance", 3);
    c.CanBypassDnd = j.value("canBypassDnd", false);
    c.CanShowBadge = j.value("canShowBadge", false);
    c.EnableLights = j.value("enableLights", false);
    c.EnableVibration = j.value("enableVibration", false);
    c.LockScreenVisibility = j.value("lockScreenVisibility", 0);
    return c;
}

// Throws on a malformed time so that Load's catch handles it like any other unreadable content.
UtcTime TimeFrom(const nlohmann::json& j, const char* key) {
    auto time = ParseUtcSeconds(j.at(key).get<std::string>());
    if (!time) throw std::runtime_error(std::string("'") + key + "' is not a time");
    return *time;
}

}  // namespace

// Fractions of a second are dropped by rounding down, so a time of 16:40:00.900 is written as
// 16:40:00 and comes back from the file slightly earlier than it was in memory.
std::string FormatUtcSeconds(UtcTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// The %n count shows that the whole text was matched. Without the final Z, sscanf still returns 6
// but consumed stays 0; with text after the Z, consumed is less than the size. Both give no time.
std::optional<UtcTime> ParseUtcSeconds(const std::string& text) {
    std::tm parts{};
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &consumed) != 6 ||
        consumed != static_cast<int>(text.size()))
        return std::nullopt;
    // tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    // timegm reads the fields as UTC; mktime would shift them by the local time zone.
    return std::chrono::system_clock::from_time_t(timegm(&parts));
}

LocalNotifications::LocalNotifications(AppFiles& files, IClock& clock, Runtime& runtime)
    : LocalNotifications(files, clock, runtime, Options{}) {}

LocalNotifications::LocalNotifications(AppFiles& files, IClock& clock, Runtime& runtime, Options options)
    : clock_(clock), options_(options), path_(files.Resolve(FileName)) {
    Load();
    // The callback holds this, so the object must stay at its address. The hook is the last member
    // declared and is therefore destroyed first, before the lists Tick uses.
    frames_ = runtime.AddFrameHook(FramePhase::Update, [this] { Tick(); });
}

LocalNotifications::~LocalNotifications() = default;

void LocalNotifications::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    try {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const auto doc = nlohmann::json::parse(bytes.str());
        // The lists are built in locals first, so a bad entry in one of them throws before the
        // members are touched.
        std::vector<NotificationChannel> channels;
        std::vector<ScheduledNotification> scheduled;
        std::vector<NotificationCancel> cancels, shown;
        for (const auto& c : doc.value("channels", nlohmann::json::array())) channels.push_back(ChannelFrom(c));
        for (const auto& s : doc.value("scheduled", nlohmann::json::array()))
            scheduled.push_back({s.at("id").get<int>(),
                                 s.at("channel").get<std::string>(),
                                 {s.value("title", std::string()), s.value("text", std::string()),
                                  TimeFrom(s, "fireTime"), s.value("intentData", std::string())}});
        for (const auto& c : doc.value("cancels", nlohmann::json::array()))
            cancels.push_back({c.at("id").get<int>(), TimeFrom(c, "at")});
        for (const auto& c : doc.value("shown", nlohmann::json::array()))
            shown.push_back({c.at("id").get<int>(), TimeFrom(c, "at")});
        channels_ = std::move(channels);
        scheduled_ = std::move(scheduled);
        cancels_ = std::move(cancels);
        shown_ = std::move(shown);
        // A zero or negative counter is raised to 1, the lowest id handed out automatically.
        nextId_ = std::max(1, doc.value("nextId", 1));
    } catch (const std::exception& e) {
        // Moving the file away keeps the next Write from replacing it. The error code overload is
        // used so that a failed rename does not throw out of the constructor.
        auto aside = path_;
        aside += ".bad";
        std::filesystem::rename(path_, aside, ec);
        Log::Warning("[LocalNotifications] " + path_.string() + " can't be read (" + e.what() + "); kept as " +
                     aside.string() + ", starting without notifications");
    }
}

// Rebuilds the whole document from the lists on each call, so callers must finish changing the
// members before they call it.
void LocalNotifications::Write() const {
    nlohmann::ordered_json doc;
    doc["channels"] = nlohmann::ordered_json::array();
    for (const auto& c : channels_) doc["channels"].push_back(ChannelJson(c));
    doc["scheduled"] = nlohmann::ordered_json::array();
    for (const auto& s : scheduled_) {
        nlohmann::ordered_json entry{{"id", s.Id},
                                     {"channel", s.Channel},
                                     {"title", s.Notification.Title},
                                     {"text", s.Notification.Text},
                                     {"fireTime", FormatUtcSeconds(s.Notification.FireTime)}};
        // Left out when empty; Load reads the absent key back as an empty string.
        if (!s.Notification.IntentData.empty()) entry["intentData"] = s.Notification.IntentData;
        doc["scheduled"].push_back(std::move(entry));
    }
    doc["cancels"] = nlohmann::ordered_json::array();
    for (const auto& c : cancels_) doc["cancels"].push_back({{"id", c.Id}, {"at", FormatUtcSeconds(c.At)}});
    doc["shown"] = nlohmann::ordered_json::array();
    for (const auto& c : shown_) doc["shown"].push_back({{"id", c.Id}, {"at", FormatUtcSeconds(c.At)}});
    doc["nextId"] = nextId_;
    try {
        // dump is inside the try as well, because it throws on strings that are not valid UTF-8.
        WriteFileAtomically(path_, doc.dump(2) + "\n");
    } catch (const std::exception& e) {
        Log::Warning(std::string("[LocalNotifications] could not write the notifications: ") + e.what());
    }
}

bool LocalNotifications::HasChannel(const std::string& id) const {
    return std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.Id == id; });
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.Id == channel.Id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    Write();
}

// Skips ids still planned: with 1 and 2 taken and nextId_ at 1, this returns 3 and leaves nextId_
// at 4. After the largest int the counter wraps to 1, as adding one would overflow.
int LocalNotifications::SendNotification(const LocalNotification& notification, const std::string& channel) {
    // The next id no notification holds.
    while (Find(nextId_)) nextId_ = nextId_ == 0x7FFFFFFF ? 1 : nextId_ + 1;
    const int id = nextId_;
    // Advanced before sending, because the call below writes the file and the stored counter must
    // already be past this id.
    nextId_ = nextId_ == 0x7FFFFFFF ? 1 : nextId_ + 1;
    SendNotification(notification, channel, id);
    return id;
}

// The channel is checked before anything changes, so a throw from here leaves the planned list as
// it was. The fire time is not checked: one already past is delivered at the next Tick.
void LocalNotifications::SendNotification(const LocalNotification& notification, const std::string& channel, int id) {
    if (!HasChannel(channel))
        throw std::invalid_argument("[LocalNotifications] no channel '" + channel + "' is registered");
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [id](const auto& s) { return s.Id == id; });
    if (it != scheduled_.end())
        *it = {id, channel, notification};
    else
        scheduled_.push_back({id, channel, notification});
    Write();
}

void LocalNotifications::CancelNotification(int id) {
    std::erase_if(scheduled_, [id](const auto& s) { return s.Id == id; });
    cancels_.push_back({id, clock_.UtcNow()});
    Write();
}

// Returns a copy, which stays valid when the planned list changes later.
std::optional<ScheduledNotification> LocalNotifications::Find(int id) const {
    for (const auto& s : scheduled_)
        if (s.Id == id) return s;
    return std::nullopt;
}

// The outcome is fixed now, so it does not depend on anything that happens during the wait. Only a
// weak pointer is kept: the caller owns the request, and Tick forgets it once the caller lets go.
std::shared_ptr<NotificationPermissionRequest> LocalNotifications::RequestPermission() {
    auto request = std::make_shared<NotificationPermissionRequest>();
    request->framesLeft_ = std::max(0, options_.permissionPendingFrames);
    request->outcome_ =
        options_.permissionGranted ? NotificationPermissionStatus::Allowed : NotificationPermissionStatus::Denied;
    requests_.push_back(request);
    return request;
}

LocalNotifications::ListenerId LocalNotifications::AddOnNotificationReceived(
    std::function<void(const ScheduledNotification&)> listener) {
    const ListenerId id = nextListener_++;
    received_.emplace_back(id, std::move(listener));
    return id;
}

// Empties the entry instead of erasing it, because Deliver may be walking the list by index at
// this moment. Deliver erases emptied entries after its listeners have run.
void LocalNotifications::RemoveOnNotificationReceived(ListenerId id) {
    for (auto& entry : received_)
        if (entry.first == id) entry.second = nullptr;
}

// Shows what has come due, including notifications whose time passed while the process was not
// running. Lists and file are updated before the first listener runs, so a listener can send or
// cancel without disturbing the loop, which works on its own copies.
void LocalNotifications::Deliver() {
    const UtcTime now = clock_.UtcNow();
    std::vector<ScheduledNotification> due;
    for (const auto& s : scheduled_)
        if (s.Notification.FireTime <= now) due.push_back(s);
    if (due.empty()) return;
    // Uses the same now as the selection above; a fresh clock reading could erase a notification
    // that was never put in due.
    std::erase_if(scheduled_, [now](const auto& s) { return s.Notification.FireTime <= now; });
    for (const auto& s : due) shown_.push_back({s.Id, now});
    Write();
    for (const auto& s : due) {
        // A listener added while these run hears the next ones only.
        const std::size_t count = received_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Called through a copy, since a listener may add another and reallocate the list, or
            // remove itself and clear the stored function while it is running.
            auto listener = received_[i].second;
            if (listener) listener(s);
        }
    }
    std::erase_if(received_, [](const auto& entry) { return !entry.second; });
}

void LocalNotifications::Tick() {
    Deliver();
    for (auto& weak : requests_) {
        auto request = weak.lock();
        if (!request || request->status_ != NotificationPermissionStatus::Pending) continue;
        // With 2 frames left, the first two ticks count down to 1 and 0 and the third sets the
        // outcome.
        if (request->framesLeft_ > 0)
            --request->framesLeft_;
        else
            request->status_ = request->outcome_;
    }
    // Drops requests that were answered or whose owner has gone, so each one is settled once.
    std::erase_if(requests_, [](const auto& weak) {
        auto request = weak.lock();
        return !request || request->status_ != NotificationPermissionStatus::Pending;
    });
}

}  // namespace Engine
