/*
 * Reports account and sign-in trouble as "Account" analytics events, holding back those made
 * before analytics is there. Capture builds the common fields, and Report logs them and then sends
 * or queues them. Attach brings the provider, sends the queue and starts the watch for unexpected
 * sign-outs. Attach also overwrites the stored device id that Capture compares with, so a changed
 * device shows only in reports captured before it. A reload still running is followed by a
 * coroutine that reports its end.
 */
#include "core/AuthDiagnostics.h"

#include <stdexcept>
#include <utility>

#include "core/PebblefenEvents.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/AuthError.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Log.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Preferences.h"

namespace Pebblefen::Core {

using Framework::Core::EventParameters;

namespace {
// Runs while the delegating constructor's arguments are built, before the other constructor's
// checks, so a null device has to be caught here.
std::string DeviceIdOf(const std::shared_ptr<Engine::DeviceInfo>& device) {
    if (!device) throw std::invalid_argument("AuthDiagnostics needs the device facts");
    return device->DeviceUniqueIdentifier();
}

// The error that caused `error`, as the backend and std::throw_with_nested record it; the first
// of several for an aggregate.
std::exception_ptr CauseOf(const std::exception& error) {
    // A directly nested cause is preferred to an aggregate's list. Null tells Describe that the
    // chain ends at this error.
    if (auto inner = Backend::InnerOf(error)) return inner;
    if (const auto* aggregate = dynamic_cast<const Backend::AggregateException*>(&error);
        aggregate && !aggregate->InnerExceptions().empty())
        return aggregate->InnerExceptions().front();
    return nullptr;
}
}  // namespace

// Type "A" and Id "7" give "[Type, A], [Id, 7]"; no parameters give an empty string.
std::string JoinEntries(const EventParameters& parameters) {
    std::string out;
    for (const auto& [key, value] : parameters) {
        if (!out.empty()) out += ", ";
        out += "[" + key + ", " + value + "]";
    }
    return out;
}

// Cuts at the start of the first character too many, so no UTF-8 sequence is split: "aéb" cut to 2
// gives "aé", which is 3 bytes.
std::string CutCharacters(std::string_view text, std::size_t maxCharacters) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (characters == maxCharacters) return std::string(text.substr(0, i));
            ++characters;
        }
    }
    return std::string(text);
}

AuthDiagnostics::AuthDiagnostics(std::shared_ptr<Engine::Preferences> preferences,
                                 std::shared_ptr<Engine::DeviceInfo> device,
                                 std::shared_ptr<Async::Scheduler> scheduler,
                                 std::shared_ptr<Backend::IAuthentication> auth)
    : AuthDiagnostics(std::move(preferences), DeviceIdOf(device), std::move(scheduler), std::move(auth)) {}

AuthDiagnostics::AuthDiagnostics(std::shared_ptr<Engine::Preferences> preferences, std::string deviceUniqueIdentifier,
                                 std::shared_ptr<Async::Scheduler> scheduler,
                                 std::shared_ptr<Backend::IAuthentication> auth)
    : preferences_(std::move(preferences)),
      deviceId_(std::move(deviceUniqueIdentifier)),
      scheduler_(std::move(scheduler)),
      auth_(std::move(auth)) {
    if (!preferences_ || !scheduler_ || !auth_) throw std::invalid_argument("AuthDiagnostics: a dependency is missing");
}

AuthDiagnostics::~AuthDiagnostics() = default;

void AuthDiagnostics::BeginBoot() { ++bootCount_; }

std::optional<std::string> AuthDiagnostics::CurrentUserId() const {
    auto user = auth_->CurrentUser();
    if (!user) return std::nullopt;
    return user->UserId;
}

// The values are fixed at capture, so a queued report keeps the boot count and sign-out flag of
// its own moment.
EventParameters AuthDiagnostics::Capture(std::string_view type, std::string_view userId) const {
    const std::string stored = preferences_->GetString(kVendorIdKey);
    // Nothing stored gives "Unknown"; "A" stored on device "A" gives "Same", on device "B"
    // "Changed".
    const char* vendor = stored.empty() ? "Unknown" : stored == deviceId_ ? "Same" : "Changed";
    return EventParameters{{"Type", std::string(type)},
                           {"Id", std::string(userId)},
                           {"VendorId", vendor},
                           {"BootCount", std::to_string(bootCount_)},
                           {"Intentional", intentionalSignOut_ ? "1" : "0"}};
}

// The log line is written at once even when the event itself has to wait for Attach.
void AuthDiagnostics::Report(const EventParameters& parameters) {
    Engine::Log::Info("[AuthDiagnostics] " + JoinEntries(parameters));
    if (analytics_)
        analytics_->SendEvent(Core::ToString(Core::PebblefenEvents::Account), parameters);
    else
        pending_.push_back(parameters);
}

void AuthDiagnostics::ReportRestoredUserLost(std::string_view previousUserId) {
    Report(Capture("RestoredUserLost", previousUserId));
}

void AuthDiagnostics::ReportRestoreFailed(std::string_view previousUserId) {
    Report(Capture("AuthRestoreFailed", previousUserId));
}

// Can lead to two events: "UserReload" now with the outcome known so far, and "UserReloadLate"
// once a reload that is still running ends. A finished or invalid handle gets only the first.
void AuthDiagnostics::ReportReload(std::string_view userId, std::string_view outcome, Async::Handle<void> reload) {
    auto parameters = Capture("UserReload", userId);
    parameters.emplace_back("Value", CutCharacters(outcome, kMaxValueLength));
    Report(parameters);
    if (reload.IsValid() && !reload.IsDone())
        scheduler_->Start(WatchReload(this, alive_, std::string(userId), std::move(reload)), {},
                          "AuthDiagnostics reload");
}

// Takes the id and the handle by value because the coroutine outlives the call that started it; a
// view of the caller's text could dangle after the first suspension.
Async::Task<void> AuthDiagnostics::WatchReload(AuthDiagnostics* self, std::weak_ptr<char> alive, std::string userId,
                                               Async::Handle<void> reload) {
    std::string value = "Ok";
    try {
        co_await reload;
    } catch (const std::exception& e) {
        value = Describe(&e);
    } catch (...) {
        // An error of unknown type leaves the value empty, so "Ok" stands only for a reload that
        // ended without throwing.
        value = "";
    }
    // The object may have gone during the wait. Nothing may touch self before this check; the late
    // report is then dropped.
    if (alive.expired()) co_return;
    auto parameters = self->Capture("UserReloadLate", userId);
    parameters.emplace_back("Value", CutCharacters(value, kMaxValueLength));
    // Asked after the reload, so it tells whether the user survived it.
    parameters.emplace_back("HasUser", self->CurrentUserId() ? "1" : "0");
    self->Report(parameters);
}

// Follows the causes inward until it meets an auth error, which gives its code and text, or the
// innermost error, which gives its text alone. An error "boot" caused by "network" yields
// "network".
std::string AuthDiagnostics::Describe(const std::exception* exception) {
    if (!exception) return {};
    if (const auto* auth = dynamic_cast<const Backend::AuthException*>(exception))
        return Backend::ToString(auth->Error()) + ": " + auth->what();
    if (std::exception_ptr cause = CauseOf(*exception)) {
        try {
            std::rethrow_exception(cause);
        } catch (const std::exception& next) {
            // Recursion happens inside the handler, while the rethrown error is sure to be alive.
            // A cause that is no std::exception falls through to the wrapper's own text.
            return Describe(&next);
        } catch (...) {
        }
    }
    return exception->what();
}

std::string AuthDiagnostics::Describe(const std::exception_ptr& exception) {
    if (!exception) return {};
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return Describe(&e);
    } catch (...) {
        return {};
    }
}

void AuthDiagnostics::Attach(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider) {
    // Must be read before the next line replaces analytics_.
    const bool first = analytics_ == nullptr;  // the sign-out watch is made once
    analytics_ = std::move(analyticsProvider);
    if (analytics_) {
        // Emptying the queue first keeps the loop off the member, and the reports go out in the
        // order they were captured.
        auto held = std::move(pending_);
        pending_.clear();
        for (const auto& parameters : held)
            analytics_->SendEvent(Core::ToString(Core::PebblefenEvents::Account), parameters);
    }
    // From here on this device is the known one, so a change is reported as "Changed" only until
    // this point.
    preferences_->SetString(kVendorIdKey, deviceId_);
    preferences_->Save();
    // A sign-out intended earlier must not hide an unexpected one later.
    intentionalSignOut_ = false;
    // The starting point for the watch: without it the first loss of a user would have no previous
    // id to report.
    lastUserId_ = CurrentUserId();
    if (first) stateChanged_ = auth_->OnStateChanged([this] { OnStateChanged(); });
}

void AuthDiagnostics::OnStateChanged() {
    const std::optional<std::string> current = CurrentUserId();
    const std::optional<std::string> previous = std::move(lastUserId_);
    // Updated before reporting, so a repeated notice without a user finds no previous one and
    // stays silent.
    lastUserId_ = current;
    // Only a step from some user to none counts: "7" to none is reported, "7" to "8" is not.
    if (!current && previous && !intentionalSignOut_) Report(Capture("AuthSignedOutUnexpectedly", *previous));
}

}  // namespace Pebblefen::Core
