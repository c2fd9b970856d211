/*
 * Runs the account part of the settings window: linking a platform or e-mail sign-in, switching to
 * another account, signing out and deleting the account. Button taps lead to a question or a
 * provider login, whose callbacks start coroutines through Run; those report by message popups and
 * analytics events, and RefreshLinkState brings the view's properties up to date. When a sign-in
 * belongs to another account, ResolveConflict holds the cloud saves, marks an account switch in
 * the preferences and signs in, then the player picks a side. The hold and the mark must be
 * released together with the outcome, or kept while the choice is open.
 */
#include "ui/SettingsAccountSection.h"

#include <algorithm>
#include <cctype>

#include "accounts/BackendAuthentication.h"
#include "accounts/EmailLinkCommand.h"
#include "accounts/IAccountSettings.h"
#include "accounts/IAuthenticationProvider.h"
#include "accounts/LinkProviderCommand.h"
#include "core/AuthDiagnostics.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/cloud/CloudSaveSync.h"
#include "data/cloud/IProgressUpload.h"
#include "data/cloud/ISaveConflictPrompt.h"
#include "data/cloud/SaveRecoveryBoot.h"
#include "framework/core/IPlayerSessionData.h"
#include "framework/data/CloudRestoreCommand.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "ui/EmailLinkView.h"
#include "ui/ISettingsViewSettings.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"

namespace Pebblefen::Ui {

PF_INJECTABLE_COMPONENT(SettingsAccountSection, "SettingsAccountSection");

namespace {

// Turns a provider id into the form its localisation key has. The lambda takes an unsigned char
// because toupper is undefined for negative char values.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void SettingsAccountSection::Construct(
    std::shared_ptr<Accounts::LinkProviderCommand> linkProviderCommand,
    std::shared_ptr<Accounts::EmailLinkCommand> emailLinkCommand,
    std::shared_ptr<Accounts::IAuthenticationProvider> authenticationProvider,
    std::shared_ptr<Backend::IAuthentication> authentication, std::shared_ptr<ISettingsViewSettings> serverSettings,
    std::shared_ptr<Accounts::IAccountSettings> accountSettings, std::shared_ptr<Core::ILocalizedTextProvider> texts,
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Data::IProgressUpload> progressUpload, std::shared_ptr<Core::AuthDiagnostics> authDiagnostics,
    std::shared_ptr<Accounts::BackendAuthentication> backendAuthentication,
    std::shared_ptr<Framework::Data::CloudRestoreCommand> cloudRestore,
    std::shared_ptr<Framework::Core::IPlayerSessionData> session,
    std::shared_ptr<Data::ISaveConflictPrompt> conflictPrompt,
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
    std::shared_ptr<Engine::Preferences> preferences) {
    // RefreshLinkState and CompleteEmailLink test linkProvider_ and emailLink_ for null, so a call
    // to either before this method has run does nothing.
    linkProvider_ = std::move(linkProviderCommand);
    emailLink_ = std::move(emailLinkCommand);
    provider_ = std::move(authenticationProvider);
    auth_ = std::move(authentication);
    serverSettings_ = std::move(serverSettings);
    accountSettings_ = std::move(accountSettings);
    texts_ = std::move(texts);
    analytics_ = std::move(analytics);
    signals_ = std::move(signals);
    progressUpload_ = std::move(progressUpload);
    diagnostics_ = std::move(authDiagnostics);
    backendAuth_ = std::move(backendAuthentication);
    cloudRestore_ = std::move(cloudRestore);
    session_ = std::move(session);
    conflictPrompt_ = std::move(conflictPrompt);
    analyticsProvider_ = std::move(analyticsProvider);
    preferences_ = std::move(preferences);
}

// Looked up anew at each use and null when the object has no SettingsView, so callers check the
// result.
SettingsView* SettingsAccountSection::View() const { return GetComponent<SettingsView>(); }

void SettingsAccountSection::Start() {
    auto* view = View();
    // The flag keeps a second Start from attaching each handler twice, which would run every
    // action twice per tap. It is set only once a view was found.
    if (!view || wired_) return;
    wired_ = true;
    Engine::Ref<SettingsAccountSection> self = SelfRef<SettingsAccountSection>();
    // Builds the click handler from a member function. The Ref is resolved at the time of the tap,
    // so a tap on a section that is gone is ignored.
    auto tap = [self](const Engine::Ref<Engine::GameObject>& target, void (SettingsAccountSection::*action)()) {
        SettingsView::AddClickHandler(target.Get(), [self, action](Engine::PointerEventData&) {
            if (auto* section = self.Get()) (section->*action)();
        });
    };
    // Both platform buttons run the same action: which platform is meant lies in the injected
    // provider_, not in the button.
    tap(view->GoogleSignInButton, &SettingsAccountSection::LinkAccount);
    tap(view->AppleSignInButton, &SettingsAccountSection::LinkAccount);
    tap(view->EmailSignInButton, &SettingsAccountSection::OnEmailButton);
    tap(view->SignOutButton, &SettingsAccountSection::SignOut);
    tap(view->DeleteAccountButton, &SettingsAccountSection::StartUnlink);
    RefreshLinkState();
}

void SettingsAccountSection::Run(Async::Task<void> task, const char* name) {
    // The coroutines of this class go on using their members after an await without checking a
    // Ref. They therefore have to start here, with the component's Lifetime(), or be awaited by
    // one that did.
    GetRuntime().Scheduler().Start(std::move(task), Lifetime(), name);
}

void SettingsAccountSection::ShowMessage(const std::string& title, const std::string& message) {
    // Only fires the signal and returns at once; the flows use it both for progress notes such as
    // "Please Wait" and for their final result.
    signals_->Fire(SignalView::ShowViewSignal{.ViewToShow = ViewType::Of<MessageView>(),
                                              .Data = MessageData{.Title = title, .Message = message}});
}

void SettingsAccountSection::SendAccount(Framework::Core::EventParameters parameters) {
    // The account events share one event name and are told apart by the "Type" parameter, so a new
    // kind of event needs its own value there.
    analytics_->Invoke(Core::PebblefenEvents::Account, parameters);
}

// ---- What the section offers ----

void SettingsAccountSection::RefreshLinkState() {
    auto* view = View();
    if (!view || !linkProvider_) return;
    const bool identity = serverSettings_->IdentityEnabled();
    const bool platformLinked = linkProvider_->IsPlatformLinked();
    // The platform here is the Play Games one: its button, never Apple's.
    view->IsAppleLinkAvailable.SetValue(false);
    // Offered while no platform sign-in is linked, so a player with only an e-mail link still gets
    // the button.
    view->IsGoogleLinkAvailable.SetValue(identity && !platformLinked);
    view->EmailButton.SetValue(GetEmailButtonMode(identity, linkProvider_->IsEmailLinked(), platformLinked,
                                                  accountSettings_->IsEmailLinkEnabled()));
    // Reads back the values set just above, so it has to come after them. With the platform and
    // the e-mail both linked the mode is Unlink, and the section still counts as available because
    // of that button.
    view->IsLinkAvailable.SetValue(view->IsAppleLinkAvailable.Value() || view->IsGoogleLinkAvailable.Value() ||
                                   view->EmailButton.Value() != EmailButtonMode::Hidden);
    view->IsLinked.SetValue(linkProvider_->IsLinked());
    view->LinkProvider.SetValue(GetLinkedProvidersText());
    // The panel grows to hold the section below the information rows, and keeps its size without.
    if (auto* window = view->MainWindow.Get()) {
        auto& size = window->GetTransform().sizeDelta;
        // The height is remembered the first time only. Taking it again later would measure a
        // panel this method has already enlarged, and the original size would be lost.
        if (!baseHeight_) baseHeight_ = size.y;
        const float wanted = view->IsLinked.Value() ? HeightWithAccountButtons : HeightWithSection;
        // The wanted height is a minimum: a panel that is already taller keeps its height. With
        // identity off, a panel enlarged earlier shrinks back to the remembered one.
        size.y = identity ? std::max(*baseHeight_, wanted) : *baseHeight_;
    }
}

// identity | e-mail linked | platform linked | e-mail links on | mode
// off      | any           | any             | any             | Hidden
// on       | yes           | yes             | any             | Unlink
// on       | yes           | no              | any             | Hidden (the only sign-in stays)
// on       | no            | any             | off             | Hidden
// on       | no            | yes             | on              | Link
// on       | no            | no              | on              | SignIn
SettingsAccountSection::EmailButtonMode SettingsAccountSection::GetEmailButtonMode(bool identityEnabled,
                                                                                   bool emailLinked,
                                                                                   bool platformLinked,
                                                                                   bool emailLinksEnabled) {
    if (!identityEnabled) return EmailButtonMode::Hidden;
    // Tested before the e-mail links setting, so turning new links off does not take the Unlink
    // button from a player who has both sign-ins.
    if (emailLinked) return platformLinked ? EmailButtonMode::Unlink : EmailButtonMode::Hidden;
    if (!emailLinksEnabled) return EmailButtonMode::Hidden;
    return platformLinked ? EmailButtonMode::Link : EmailButtonMode::SignIn;
}

std::string SettingsAccountSection::GetLinkedProvidersText() const {
    const auto providers = linkProvider_->GetLinkedProviders();
    // No linked provider means an anonymous player, shown by the text of its own key. Otherwise
    // the names are joined, two of them as "A and B" and three as "A and B and C".
    if (providers.empty()) return texts_->GetLocalString(Accounts::LinkProviderCommand::AnonymousProvider);
    std::string text;
    for (const auto& id : providers) {
        if (!text.empty()) text += " and ";
        text += texts_->GetLocalString(Upper(id));
    }
    return text;
}

// ---- The platform's sign-in ----

void SettingsAccountSection::LinkAccount() {
    ShowMessage("Please Wait", "Authenticating...");
    SendAccount({{"Type", "SignIn"}});
    Engine::Ref<SettingsAccountSection> self = SelfRef<SettingsAccountSection>();
    // The login answers through one of two callbacks, possibly long after the tap, so both look
    // the section up again before they use it.
    provider_->Login(
        [self](const std::string& token, const std::string& authCode) {
            if (auto* section = self.Get()) section->LoginSuccess(token, authCode);
        },
        [self](const std::string& reason) {
            if (auto* section = self.Get()) section->LoginFailure(reason);
        });
}

void SettingsAccountSection::LoginSuccess(const std::string& token, const std::string& authCode) {
    // The login callback is no coroutine, so the linking, which has to wait for the server, goes
    // on as a task of its own.
    Run(LinkCredential(provider_->GetBackendCredential(token, authCode)), "SettingsAccountSection.Link");
}

// The credential comes by value so that it lives in the coroutine's frame across the awaits. Three
// outcomes follow: linked, already belonging to another account, which opens the switch, or failed
// with the current user kept.
Async::Task<void> SettingsAccountSection::LinkCredential(Backend::Credential credential) {
    auto link = linkProvider_->LinkCredential(std::move(credential));
    const auto result = co_await std::move(link);
    using Status = Accounts::LinkProviderCommand::LinkStatus;
    if (result.Status == Status::Success) {
        auto done = LinkSucceeded(linkProvider_->GetLinkProvider());
        co_await std::move(done);
    } else if (result.Status == Status::AlreadyLinked) {
        // Kept for PlatformSignIn, which runs later inside ResolveConflict and would otherwise
        // have to ask the provider for a new credential.
        savedCredential_ = result.NewCredential;
        Engine::Log::Info("Link met another account, offering to switch to it");
        Engine::Ref<SettingsAccountSection> self = SelfRef<SettingsAccountSection>();
        // The sign-in is handed over as a function because ResolveConflict must hold the uploads
        // and record the switch before the account changes. A section that is gone counts as a
        // failed sign-in.
        auto resolve = ResolveConflict([self]() -> Async::Task<bool> {
            auto* section = self.Get();
            if (!section) co_return false;
            co_return co_await section->PlatformSignIn();
        });
        co_await std::move(resolve);
    } else {
        Engine::Log::Info("Link failed, keeping current user: " + result.Reason);
        LoginFailure("LinkFailed: " + result.Reason);
    }
}

// The reason goes to analytics only and the message to the player only, so technical details in
// the reason are never shown.
void SettingsAccountSection::LoginFailure(const std::string& reason, const std::string& message) {
    ShowMessage("Error", message);
    SendAccount({{"Type", "SignInFailed"}, {"Reason", reason}});
}

Async::Task<void> SettingsAccountSection::LinkSucceeded(std::string providerId) {
    ShowMessage("Link Completed", "Your account was successfully linked.");
    SendAccount({{"Type", "LinkSuccess"}, {"ProviderId", providerId}});
    try {
        // The link itself is done at this point, so a failing reload is only logged. It is awaited
        // before RefreshLinkState so that the buttons are set from the reloaded user.
        auto reload = auth_->Reload();
        co_await std::move(reload);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("Reload after a link failed: ") + e.what());
    }
    RefreshLinkState();
}

// ---- A sign-in that belongs to another account ----

// The platform account's own sign-in: the credential the link reported, else a silent sign-in's.
Async::Task<bool> SettingsAccountSection::PlatformSignIn() {
    if (!savedCredential_) {
        auto quick = provider_->QuickLoginAsync();
        const auto pair = co_await std::move(quick);
        // The silent sign-in's pair goes in swapped: its second half takes the token's place and
        // its first the auth code's. Both are strings by use, so a mix-up here is easy to
        // overlook.
        savedCredential_ = provider_->GetBackendCredential(pair.second, pair.first);
    }
    auto authenticate = backendAuth_->Authenticate(*savedCredential_);
    co_return co_await std::move(authenticate);
}

// Used for the log line written before the question, so that a conflict can be followed from both
// sides' values.
std::string SettingsAccountSection::MetadataText(const MetadataMap& local, const MetadataMap& remote) {
    std::string text = "Local Metadata\n";
    for (const auto& [key, value] : local) text += key + " = " + value + "\n";
    text += "Remote Metadata\n";
    for (const auto& [key, value] : remote) text += key + " = " + value + "\n";
    return text;
}

void SettingsAccountSection::SetSwitchOpen(bool open) {
    if (open) {
        // Records the account this device's progress belongs to. LocalUserId still names it here,
        // since only ChooseLocal moves it on in this class, and not before its upload has
        // finished.
        Data::CloudSaveSync::OpenAccountSwitch(*preferences_, preferences_->GetString("LocalUserId"));
        return;
    }
    Data::CloudSaveSync::CloseAccountSwitch(*preferences_);
}

// The function is taken by value on purpose. The platform's sign-in is a lambda coroutine whose
// captures live in the lambda object, and this frame keeps that object alive until the await is
// over.
Async::Task<void> SettingsAccountSection::ResolveConflict(std::function<Async::Task<bool>()> signIn) {
    // The hold comes first, so that nothing of this device's progress goes up under the other
    // account. Then the metadata is brought up to date and copied while the session still
    // describes this device.
    progressUpload_->SetDisabled(true);
    progressUpload_->UpdateMetadata();
    conflictLocal_ = session_->Metadata();
    // Remembered before the device changes account: should the game end before the player has
    // chosen, the next start keeps this device's progress and asks again.
    SetSwitchOpen(true);
    std::exception_ptr failure;
    bool ok = false;
    try {
        auto attempt = signIn();
        ok = co_await std::move(attempt);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A thrown sign-in leaves open which account the device is on, so ConflictFailed finds
        // that out before anything is released.
        ConflictFailed(failure);
        co_return;
    }
    Engine::Log::Info(std::string("Login Success: ") + (ok ? "True" : "False"));
    if (!ok) {
        // A plain refusal takes back both steps from above, the recorded switch and the hold on
        // uploads, and the game goes on with the current account.
        SetSwitchOpen(false);
        progressUpload_->SetDisabled(false);
        ShowMessage("Error", AuthenticationFailedText);
        co_return;
    }
    auto open = OpenConflict();
    co_await std::move(open);
}

// Signed in as the other account: both sides, then the choice.
Async::Task<void> SettingsAccountSection::OpenConflict() {
    std::exception_ptr failure;
    try {
        auto latest = cloudRestore_->GetLatestMetadata();
        conflictRemote_ = co_await std::move(latest);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        ConflictFailed(failure);
        co_return;
    }
    Engine::Log::Info(MetadataText(conflictLocal_, conflictRemote_));
    // Takes down the "Please Wait" message left by the sign-in before the choice appears.
    signals_->Fire(SignalView::HideViewSignal{.ViewToHide = ViewType::Of<MessageView>()});
    AskConflict();
}

void SettingsAccountSection::ConflictFailed(const std::exception_ptr& failure) {
    const std::string described = Core::AuthDiagnostics::Describe(failure);
    std::string type = "Exception";
    // Rethrowing is the way to get at the object behind an exception_ptr. typeid on the reference
    // gives the thrown class, not std::exception; anything not derived from it keeps the plain
    // word "Exception".
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        type = Engine::ShortTypeName(std::type_index(typeid(e)));
    } catch (...) {
    }
    Engine::Log::Error("Sign-in after link conflict failed: " + described);
    SendAccount({{"Type", "SignInFailed"}, {"Reason", "ConflictFlow: " + type + ": " + described}});
    const auto user = auth_->CurrentUser();
    // LocalUserId names the owner of this device's progress. If it is "A" and the user is "A", the
    // switch never happened and is taken back; if the user is "B", the progress and the account no
    // longer match and the choice must stay open.
    if (user && user->UserId == preferences_->GetString("LocalUserId")) {
        // Still on this device's account: nothing to choose.
        SetSwitchOpen(false);
        progressUpload_->SetDisabled(false);
        ShowMessage("Error", AuthenticationFailedText);
        return;
    }
    // On the other account with this device's progress: the cloud saves stay held and the choice
    // is still to make, now (retry) or at the next start (the switch stays open).
    Framework::Ui::QuestionPopupView::ShowSignal error;
    error.Message = std::string("Error\n\n") + AuthenticationFailedText + " Please try again.";
    error.YesButtonText = "Retry";
    error.NoButtonText = "Later";
    Engine::Ref<SettingsAccountSection> self = SelfRef<SettingsAccountSection>();
    // Goes back to OpenConflict and not to ResolveConflict: the device is already on the other
    // account, so another sign-in and a new local snapshot would be wrong.
    error.YesCallback = [self] {
        if (auto* section = self.Get()) section->Run(section->OpenConflict(), "SettingsAccountSection.OpenConflict");
    };
    // Later changes nothing, which leaves the uploads held and the switch recorded.
    error.NoCallback = [] {};
    signals_->Fire(SignalView::HideViewSignal{.ViewToHide = ViewType::Of<MessageView>()});
    signals_->Fire(error);
}

void SettingsAccountSection::AskConflict() {
    Engine::Ref<SettingsAccountSection> self = SelfRef<SettingsAccountSection>();
    // The metadata goes in remote first, the actions local first. Both pairs have equal types, so
    // swapped arguments would compile and show or run the wrong side.
    conflictPrompt_->ShowSaveConflict(
        conflictRemote_, conflictLocal_,
        [self] {
            // Choosing local is a coroutine that waits for the upload and needs Run; choosing
            // remote finishes at once and is called directly.
            if (auto* section = self.Get()) section->Run(section->ChooseLocal(), "SettingsAccountSection.ChooseLocal");
        },
        [self] {
            if (auto* section = self.Get()) section->ChooseRemote();
        });
}

// This device's progress becomes the account's cloud save. The choice counts once the upload has
// finished: a failed one asks to try again or to choose again, and the switch stays open.
Async::Task<void> SettingsAccountSection::ChooseLocal() {
    std::string failure;
    try {
        SendAccount({{"Type", "ChooseLocal"}});
        // The user is read only after the reload, so the id used below is that of the account now
        // signed in.
        auto reload = auth_->Reload();
        co_await std::move(reload);
        const auto user = auth_->CurrentUser();
        if (!user) throw std::runtime_error("nobody is signed in");
        const std::string userId = user->UserId;
        if (auto* view = View()) view->UserId.SetValue(userId);
        analyticsProvider_->SetUserId(userId);
        // This upload is asked for explicitly while the general hold from ResolveConflict is still
        // on; the hold ends only when the whole step has worked.
        auto save = progressUpload_->SaveNow();
        co_await std::move(save);
        // Ownership moves to the new account only after the upload. If SaveNow throws, LocalUserId
        // still names the earlier account and the switch remains recorded, so an unfinished choice
        // can be told from a finished one.
        preferences_->SetString("LocalUserId", userId);
        preferences_->Save();
        SetSwitchOpen(false);
        if (auto* view = View()) view->RefreshData();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) {
        // Saves are released as the last step, when the preferences, the switch and the cloud all
        // agree on the account.
        progressUpload_->SetDisabled(false);
        co_return;
    }
    Engine::Log::Error("Keeping this device's progress failed: " + failure);
    Framework::Ui::QuestionPopupView::ShowSignal error;
    error.Message = "Error\n\nThis device's progress could not be saved to the cloud. Please try again.";
    error.YesButtonText = "Retry";
    error.NoButtonText = "Back";
    Engine::Ref<SettingsAccountSection> self = SelfRef<SettingsAccountSection>();
    // Retry repeats the whole choice from the reload on, while Back shows the two sides again from
    // the stored copies without fetching them.
    error.YesCallback = [self] {
        if (auto* section = self.Get()) section->Run(section->ChooseLocal(), "SettingsAccountSection.ChooseLocal");
    };
    error.NoCallback = [self] {
        if (auto* section = self.Get()) section->AskConflict();
    };
    signals_->Fire(error);
}

// The account's cloud progress replaces this device's: the boot chain swaps it in.
void SettingsAccountSection::ChooseRemote() {
    SendAccount({{"Type", "ChooseRemote"}});
    // The choice is made, so the mark must be gone before the boot scene loads; left in place, it
    // would make the next start keep this device's progress and ask again. The hold on uploads is
    // not lifted here.
    SetSwitchOpen(false);
    ShowMessage("Loading", "Loading ...");
    Restart();
}

// ---- The e-mail sign-in ----

void SettingsAccountSection::OnEmailButton() {
    auto* view = View();
    // The same button links, signs in or unlinks; the mode last set by RefreshLinkState decides.
    // Without a view it falls to the linking side.
    if (view && view->EmailButton.Value() == EmailButtonMode::Unlink)
        StartUnlinkEmail();
    else
        LinkWithEmail();
}

void SettingsAccountSection::LinkWithEmail() {
    auto* view = View();
    // The mode changes only the wording. Link and SignIn both send the same kind of e-mail, and
    // what the link turns out to do is settled when it is opened.
    const bool signIn = !view || view->EmailButton.Value() == EmailButtonMode::SignIn;
    EmailLinkView::EmailLinkData data;
    data.Title = signIn ? "Sign in with Email" : "Link Email";
    data.Message = signIn ? "We'll email you a sign-in link. Open it on this device to save your progress, or to "
                            "restore progress from another device."
                          : "We'll email you a sign-in link. Open it on this device to link your progress to your "
                            "email.";
    // Starts the field with the address of a request still pending, so that asking for another
    // link needs no retyping.
    data.Email = emailLink_->PendingEmail();
    Engine::Ref<SettingsAccountSection> self = SelfRef<SettingsAccountSection>();
    data.Submit = [self](const std::string& email) {
        if (auto* section = self.Get()) section->Run(section->SendEmailLink(email), "SettingsAccountSection.Send");
    };
    signals_->Fire(SignalView::ShowViewSignal{.ViewToShow = ViewType::Of<EmailLinkView>(), .Data = std::move(data)});
}

// Takes the address by value because the popup's callback only lends it by reference, and it is
// needed again after the await for the message.
Async::Task<void> SettingsAccountSection::SendEmailLink(std::string email) {
    ShowMessage("Please Wait", "Sending...");
    SendAccount({{"Type", "SignIn"}, {"ProviderId", Accounts::LinkProviderCommand::EmailProviderId}});
    auto send = emailLink_->SendLink(email);
    const auto sent = co_await std::move(send);
    // The send reports failure in its result, not by an exception. Success here means only that
    // the e-mail is on its way; the account is linked later, by CompleteEmailLink.
    if (sent.Ok)
        ShowMessage("Check Your Email",
                    "We sent a sign-in link to " + email + ". Open it on this device to finish linking your account.");
    else
        LoginFailure("EmailSendFailed: " + sent.Error,
                     "We couldn't send the email. Please check the address and try again.");
}

void SettingsAccountSection::CompleteEmailLink() {
    // May be called at any time: without a waiting code it does nothing. Taking the code removes
    // it, so that one opened link is not worked on twice.
    if (!emailLink_ || !emailLink_->HasPendingCode()) return;
    const std::string code = emailLink_->TakePendingCode();
    const std::string email = emailLink_->PendingEmail();
    if (!email.empty()) {
        Run(CompleteEmailLink(email, code), "SettingsAccountSection.Complete");
        return;
    }
    // Requested on another install, or the address is lost: ask for it. Cancelling drops the
    // code, which is not marked handled, so the same link may be opened again.
    EmailLinkView::EmailLinkData data;
    data.Message = "Enter the email address the sign-in link was sent to.";
    data.SubmitText = "Continue";
    Engine::Ref<SettingsAccountSection> self = SelfRef<SettingsAccountSection>();
    // The code travels inside the callback, since it has already been taken from the command and
    // could not be read there again.
    data.Submit = [self, code](const std::string& entered) {
        if (auto* section = self.Get())
            section->Run(section->CompleteEmailLink(entered, code), "SettingsAccountSection.Complete");
    };
    signals_->Fire(SignalView::ShowViewSignal{.ViewToShow = ViewType::Of<EmailLinkView>(), .Data = std::move(data)});
}

Async::Task<void> SettingsAccountSection::CompleteEmailLink(std::string email, std::string oobCode) {
    ShowMessage("Please Wait", "Authenticating...");
    auto complete = emailLink_->Complete(email, oobCode);
    const auto result = co_await std::move(complete);
    using Status = Accounts::EmailLinkCommand::CompleteStatus;
    if (result.Status == Status::Linked) {
        auto done = LinkSucceeded(Accounts::LinkProviderCommand::EmailProviderId);
        co_await std::move(done);
    } else if (result.Status == Status::AlreadyLinked) {
        // Like the platform's conflict, but the sign-in uses the custom token from the result. The
        // lambda owns copies of the command pointer and the token, so neither depends on the
        // result object.
        Engine::Log::Info("Email link met another account, offering to switch to it");
        auto command = emailLink_;
        std::string token = result.CustomToken;
        auto resolve = ResolveConflict([command, token] { return command->SignInWithCustomToken(token); });
        co_await std::move(resolve);
    } else {
        Engine::Log::Info("Email link failed, keeping current user: " + result.Reason);
        // An invalid link needs a new request, while other failures may pass when the same link is
        // tapped again, hence the two messages.
        LoginFailure("EmailLinkFailed: " + result.Reason,
                     result.InvalidLink ? "This sign-in link is invalid or has expired. Please request a new one."
                                        : "Something went wrong linking your email. Please tap the link in your "
                                          "email again.");
    }
}

void SettingsAccountSection::StartUnlinkEmail() {
    Framework::Ui::QuestionPopupView::ShowSignal question;
    // The platform can be named as the remaining sign-in because the Unlink mode exists only while
    // both are linked.
    question.Message = "Remove your email from this account? You'll still be signed in with " +
                       texts_->GetLocalString(Upper(linkProvider_->PlatformProviderId())) + ".";
    question.YesButtonText = "Unlink";
    question.NoButtonText = "Cancel";
    Engine::Ref<SettingsAccountSection> self = SelfRef<SettingsAccountSection>();
    question.YesCallback = [self] {
        if (auto* section = self.Get()) section->Run(section->UnlinkEmail(), "SettingsAccountSection.Unlink");
    };
    question.NoCallback = [] {};
    signals_->Fire(question);
}

Async::Task<void> SettingsAccountSection::UnlinkEmail() {
    // Checked again although the button was shown only for two sign-ins, because the links may
    // have changed while the question was open.
    if (!linkProvider_->IsPlatformLinked()) {  // the e-mail would be the last sign-in
        RefreshLinkState();
        co_return;
    }
    ShowMessage("Please Wait", "Unlinking...");
    std::string failure;
    try {
        auto unlink = auth_->Unlink(Accounts::LinkProviderCommand::EmailProviderId);
        co_await std::move(unlink);
        // The reload comes before the success message, and its failure is reported like a failed
        // unlink, since both sit in the same try block.
        auto reload = auth_->Reload();
        co_await std::move(reload);
        SendAccount({{"Type", "Unlink"}, {"ProviderId", Accounts::LinkProviderCommand::EmailProviderId}});
        ShowMessage("Email Unlinked", "Your email was removed from this account.");
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        Engine::Log::Warning("Email unlink failed " + failure);
        Framework::Core::EventParameters parameters{{"Reason", failure}};
        analytics_->InvokeError("EmailUnlinkFailed: {Reason}", &parameters);
        ShowMessage("Error", "Your email could not be unlinked. Please try again.");
    }
    // Runs after success and failure alike, so the button shows what is linked now, whatever the
    // attempt did.
    RefreshLinkState();
}

// ---- Signing out and deleting the account ----

void SettingsAccountSection::Restart() { GetRuntime().Scenes().LoadScene(Data::SaveRecoveryBoot::BootScene); }

void SettingsAccountSection::SignOut() {
    Framework::Ui::QuestionPopupView::ShowSignal question;
    question.Message =
        "Sign-out will start a new game. You can retrieve your cloud state again by signing back in."
        "\n\nDo you wish to sign out?";
    question.YesButtonText = "Yes";
    question.NoButtonText = "Cancel";
    Engine::Ref<SettingsAccountSection> self = SelfRef<SettingsAccountSection>();
    // Only asks; nothing is saved or signed out until Yes starts SignOutConfirmed.
    question.YesCallback = [self] {
        if (auto* section = self.Get()) section->Run(section->SignOutConfirmed(), "SettingsAccountSection.SignOut");
    };
    question.NoCallback = [] {};
    signals_->Fire(question);
}

Async::Task<void> SettingsAccountSection::SignOutConfirmed() {
    ShowMessage("", "Signing out...");
    SendAccount({{"Type", "SignOut"}});
    // What was played since the last cloud save goes up first: the account gets it back when
    // the player signs in again. Without that upload the player stays signed in.
    std::string failure;
    // Without an upload service there is nothing to wait for, and the sign-out goes ahead
    // directly.
    if (progressUpload_) {
        try {
            auto save = progressUpload_->SaveNow();
            co_await std::move(save);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    if (!failure.empty()) {
        Engine::Log::Error("Sign-out stopped, the progress could not be saved: " + failure);
        ShowMessage("Error",
                    "Your progress could not be saved to the cloud, so you are still signed in. Please try "
                    "again.");
        co_return;
    }
    // The mark has to come before SignOut, so that diagnostics already knows the player wanted it
    // when the user disappears.
    diagnostics_->MarkIntentionalSignOut();
    auth_->SignOut();
    Restart();
}

// Despite the name, this is the start of deleting the account, not of removing a single sign-in as
// StartUnlinkEmail does. Yes leads to UnlinkYes, which picks one of two ways to delete.
void SettingsAccountSection::StartUnlink() {
    Framework::Ui::QuestionPopupView::ShowSignal question;
    question.Message =
        "This will completely remove your account. All your progress and other data will be deleted."
        "\n\nDo you wish to delete your account?";
    question.YesButtonText = "Yes";
    question.NoButtonText = "Cancel";
    Engine::Ref<SettingsAccountSection> self = SelfRef<SettingsAccountSection>();
    question.YesCallback = [self] {
        if (auto* section = self.Get()) section->UnlinkYes();
    };
    question.NoCallback = [] {};
    signals_->Fire(question);
}

void SettingsAccountSection::UnlinkYes() {
    // An account with e-mail alone has no platform login to repeat, so the e-mail command deletes
    // it. With both linked, or the platform alone, the platform way below is taken.
    if (linkProvider_->IsEmailLinked() && !linkProvider_->IsPlatformLinked()) {
        Run(DeleteEmailAccount(), "SettingsAccountSection.DeleteEmail");
        return;
    }
    // The platform's sign-in again, to prove the account is the player's before it goes.
    Engine::Ref<SettingsAccountSection> self = SelfRef<SettingsAccountSection>();
    provider_->Login(
        [self](const std::string& token, const std::string& authCode) {
            if (auto* section = self.Get())
                section->Run(section->PerformUnlink(section->provider_->GetBackendCredential(token, authCode)),
                             "SettingsAccountSection.Delete");
        },
        [self](const std::string& reason) {
            if (auto* section = self.Get()) section->LoginFailure(reason);
        });
}

Async::Task<void> SettingsAccountSection::PerformUnlink(Backend::Credential credential) {
    std::string failure;
    try {
        // The order matters: a failed reauthentication throws and skips the deletion below it.
        // Unlike signing out, this uploads no progress first, since the data is meant to go.
        auto reauthenticate = auth_->Reauthenticate(std::move(credential));
        co_await std::move(reauthenticate);
        diagnostics_->MarkIntentionalSignOut();
        auto remove = auth_->DeleteUser();
        co_await std::move(remove);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {  // the account stays; the flow ends here
        Engine::Log::Error("Account deletion failed: " + failure);
        co_return;
    }
    // Reported only once the deletion went through, and before the restart leaves this scene.
    SendAccount({{"Type", "Delete"}});
    ShowMessage("Deleting", "Deleting ...");
    Restart();
}

Async::Task<void> SettingsAccountSection::DeleteEmailAccount() {
    ShowMessage("Deleting", "Deleting ...");
    auto remove = emailLink_->DeleteAccount();
    const auto deleted = co_await std::move(remove);
    // The command returns its failure as a result, so no try block is used. On failure the player
    // gets a message and the game stays where it is, without a restart.
    if (!deleted.Ok) {
        Engine::Log::Error("Email account delete failed " + deleted.Error);
        ShowMessage("Error", "Your account could not be deleted. Please try again.");
        co_return;
    }
    SendAccount({{"Type", "Delete"}});
    Restart();
}

}  // namespace Pebblefen::Ui
