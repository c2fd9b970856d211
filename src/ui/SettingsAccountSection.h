#pragma once
// The account section of the settings popup, a component beside SettingsView on the popup:
// while the remote "IdentityEnabled" is on it offers what the account lacks and runs the flows
// that attach a durable sign-in to it:
// - the platform's sign-in (the Play Games button): "Please Wait", the provider's interactive
//   sign-in, linking its credential, "Link Completed" or "Error" ("Login failed!");
// - the e-mail button, by mode: "Sign in with Email" / "Link Email" ask for the address
//   (EmailLinkView) and have the backend mail a sign-in link ("Check Your Email"); "Unlink
//   Email" asks, then removes the address (refused silently when it is the last sign-in);
// - a sign-in link that opened the popup is completed at once, or after asking for the address
//   it was sent to when none is remembered ("Continue").
// - a linked account can sign out (a new game starts; its progress is first saved to the cloud,
//   and a failed save keeps the player signed in) or be deleted with all its data (an e-mail-only
//   account through the backend's "deleteMyAccount", any other after signing in again with the
//   platform).
// It writes the view's IsLinkAvailable, IsGoogleLinkAvailable, IsAppleLinkAvailable,
// EmailButton, IsLinked and LinkProvider. A sign-in that already belongs to another account ends
// in "Error": moving progress between accounts is not offered here yet.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/IAnalyticsProvider.h"
#include "platform/async/Task.h"
#include "platform/backend/Credential.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "ui/SettingsView.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class AuthDiagnostics;
}
namespace Pebblefen::Data {
class IProgressUpload;
}
namespace Pebblefen::Accounts {
class EmailLinkCommand;
class IAccountSettings;
class IAuthenticationProvider;
class LinkProviderCommand;
}  // namespace Pebblefen::Accounts

namespace Pebblefen::Ui {

class SettingsAccountSection : public Engine::Component {
public:
    using EmailButtonMode = SettingsView::EmailButtonMode;

    static constexpr const char* LoginFailedText = "Login failed!";
    // The panel's height while the section shows.
    static constexpr float HeightWithSection = 1690;
    // With the sign-out and delete buttons below.
    static constexpr float HeightWithAccountButtons = 1800;

    void Construct(std::shared_ptr<Accounts::LinkProviderCommand> linkProviderCommand,
                   std::shared_ptr<Accounts::EmailLinkCommand> emailLinkCommand,
                   std::shared_ptr<Accounts::IAuthenticationProvider> authenticationProvider,
                   std::shared_ptr<Backend::IAuthentication> authentication,
                   std::shared_ptr<ISettingsViewSettings> serverSettings,
                   std::shared_ptr<Accounts::IAccountSettings> accountSettings,
                   std::shared_ptr<Core::ILocalizedTextProvider> texts,
                   std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Data::IProgressUpload> progressUpload,
                   std::shared_ptr<Core::AuthDiagnostics> authDiagnostics);

    void Start() override;

    // What the section offers, from the account's sign-ins and the remote switches.
    void RefreshLinkState();
    // The e-mail button's mode (see the table in the cpp).
    static EmailButtonMode GetEmailButtonMode(bool identityEnabled, bool emailLinked, bool platformLinked,
                                              bool emailLinksEnabled);
    // "a guest account", or the linked sign-ins' names joined with " and ".
    std::string GetLinkedProvidersText() const;

    void LinkAccount();
    void OnEmailButton();
    void LinkWithEmail();
    // The popup opened: a waiting sign-in link is completed.
    void CompleteEmailLink();
    void SignOut();
    // Account deletion (the delete button).
    void StartUnlink();

private:
    SettingsView* View() const;
    void Run(Async::Task<void> task, const char* name);
    void ShowMessage(const std::string& title, const std::string& message);
    void SendAccount(Framework::Core::EventParameters parameters);
    void LoginSuccess(const std::string& token, const std::string& authCode);
    void LoginFailure(const std::string& reason, const std::string& message = LoginFailedText);
    Async::Task<void> LinkCredential(Backend::Credential credential);
    Async::Task<void> LinkSucceeded(std::string providerId);
    Async::Task<void> SendEmailLink(std::string email);
    Async::Task<void> CompleteEmailLink(std::string email, std::string oobCode);
    void StartUnlinkEmail();
    Async::Task<void> UnlinkEmail();
    Async::Task<void> SignOutConfirmed();
    void UnlinkYes();
    Async::Task<void> PerformUnlink(Backend::Credential credential);
    Async::Task<void> DeleteEmailAccount();
    void Restart();

    std::shared_ptr<Accounts::LinkProviderCommand> linkProvider_;
    std::shared_ptr<Accounts::EmailLinkCommand> emailLink_;
    std::shared_ptr<Accounts::IAuthenticationProvider> provider_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<ISettingsViewSettings> serverSettings_;
    std::shared_ptr<Accounts::IAccountSettings> accountSettings_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::IProgressUpload> progressUpload_;
    std::shared_ptr<Core::AuthDiagnostics> diagnostics_;
    bool wired_ = false;
    std::optional<float> baseHeight_;
};

}  // namespace Pebblefen::Ui
