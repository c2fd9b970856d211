#pragma once
// The password-less e-mail sign-in, on the player's side:
//   1. SendLink asks the backend ("sendEmailLink") to mail a sign-in link and remembers the
//      address ("PendingEmailLink" preference).
//   2. The link comes back as a deep link "brisquel://email-signin?oobCode=…" (at a cold start or
//      into the running game). HandleLink keeps its code and fires SignInLinkReceivedSignal, on
//      which the interface closes the message and e-mail popups and opens the settings popup,
//      which takes the code and completes it.
//   3. Complete ("completeEmailLink") attaches the address to this account, or, when another
//      account has it, hands back a one-time token that signs in there.
// A code that completed, or that the backend refused for good, is remembered
// ("EmailLinkHandledCode") and its link is ignored ever after. It also deletes the player's
// account through the backend ("deleteMyAccount"). Failures come back as values; nothing throws
// to the views. Neither a code nor a custom token is ever logged.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "accounts/IDynamicLinkProvider.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Backend {
class IAuthentication;
}
namespace Di {
class SignalBus;
}
namespace Engine {
class Preferences;
}
namespace Pebblefen::Core {
class AuthDiagnostics;
}

namespace Pebblefen::Accounts {

class IAccountSettings;
class ServerFunctions;

class EmailLinkCommand final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* DeepLinkScheme = "brisquel";
    static constexpr const char* DeepLinkHost = "email-signin";
    static constexpr const char* PendingEmailKey = "PendingEmailLink";
    static constexpr const char* HandledCodeKey = "EmailLinkHandledCode";

    // A sign-in link arrived and its code waits: the settings popup should open and complete it.
    struct SignInLinkReceivedSignal {};

    enum class CompleteStatus { Linked = 0, AlreadyLinked = 1, Failure = 2 };
    struct CompleteResult {
        CompleteStatus Status = CompleteStatus::Failure;
        std::string CustomToken;
        std::string Reason;
        bool InvalidLink = false;
    };
    struct SendResult {
        bool Ok = false;
        std::string Error;
    };

    using Deps = Di::Deps<IDynamicLinkProvider, ServerFunctions, Di::SignalBus, IAccountSettings, Engine::Preferences,
                          Backend::IAuthentication, Core::AuthDiagnostics>;
    EmailLinkCommand(std::shared_ptr<IDynamicLinkProvider> links, std::shared_ptr<ServerFunctions> server,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IAccountSettings> settings,
                     std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Backend::IAuthentication> auth,
                     std::shared_ptr<Core::AuthDiagnostics> diagnostics);

    void Initialize() override;
    void Dispose() override;

    void HandleLink(const Uri& uri);
    bool HasPendingCode() const { return pendingOobCode_.has_value() && !pendingOobCode_->empty(); }
    std::string TakePendingCode() { return std::exchange(pendingOobCode_, std::nullopt).value_or(""); }

    std::string PendingEmail() const;
    void SetPendingEmail(const std::string& email);

    Async::Task<SendResult> SendLink(std::string email);
    Async::Task<CompleteResult> Complete(std::string email, std::string oobCode);
    Async::Task<bool> SignInWithCustomToken(std::string customToken);
    Async::Task<SendResult> DeleteAccount();

    // The first "name=value" of the query whose name (percent-decoded) is `name`: its value,
    // percent-decoded. None when no piece matches.
    static std::optional<std::string> GetQueryParameter(const Uri& uri, const std::string& name);
    void MarkHandled(const std::string& oobCode);

private:
    std::shared_ptr<IDynamicLinkProvider> links_;
    std::shared_ptr<ServerFunctions> server_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IAccountSettings> settings_;
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<Core::AuthDiagnostics> diagnostics_;
    std::optional<std::string> pendingOobCode_;
    DeepLinkSubscription subscription_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Accounts
