/*
 * Plans and cancels local notifications through the device's centre, which knows them by int,
 * while callers use text identifiers. GetNotificationId bridges the two by hashing the text, so
 * the same identifier gives the same number in every run and no table has to be kept. The
 * constructor registers the channel, and Initialize starts a coroutine that asks for the
 * permission and stores the answer in answer_. Scheduling does not wait for that answer.
 */
#include "accounts/DeviceNotificationManager.h"

#include <charconv>
#include <functional>
#include <stdexcept>
#include <vector>

#include "framework/core/DeviceNotifications.h"
#include "framework/core/IAsyncProcessor.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/LocalNotifications.h"

namespace Pebblefen::Accounts {

namespace {

// The identifier's UTF-16 code units; a byte that starts no valid UTF-8 sequence is U+FFFD.
std::vector<char16_t> Utf16Units(std::string_view text) {
    std::vector<char16_t> units;
    std::size_t i = 0;
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < text.size()) {
        // The lead byte's high bits give the sequence length and leave the first bits of the code
        // point. A stray continuation byte or one from 0xF8 up matches no branch, so length stays
        // 0 and the byte is refused below.
        const unsigned char b = byte(i);
        std::size_t length = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            length = 1;
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            cp = b & 0x07;
        }
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        // Indexed by length, this is the lowest code point that needs so many bytes. It refuses
        // overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence must reach.
        // Surrogates and values above 0x10FFFF are refused too.
        static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
        if (!valid) {
            units.push_back(u'\uFFFD');
            // Only one byte is skipped, so decoding resumes at the very next one; a text cut off
            // after E2 82 gives two U+FFFD.
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 becomes 0xF600 here, whose upper bits give 0xD83D and lower ten bits 0xDE00.
            cp -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
        i += length;
    }
    return units;
}

const char* StatusName(Engine::NotificationPermissionStatus status) {
    switch (status) {
        case Engine::NotificationPermissionStatus::Pending: return "Pending";
        case Engine::NotificationPermissionStatus::Allowed: return "Allowed";
        case Engine::NotificationPermissionStatus::Denied: return "Denied";
    }
    return "Unknown";
}

}  // namespace

DeviceNotificationManager::DeviceNotificationManager(std::shared_ptr<Engine::LocalNotifications> centre,
                                                     std::shared_ptr<Engine::IClock> clock,
                                                     std::shared_ptr<Framework::Core::IAsyncProcessor> async,
                                                     std::shared_ptr<Async::Scheduler> scheduler)
    : centre_(std::move(centre)), clock_(std::move(clock)), async_(std::move(async)), scheduler_(std::move(scheduler)) {
    if (!centre_ || !clock_ || !async_ || !scheduler_)
        throw std::invalid_argument("DeviceNotificationManager: a dependency is missing");
    // Registered only after the null checks, and before any notification can be sent to the
    // channel through this object.
    centre_->RegisterChannel(Framework::Core::DefaultNotificationChannel());
}

DeviceNotificationManager::~DeviceNotificationManager() = default;

// FNV-1a in 32 bits, fed whole UTF-16 units instead of bytes. The arithmetic is unsigned so that
// it wraps, and the mask clears the top bit so the id is never negative. Changing any of it would
// stop CancelNotification from finding what an earlier run planned.
int DeviceNotificationManager::GetNotificationId(std::string_view identifier) {
    std::uint32_t h = 0x811C9DC5u;
    for (char16_t unit : Utf16Units(identifier)) h = (h ^ static_cast<std::uint32_t>(unit)) * 0x01000193u;
    return static_cast<int>(h & 0x7FFFFFFFu);
}

std::optional<int> DeviceNotificationManager::CancelId(std::string_view id) {
    if (id.empty()) return std::nullopt;
    // An optional sign, then digits only.
    std::string_view number = id;
    // std::from_chars takes a '-' but no '+', so the plus is dropped first. "+5" gives 5 and "-12"
    // gives -12, while "+-5" fails the digits test and is hashed.
    if (number.front() == '+') number.remove_prefix(1);
    const std::string_view digits = id.front() == '-' ? number.substr(1) : number;
    const bool decimal = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    int value = 0;
    if (decimal) {
        const char* end = number.data() + number.size();
        auto [p, ec] = std::from_chars(number.data(), end, value);
        // Digits too large for an int, such as "99999999999", fail here and are hashed like any
        // other text.
        if (ec == std::errc() && p == end) return value;
    }
    return GetNotificationId(id);
}

std::string DeviceNotificationManager::ScheduleNotification(const Notification& notification,
                                                            std::chrono::milliseconds delay) {
    const Engine::LocalNotification planned{notification.Title, notification.Subtitle + "\n" + notification.Body,
                                            clock_->UtcNow() + delay};
    // Without an identifier the centre picks the number, and its decimal text is returned, which
    // CancelId reads back as that number.
    if (notification.Identifier.empty()) return std::to_string(centre_->SendNotification(planned, ChannelId));
    centre_->SendNotification(planned, ChannelId, GetNotificationId(notification.Identifier));
    return notification.Identifier;
}

void DeviceNotificationManager::CancelNotification(const std::string& id) {
    if (auto numeric = CancelId(id)) centre_->CancelNotification(*numeric);
}

void DeviceNotificationManager::Initialize() { async_->StartCoroutine(RequestPermissions()); }

Async::Task<void> DeviceNotificationManager::RequestPermissions() {
    std::weak_ptr<char> alive = alive_;
    Engine::Log::Info("DeviceNotificationManager.RequestPermissions Pending");
    auto request = centre_->RequestPermission();
    // The condition shares ownership of the request and does not use `this`, so it can be polled
    // even after the manager is gone.
    std::function<bool()> answered = [request] {
        return request->Status() != Engine::NotificationPermissionStatus::Pending;
    };
    co_await scheduler_->WaitUntil(answered);
    // answer_ belongs to the manager, so it may be written only while the token shows the manager
    // still exists.
    if (alive.expired()) co_return;
    answer_ = request->Status();
    Engine::Log::Info(std::string("DeviceNotificationManager.RequestPermissions Complete: ") +
                      StatusName(request->Status()));
}

}  // namespace Pebblefen::Accounts
