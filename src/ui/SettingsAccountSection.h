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
// - a sign-in that already belongs to another account switches the device to that account, with
//   the cloud saves suspended, and asks which progress to keep (the save-conflict popup, which
//   only a choice closes): this device's goes up as that account's cloud save (a failed upload
//   asks again, and nothing is lost), the cloud's replaces it through a restart. A switch left
//   open (the game ended while asking) is remembered: the next start keeps this device's
//   progress and the cloud-save policy asks again (CloudSaveSync's account switch).
// It writes the view's IsLinkAvailable, IsGoogleLinkAvailable, IsAppleLinkAvailable,
// EmailButton, IsLinked and LinkProvider.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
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
namespace Engine {
class Preferences;
}
namespace Pebblefen::Core {
class AuthDiagnostics;
}
namespace Pebblefen::Data {
class IProgressUpload;
class ISaveConflictPrompt;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Core {
class IPlayerSessionData;
}
namespace Pebblefen::Framework::Data {
class CloudRestoreCommand;
}
namespace Pebblefen::Accounts {
class BackendAuthentication;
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
    static constexpr const char* AuthenticationFailedText = "Authentication failed!";
    using MetadataMap = std::map<std::string, std::string>;
    // The panel's height while the section shows.
    static constexpr float HeightWithSection = 1780;
    // With the sign-out and delete buttons below.
    static constexpr float HeightWithAccountButtons = 1890;

    void Construct(std::shared_ptr<Accounts::LinkProviderCommand> linkProviderCommand,
                   std::shared_ptr<Accounts::EmailLinkCommand> emailLinkCommand,
                   std::shared_ptr<Accounts::IAuthenticationProvider> authenticationProvider,
                   std::shared_ptr<Backend::IAuthentication> authentication,
                   std::shared_ptr<ISettingsViewSettings> serverSettings,
                   std::shared_ptr<Accounts::IAccountSettings> accountSettings,
                   std::shared_ptr<Core::ILocalizedTextProvider> texts,
                   std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Data::IProgressUpload> progressUpload,
                   std::shared_ptr<Core::AuthDiagnostics> authDiagnostics,
                   std::shared_ptr<Accounts::BackendAuthentication> backendAuthentication,
                   std::shared_ptr<Framework::Data::CloudRestoreCommand> cloudRestore,
                   std::shared_ptr<Framework::Core::IPlayerSessionData> session,
                   std::shared_ptr<Data::ISaveConflictPrompt> conflictPrompt,
                   std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                   std::shared_ptr<Engine::Preferences> preferences);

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
    // The log text of both sides of a link conflict: a "Local Metadata" and a "Remote Metadata"
    // section, one "key = value" line per entry.
    static std::string MetadataText(const MetadataMap& local, const MetadataMap& remote);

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
    // The sign-in belongs to another account: sign in there and let the player choose.
    Async::Task<void> ResolveConflict(std::function<Async::Task<bool>()> signIn);
    Async::Task<bool> PlatformSignIn();
    Async::Task<void> OpenConflict();
    void ConflictFailed(const std::exception_ptr& failure);
    void AskConflict();
    Async::Task<void> ChooseLocal();
    void ChooseRemote();
    void SetSwitchOpen(bool open);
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
    std::shared_ptr<Accounts::BackendAuthentication> backendAuth_;
    std::shared_ptr<Framework::Data::CloudRestoreCommand> cloudRestore_;
    std::shared_ptr<Framework::Core::IPlayerSessionData> session_;
    std::shared_ptr<Data::ISaveConflictPrompt> conflictPrompt_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Engine::Preferences> preferences_;
    // The platform credential of the account a link ran into (overwritten at each such link).
    std::optional<Backend::Credential> savedCredential_;
    // Both sides of the open conflict, for asking again after a failed upload.
    MetadataMap conflictLocal_, conflictRemote_;
    bool wired_ = false;
    std::optional<float> baseHeight_;
};

}  // namespace Pebblefen::Ui
