#pragma once
// Reports lost or failed sign-ins to analytics, as the game event "Account" with a "Type":
//
//   RestoredUserLost            no account after sign-in, although one was restored
//   AuthRestoreFailed           no restored account, although the device remembers a player id
//   UserReload / UserReloadLate the outcome of the boot-time refresh of a restored account, and
//                               its late end when the boot stopped waiting for it
//   AuthSignedOutUnexpectedly   the account went away without the player asking to sign out
//
// Every report carries "Id", "VendorId" ("Unknown" before the first Attach of an install, then
// "Same" or "Changed" against the device's id), "BootCount" and "Intentional" ("1" while a
// sign-out the player asked for is under way). Reports made before Attach are held, in order,
// and sent by Attach; after it they go out at once. One instance lives for the whole process
// (bound app-wide): the boot count and held reports span the boot scene's restarts.
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/IAnalyticsProvider.h"
#include "platform/async/Handle.h"
#include "platform/backend/AuthStateListeners.h"
#include "platform/di/Deps.h"

namespace Async {
class Scheduler;
}
namespace Backend {
class IAuthentication;
}
namespace Engine {
class DeviceInfo;
class Preferences;
}  // namespace Engine

namespace Pebblefen::Core {

class AuthDiagnostics {
public:
    static constexpr const char* kVendorIdKey = "AuthDiagVendorId";
    static constexpr std::size_t kMaxValueLength = 100;

    using Deps = Di::Deps<Engine::Preferences, Engine::DeviceInfo, Async::Scheduler, Backend::IAuthentication>;

    AuthDiagnostics(std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Engine::DeviceInfo> device,
                    std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Backend::IAuthentication> auth);
    AuthDiagnostics(std::shared_ptr<Engine::Preferences> preferences, std::string deviceUniqueIdentifier,
                    std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Backend::IAuthentication> auth);
    ~AuthDiagnostics();
    AuthDiagnostics(const AuthDiagnostics&) = delete;
    AuthDiagnostics& operator=(const AuthDiagnostics&) = delete;

    // Once per boot run, before sign-in.
    void BeginBoot();
    void ReportRestoredUserLost(std::string_view previousUserId);
    void ReportRestoreFailed(std::string_view previousUserId);
    // "Value" is the outcome ("Timeout", or a described failure), cut to 100 characters. When
    // `reload` is given and still running, "UserReloadLate" follows once it ends: "Value" "Ok"
    // or its described failure, "HasUser" "1" when an account is signed in then.
    void ReportReload(std::string_view userId, std::string_view outcome, Async::Handle<void> reload = {});
    // "<auth error name>: <message>" for the first sign-in error among the exception and its
    // causes; else the message of the innermost cause; empty for none.
    static std::string Describe(const std::exception* exception);
    static std::string Describe(const std::exception_ptr& exception);
    // Sends the held reports, remembers the device's id, clears the intentional sign-out and, the
    // first time, starts watching for sign-outs.
    void Attach(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider);
    // Before every sign-out the player asks for (settings, unlinking, deleting the account).
    void MarkIntentionalSignOut() { intentionalSignOut_ = true; }

    int BootCount() const { return bootCount_; }
    std::size_t PendingCount() const { return pending_.size(); }

private:
    Framework::Core::EventParameters Capture(std::string_view type, std::string_view userId) const;
    void Report(const Framework::Core::EventParameters& parameters);
    void OnStateChanged();
    std::optional<std::string> CurrentUserId() const;
    static Async::Task<void> WatchReload(AuthDiagnostics* self, std::weak_ptr<char> alive, std::string userId,
                                         Async::Handle<void> reload);

    std::shared_ptr<Engine::Preferences> preferences_;
    std::string deviceId_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::vector<Framework::Core::EventParameters> pending_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    bool intentionalSignOut_ = false;
    int bootCount_ = 0;
    std::optional<std::string> lastUserId_;
    Backend::AuthStateSubscription stateChanged_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// "[key, value], [key, value]": how the diagnostics write a report into the log.
std::string JoinEntries(const Framework::Core::EventParameters& parameters);
// The first `maxCharacters` characters of UTF-8 text (never cutting inside a character).
std::string CutCharacters(std::string_view text, std::size_t maxCharacters);

}  // namespace Pebblefen::Core
