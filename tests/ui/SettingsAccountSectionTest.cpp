// The settings popup's account section against the local backend: what it offers for each
// account, the platform link (success, cancel, failure), a sign-in that belongs to another
// account (the switch, both choices, a failed upload, a refused sign-in, a failure after the
// switch), the e-mail link requested, mailed and completed (with and without a remembered
// address, reused, another account's), unlinking, signing out and deleting.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "accounts/AccountsTestSupport.h"
#include "accounts/BackendAuthentication.h"
#include "accounts/EmailLinkCommand.h"
#include "accounts/GameServiceAuthenticationProvider.h"
#include "accounts/IAccountSettings.h"
#include "accounts/LinkProviderCommand.h"
#include "accounts/ServerFunctions.h"
#include "core/AuthDiagnostics.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/NumberFormatter.h"
#include "data/cloud/CloudSaveSync.h"
#include "data/cloud/IProgressUpload.h"
#include "data/cloud/ISaveConflictPrompt.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "framework/data/CloudRestoreCommand.h"
#include "framework/data/CloudSaves.h"
#include "framework/data/FakeFileIO.h"
#include "framework/data/StorageReference.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/EmailLinkService.h"
#include "platform/backend/GameServicePlatform.h"
#include "platform/backend/IStorage.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "support/Lend.h"
#include "ui/EmailLinkView.h"
#include "ui/ISettingsViewSettings.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SettingsAccountSection.h"
#include "ui/SettingsView.h"

using Pebblefen::Accounts::EmailLinkCommand;
using Pebblefen::Ui::EmailLinkView;
using Pebblefen::Ui::SettingsAccountSection;
using Pebblefen::Ui::SettingsView;
using Pebblefen::Ui::SignalView;
using Mode = SettingsView::EmailButtonMode;

namespace {

// Plays the account flows through the real commands and a local backend, faking what surrounds
// them: settings, texts, analytics, the upload and the save-conflict popup. The fixture builds
// view and section from shared objects and signs in an anonymous player. A test starts a flow,
// calls Settle to run the backend's and the view's frames, then answers the captured question,
// e-mail request or conflict choice and settles again. Results are read from messages, events, the
// current user and the preferences, where LocalUserId names whose files the device holds.
class ViewSettings final : public Pebblefen::Ui::ISettingsViewSettings {
public:
    bool IdentityEnabled() override { return identity; }
    bool IsDiscordEnabled() override { return false; }
    std::string DiscordUrl() override { return {}; }
    bool IsCollectionHistoryEnabled() override { return false; }
    std::string HelpSiteHost() override { return {}; }
    // A test may switch it off after the fixture is built; RefreshLinkState then has to run for
    // the view to follow.
    bool identity = true;
};

class AccountSettings final : public Pebblefen::Accounts::IAccountSettings {
public:
    bool IsEmailLinkEnabled() override { return emailLinks; }
    bool emailLinks = true;
};

class Texts final : public Pebblefen::Core::ILocalizedTextProvider {
public:
    std::string GetLocalString(std::string_view key) const override {
        // Just the provider names get real wording. Other keys come back between dollar signs, so
        // the English sentences the tests expect do not come from here.
        if (key == "ANONYMOUS_PROVIDER") return "a guest account";
        if (key == "PASSWORD") return "Email";
        if (key == "PLAYGAMES.GOOGLE.COM") return "Play Games";
        return "$" + std::string(key) + "$";
    }
    std::string GetFormattedLocalString(std::string_view key,
                                        const Pebblefen::Framework::Core::FormatArg&) const override {
        return std::string(key);
    }
    std::string GetFormattedLocalString(std::string_view key, const Pebblefen::Framework::Core::FormatArg&,
                                        const Pebblefen::Framework::Core::FormatArg&) const override {
        return std::string(key);
    }
    void Load(const Pebblefen::Core::LanguageAssets&) override {}
    void Clear() override {}
};

class Analytics final : public Pebblefen::Core::ISendAnalyticsCommand {
public:
    void Invoke(std::string_view name, Pebblefen::Framework::Core::EventParameters& p) override {
        // Other events are ignored, so back() on the list is the last Account event.
        if (name == "Account") sent.push_back(p);
    }
    void InvokeError(std::string_view text, Pebblefen::Framework::Core::EventParameters*) override {
        errors.emplace_back(text);
    }
    void SetInGrandOpening(bool) override {}
    // "Type" (and "Reason" or "ProviderId" when present) of each Account event.
    std::vector<std::string> Types() const {
        std::vector<std::string> out;
        for (const auto& p : sent) {
            std::string line;
            // Joins the values without their names, in the parameters' own order, so one event
            // reads like "LinkSuccess playgames.google.com".
            for (const auto& [k, v] : p) line += (line.empty() ? "" : " ") + v;
            out.push_back(line);
        }
        return out;
    }
    std::vector<Pebblefen::Framework::Core::EventParameters> sent;
    std::vector<std::string> errors;
};

// This device's progress going up to the cloud; fails when told to. Notes whether the automatic
// saves were held at each upload.
class Upload final : public Pebblefen::Data::IProgressUpload {
public:
    // Counts the attempt before it can fail, so a refused upload is included in saves. The hook
    // runs next and sees the state at the moment of upload. As this is a coroutine, the throw ends
    // up in the task and reaches whoever awaits it.
    Async::Task<void> SaveNow() override {
        ++saves;
        if (onSave) onSave();
        if (fails) throw std::runtime_error("offline");
        co_return;
    }
    void SetDisabled(bool value) override { disabled = value; }
    void UpdateMetadata() override { ++updates; }
    int saves = 0;
    int updates = 0;
    bool fails = false;
    // Set while automatic saves are held back. SaveNow ignores it, as the explicit upload has to
    // go through during a switch.
    bool disabled = false;
    std::function<void()> onSave;
};

// The save-conflict popup: what it was asked, and the choices to make.
class ConflictPopup final : public Pebblefen::Data::ISaveConflictPrompt {
public:
    void ShowSaveConflict(MetadataMap remote, MetadataMap local, std::function<void()> chooseLocal,
                          std::function<void()> chooseRemote) override {
        ++shown;
        lastRemote = std::move(remote);
        lastLocal = std::move(local);
        // Kept rather than called, so the test decides when the player chooses. A later popup
        // replaces both, so after a repeat the new pair is the one to call.
        keepLocal = std::move(chooseLocal);
        takeRemote = std::move(chooseRemote);
    }
    int shown = 0;
    MetadataMap lastRemote, lastLocal;
    std::function<void()> keepLocal, takeRemote;
};

// Delivers no links; the tests pass theirs to EmailLinkCommand::HandleLink directly.
class NoLinks final : public Pebblefen::Accounts::IDynamicLinkProvider {
public:
    Pebblefen::Accounts::DeepLinkSubscription OnDeepLink(
        std::function<void(const Pebblefen::Accounts::Uri&)>) override {
        return {};
    }
    const std::optional<Pebblefen::Accounts::Uri>& DeepLinkAbsoluteUrl() const override { return none; }
    void ExternalLinkReceived(const Pebblefen::Accounts::Uri&) override {}
    // A member because DeepLinkAbsoluteUrl returns a reference, which must not point at a
    // temporary.
    std::optional<Pebblefen::Accounts::Uri> none;
};

class SettingsAccountSectionTest : public BackendTest::BackendFixture {
protected:
    // Order counts here: signals are declared before they are subscribed to, the scene is loaded
    // before its components are looked up, the provider is initialised before the section gets it,
    // and the anonymous sign-in comes last, with both components already wired.
    SettingsAccountSectionTest() {
        bus->DeclareSignal<SignalView::ShowViewSignal>();
        // Marked optional, like the e-mail signal below, because the fixture subscribes to
        // neither.
        bus->DeclareSignal<SignalView::HideViewSignal>().OptionalSubscriber();
        bus->DeclareSignal<Pebblefen::Framework::Ui::QuestionPopupView::ShowSignal>();
        bus->DeclareSignal<EmailLinkCommand::SignInLinkReceivedSignal>().OptionalSubscriber();
        shown = bus->Subscribe<SignalView::ShowViewSignal>([this](const SignalView::ShowViewSignal& s) {
            // The payload's type tells which popup was requested. The pointer form of any_cast
            // gives null for another type instead of throwing, so views with other data pass by
            // unnoticed.
            if (const auto* m = std::any_cast<Pebblefen::Ui::MessageData>(&s.Data))
                messages.push_back(m->Title + ": " + m->Message);
            if (const auto* e = std::any_cast<EmailLinkView::EmailLinkData>(&s.Data)) asked.push_back(*e);
        });
        questioned = bus->Subscribe<Pebblefen::Framework::Ui::QuestionPopupView::ShowSignal>(
            [this](const Pebblefen::Framework::Ui::QuestionPopupView::ShowSignal& q) { questions.push_back(q); });
        // A restart loads the boot scene: noted, and an empty one comes.
        runtime.Scenes().SetSceneSource([this](const std::string& name) {
            loads.push_back(name);
            return Engine::ParseYaml("objects: []\n", name + ".yaml");
        });
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Popup
    active: false
    components: [{type: SettingsView}, {type: SettingsAccountSection}]
)",
                                                                      "UserInterface.yaml"),
                                                    "UserInterface", Engine::LoadSceneMode::Additive);
        view = scene.FindObjectOfType<SettingsView>();
        section = scene.Find("Popup")->GetComponent<SettingsAccountSection>();
        provider->Init();
        Settle();
        // The view's rows that follow the account (the rest of the view has its own tests).
        auto texts = std::make_shared<Texts>();
        view->Construct({}, nullptr, {}, settings, session, analytics, nullptr, nullptr, TestSupport::Lend(Auth()),
                        texts, std::make_shared<Pebblefen::Core::NumberFormatter>(texts), nullptr, {}, nullptr, nullptr,
                        preferences, TestSupport::Lend<Engine::IClock>(viewClock), nullptr, nullptr, nullptr, bus,
                        nullptr, {});
        // Shares the authentication, preferences, bus and session with the view or the commands
        // built below, so a sign-in made by one is seen by the others.
        section->Construct(linkProvider, emailLink, provider, TestSupport::Lend(Auth()), settings, accountSettings,
                           texts, analytics, bus, upload, diagnostics,
                           std::make_shared<Pebblefen::Accounts::BackendAuthentication>(TestSupport::Lend(Auth())),
                           restore, session, conflict, analyticsProvider, preferences);
        Await(Auth().SignInAnonymously());
    }
    // Both the view's frames and the backend's, until the flows in flight have ended.
    void Settle() {
        // A fixed number of rounds, with no check for completion: 80 x 0.25 s is 20 s of view
        // time. A flow that needed longer would still be running when the test goes on.
        for (int i = 0; i < 80; ++i) {
            Frame();
            runtime.RunFrame(0.25);
        }
    }
    // Returns the hexadecimal code from the mail it picks, or an empty string when no code is
    // found. Read paths are remembered across calls, so a second request in the same test yields
    // its own code and not the first one.
    std::string MailedCode() {
        // The mail not read before (names sort by time only to the second), else the last one read.
        for (const auto& f : std::filesystem::directory_iterator(backend->EmailLinks().MailDrop()))
            if (readMails.insert(f.path().string()).second) lastMail = f.path().string();
        const std::string newest = lastMail;
        std::ifstream in(newest);
        std::stringstream text;
        text << in.rdbuf();
        std::smatch m;
        // A named copy, because the match object points into the string it searched.
        const std::string body = text.str();
        return std::regex_search(body, m, std::regex("oobCode=([0-9a-f]+)")) ? m[1].str() : std::string();
    }
    // The e-mail flow up to the mail: asks, submits `email`, settles.
    void RequestLink(const std::string& email) {
        // The button's action follows the account's state, which is brought up to date first: with
        // both sign-ins linked it asks whether to remove the e-mail, otherwise it asks for an
        // address, which is the case this helper needs.
        section->RefreshLinkState();
        section->OnEmailButton();
        ASSERT_FALSE(asked.empty());
        asked.back().Submit(email);
        Settle();
    }
    void OpenWithLink(const std::string& code) {
        // HandleLink takes in the code and CompleteEmailLink spends it, so the order is fixed.
        emailLink->HandleLink(*Pebblefen::Accounts::Uri::Parse("brisquel://email-signin?oobCode=" + code));
        section->CompleteEmailLink();
        Settle();
    }

    // Moves the view; the backend fixture has a clock of its own, and link expiry follows that
    // one.
    Engine::ManualClock viewClock;
    Engine::Runtime runtime{viewClock};
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("UserInterface");
    std::set<std::string> readMails;
    std::string lastMail;
    Di::Subscription shown, questioned;
    std::vector<std::string> messages;
    std::vector<std::string> loads;
    bool Restarted() const { return std::find(loads.begin(), loads.end(), "Bootstrap") != loads.end(); }
    std::vector<EmailLinkView::EmailLinkData> asked;
    std::vector<Pebblefen::Framework::Ui::QuestionPopupView::ShowSignal> questions;
    std::shared_ptr<ViewSettings> settings = std::make_shared<ViewSettings>();
    std::shared_ptr<AccountSettings> accountSettings = std::make_shared<AccountSettings>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    // Backed by a file, so a test can open it a second time and check what was really written.
    std::shared_ptr<Engine::Preferences> preferences =
        std::make_shared<Engine::Preferences>(folder.Path() / "preferences.json");
    // Initialisers from here on use members declared above them, such as the provider in
    // linkProvider and the preferences in diagnostics. Moving one up would hand over a pointer not
    // yet constructed.
    std::shared_ptr<Pebblefen::Accounts::GameServiceAuthenticationProvider> provider =
        std::make_shared<Pebblefen::Accounts::GameServiceAuthenticationProvider>(
            TestSupport::Lend(scheduler), TestSupport::Lend(backend->GameService()));
    std::shared_ptr<Pebblefen::Accounts::LinkProviderCommand> linkProvider =
        std::make_shared<Pebblefen::Accounts::LinkProviderCommand>(
            provider, std::make_shared<Pebblefen::Accounts::BackendAuthentication>(TestSupport::Lend(Auth())),
            TestSupport::Lend(Auth()));
    std::shared_ptr<Pebblefen::Core::AuthDiagnostics> diagnostics = std::make_shared<Pebblefen::Core::AuthDiagnostics>(
        preferences, "device", TestSupport::Lend(scheduler), TestSupport::Lend(Auth()));
    std::shared_ptr<Upload> upload = std::make_shared<Upload>();
    std::shared_ptr<ConflictPopup> conflict = std::make_shared<ConflictPopup>();
    std::shared_ptr<AnalyticsTest::RecordingAdapter> analyticsProvider =
        std::make_shared<AnalyticsTest::RecordingAdapter>();
    // This device's side of a conflict: level 7 against the 12 in the other account's cloud save.
    std::shared_ptr<AnalyticsTest::FakeSessionData> session = [] {
        auto s = std::make_shared<AnalyticsTest::FakeSessionData>();
        s->metadata = {{"PlayerLevel", "7"}, {"TasksCompleted", "12"}};
        return s;
    }();
    std::shared_ptr<SaveTest::FakeFileIO> fileIO = std::make_shared<SaveTest::FakeFileIO>();
    // The real command over the backend's storage, so a storage failure set in the backend's
    // configuration reaches the conflict flow.
    std::shared_ptr<Pebblefen::Framework::Data::CloudRestoreCommand> restore =
        std::make_shared<Pebblefen::Framework::Data::CloudRestoreCommand>(
            analyticsProvider, TestSupport::Lend(backend->Storage()), TestSupport::Lend(Auth()), fileIO,
            TestSupport::Lend(scheduler), backend->ProjectId());
    std::shared_ptr<EmailLinkCommand> emailLink = std::make_shared<EmailLinkCommand>(
        std::make_shared<NoLinks>(),
        std::make_shared<Pebblefen::Accounts::ServerFunctions>(TestSupport::Lend(backend->Functions())), bus,
        accountSettings, preferences, TestSupport::Lend(Auth()),
        std::make_shared<Pebblefen::Core::AuthDiagnostics>(preferences, "device", TestSupport::Lend(scheduler),
                                                           TestSupport::Lend(Auth())));
    SettingsView* view = nullptr;
    SettingsAccountSection* section = nullptr;
};

// The inputs in call order: identity switched on, e-mail linked, platform linked, e-mail links
// enabled.
struct ModeCase {
    bool identity, email, platform, emailLinks;
    Mode mode;
};

class EmailButtonModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(EmailButtonModeTest, FollowsTheTable) {
    const auto& c = GetParam();
    EXPECT_EQ(SettingsAccountSection::GetEmailButtonMode(c.identity, c.email, c.platform, c.emailLinks), c.mode);
}

// Identity off hides the button whatever else holds. With an e-mail linked it offers Unlink, but
// just when a platform sign-in remains, even if e-mail links are disabled. Without one it needs
// e-mail links enabled, and gives Link for a platform account and SignIn for a guest.
INSTANTIATE_TEST_SUITE_P(Cases, EmailButtonModeTest,
                         ::testing::Values(ModeCase{false, true, true, true, Mode::Hidden},
                                           ModeCase{false, false, false, true, Mode::Hidden},
                                           ModeCase{true, true, true, false, Mode::Unlink},
                                           ModeCase{true, true, false, true, Mode::Hidden},
                                           ModeCase{true, false, true, false, Mode::Hidden},
                                           ModeCase{true, false, false, false, Mode::Hidden},
                                           ModeCase{true, false, true, true, Mode::Link},
                                           ModeCase{true, false, false, true, Mode::SignIn}));

TEST_F(SettingsAccountSectionTest, AnAnonymousAccountIsOfferedBothSignInsAsAGuest) {
    section->RefreshLinkState();
    // The game service here is Play Games, so the Google row is offered and the Apple row is not.
    EXPECT_TRUE(view->IsGoogleLinkAvailable.Value());
    EXPECT_FALSE(view->IsAppleLinkAvailable.Value());
    EXPECT_EQ(view->EmailButton.Value(), Mode::SignIn);
    EXPECT_TRUE(view->IsLinkAvailable.Value());
    EXPECT_FALSE(view->IsLinked.Value());
    EXPECT_EQ(view->LinkProvider.Value(), "a guest account");

    settings->identity = false;
    section->RefreshLinkState();
    EXPECT_FALSE(view->IsLinkAvailable.Value()) << "identity off: nothing offered";
    EXPECT_EQ(view->EmailButton.Value(), Mode::Hidden);
}

TEST_F(SettingsAccountSectionTest, APlatformLinkCompletesAndTheStateFollows) {
    section->LinkAccount();
    Settle();
    EXPECT_EQ(messages.front(), "Please Wait: Authenticating...");
    EXPECT_EQ(messages.back(), "Link Completed: Your account was successfully linked.");
    EXPECT_EQ(analytics->Types(), (std::vector<std::string>{"SignIn", "LinkSuccess playgames.google.com"}));
    EXPECT_TRUE(view->IsLinked.Value());
    EXPECT_FALSE(view->IsGoogleLinkAvailable.Value());
    EXPECT_EQ(view->EmailButton.Value(), Mode::Link);
    EXPECT_EQ(view->LinkProvider.Value(), "Play Games");
}

TEST_F(SettingsAccountSectionTest, ACancelledOrFailedPlatformSignInKeepsTheAccount) {
    // 2 is a cancel and 1 another failure; both end in the same message and leave the account
    // unlinked. The messages are cleared per round so that back() cannot be left over from the one
    // before.
    for (int status : {2, 1}) {
        Config().playGames.signInStatus = status;
        messages.clear();
        section->LinkAccount();
        Settle();
        EXPECT_EQ(messages.back(), "Error: Login failed!") << status;
        EXPECT_EQ(analytics->sent.back().front().second, "SignInFailed");
        EXPECT_FALSE(linkProvider->IsLinked());
    }
}

// ---- A sign-in that belongs to another account ----

class LinkConflictTest : public SettingsAccountSectionTest {
protected:
    // Builds the conflict: the Play Games identity already belongs to other, while this device is
    // signed in anonymously as mine. LocalUserId is set to mine, the user whose files are on the
    // device, and the tests watch when that value changes.
    LinkConflictTest() {
        // The Play Games account another device plays.
        other = OtherAccountWith(PlayGames(Config().playGames.playerId));
        Await(Auth().SignInAnonymously());
        mine = Auth().CurrentUser()->UserId;
        preferences->SetString("LocalUserId", mine);
    }
    // Signs in as the other account to store under its path, then returns to the anonymous one
    // with a custom token, since an anonymous account has no credential to sign in with again.
    void GiveOtherACloudSave() {
        const std::string me = Auth().CurrentUser()->UserId;
        ASSERT_EQ(Await(Auth().SignInWithCredential(PlayGames(Config().playGames.playerId))).UserId, other);
        Pebblefen::Framework::Data::StorageReference root{TestSupport::Lend(backend->Storage()), scheduler,
                                                          backend->ProjectId()};
        // The three bytes are no real archive. The flow under test reads the metadata beside them,
        // and the restart loads an empty scene, so nothing unpacks them.
        Await(backend->Storage().PutBytes(
            root.Url(Pebblefen::Framework::Data::CloudSaves::PathFor(other, "latest.zip")), {1, 2, 3},
            {{"PlayerLevel", "12"}, {"TasksCompleted", "40"}, {"InstallId", "other-device"}}));
        Auth().SignOut();
        // Back on this device's anonymous account (its session was kept on the device).
        ASSERT_EQ(Await(Auth().SignInWithCustomToken(backend->Server().CreateCustomToken(me))).UserId, me);
    }
    // Read from the preferences, so the mark of an unfinished switch can outlast a restart of the
    // app.
    bool SwitchOpen() const { return Pebblefen::Data::CloudSaveSync::IsAccountSwitchOpen(*preferences); }
    std::string Current() { return Auth().CurrentUser() ? Auth().CurrentUser()->UserId : std::string(); }
    std::string mine, other;
};

TEST_F(LinkConflictTest, TheDeviceSwitchesToTheOtherAccountAndAsksWhoseProgressStays) {
    GiveOtherACloudSave();
    // LinkAccount finds that the Play Games sign-in belongs to other, holds the automatic saves,
    // signs in there, reads that account's metadata and opens the popup. LocalUserId stays mine
    // throughout, for nothing has been chosen yet.
    section->LinkAccount();
    Settle();
    ASSERT_EQ(conflict->shown, 1);
    EXPECT_EQ(Current(), other) << "signed in as the account the sign-in belongs to";
    EXPECT_EQ(conflict->lastRemote.at("PlayerLevel"), "12");
    EXPECT_EQ(conflict->lastLocal, session->metadata) << "this device's side, taken before the switch";
    EXPECT_EQ(upload->updates, 1) << "and brought up to date first";
    EXPECT_TRUE(upload->disabled) << "no automatic cloud save while the player chooses";
    EXPECT_TRUE(SwitchOpen());
    EXPECT_EQ(preferences->GetString("LocalUserId"), mine);
}

TEST_F(LinkConflictTest, KeepingThisDevicesProgressUploadsItBeforeTheDeviceTakesTheAccount) {
    section->LinkAccount();
    Settle();
    ASSERT_EQ(conflict->shown, 1) << ::testing::PrintToString(messages) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(conflict->lastRemote.empty()) << "the other account has no cloud save: an empty side";
    std::string localAtUpload;
    // Samples LocalUserId inside the upload, the one point where the order of the two steps shows.
    upload->onSave = [&] { localAtUpload = preferences->GetString("LocalUserId"); };
    conflict->keepLocal();
    Settle();
    EXPECT_EQ(upload->saves, 1);
    EXPECT_EQ(localAtUpload, mine) << "the device's user changes only once the upload is done";
    EXPECT_EQ(preferences->GetString("LocalUserId"), other);
    // A second Preferences object reads the file, not the memory of the first, so the value must
    // already be on disk.
    EXPECT_EQ(Engine::Preferences(folder.Path() / "preferences.json").GetString("LocalUserId"), other)
        << "saved at once";
    EXPECT_FALSE(SwitchOpen());
    EXPECT_FALSE(upload->disabled);
    EXPECT_EQ(view->UserId.Value(), other);
    EXPECT_TRUE(view->IsLinked.Value());
    EXPECT_EQ(analytics->Types().back(), "ChooseLocal");
    EXPECT_FALSE(Restarted());
}

TEST_F(LinkConflictTest, AFailedUploadAsksAgainAndLosesNothing) {
    section->LinkAccount();
    Settle();
    upload->fails = true;
    conflict->keepLocal();
    Settle();
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions.back().YesButtonText, "Retry");
    // Signed in as other while LocalUserId is mine: the open mark tells the next start that the
    // choice is still pending. Holding the automatic saves keeps this device's progress from
    // replacing the other account's cloud save unasked.
    EXPECT_EQ(preferences->GetString("LocalUserId"), mine) << "the next start must not take this device's files away";
    EXPECT_TRUE(SwitchOpen());
    EXPECT_TRUE(upload->disabled);
    // Declining the retry opens the conflict popup a second time, so keepLocal below is the new
    // callback.
    questions.back().NoCallback();  // back to the choice
    EXPECT_EQ(conflict->shown, 2);
    upload->fails = false;
    conflict->keepLocal();
    Settle();
    EXPECT_EQ(preferences->GetString("LocalUserId"), other);
    EXPECT_FALSE(SwitchOpen());
    EXPECT_FALSE(upload->disabled);
}

TEST_F(LinkConflictTest, TakingTheCloudProgressRestarts) {
    GiveOtherACloudSave();
    section->LinkAccount();
    Settle();
    // LocalUserId stays mine although the user is other; with the mark closed, that mismatch is
    // what lets the boot replace the local files.
    conflict->takeRemote();
    Settle();
    EXPECT_TRUE(Restarted());
    EXPECT_EQ(messages.back(), "Loading: Loading ...");
    EXPECT_EQ(analytics->Types().back(), "ChooseRemote");
    EXPECT_FALSE(SwitchOpen()) << "the boot replaces this device's progress, as chosen";
    EXPECT_EQ(preferences->GetString("LocalUserId"), mine);
    EXPECT_EQ(upload->saves, 0);
}

TEST_F(LinkConflictTest, ARefusedSignInKeepsTheAccountAndResumesTheCloudSaves) {
    // Fails the sign-in to the other account, so the switch has not happened: the hold on the
    // saves and the mark are both undone.
    Config().operations[Backend::Operations::SignInWithCredential].failure = "refused";
    section->LinkAccount();
    Settle();
    EXPECT_EQ(conflict->shown, 0);
    EXPECT_EQ(messages.back(), "Error: Authentication failed!");
    EXPECT_EQ(Current(), mine);
    EXPECT_FALSE(upload->disabled);
    EXPECT_FALSE(SwitchOpen());
}

TEST_F(LinkConflictTest, AFailureAfterTheSwitchKeepsTheCloudSavesHeldAndOffersARetry) {
    // Lets the sign-in succeed and fails the read of the other account's metadata, which comes
    // after it. The user has already changed by then, so hold and mark stay and the player is
    // offered a retry.
    Config().operations[Backend::Operations::GetMetadata].failure = "storage down";
    section->LinkAccount();
    Settle();
    EXPECT_EQ(conflict->shown, 0);
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions.back().Message, "Error\n\nAuthentication failed! Please try again.");
    EXPECT_EQ(questions.back().YesButtonText, "Retry");
    EXPECT_EQ(Current(), other);
    EXPECT_TRUE(upload->disabled) << "the device is on another account than its files";
    EXPECT_TRUE(SwitchOpen()) << "the next start keeps this device's progress and asks";
    const auto last = analytics->Types().back();
    // rfind with position 0 looks at the start only, so this is a prefix test; the backend's
    // reason may follow with more text.
    EXPECT_EQ(last.rfind("SignInFailed ConflictFlow: ", 0), 0u) << last;
    EXPECT_NE(last.find("storage down"), std::string::npos) << last;

    Config().operations.clear();
    questions.back().YesCallback();
    Settle();
    EXPECT_EQ(conflict->shown, 1) << "the retry reads the other side and asks";
}

TEST(LinkConflictLog, ListsBothSidesKeyByKey) {
    // Local comes first. Each side lists its own keys under its heading, and CoinBalance, absent
    // locally, gets no empty line there.
    EXPECT_EQ(
        SettingsAccountSection::MetadataText({{"PlayerLevel", "7"}}, {{"CoinBalance", "5"}, {"PlayerLevel", "9"}}),
        "Local Metadata\nPlayerLevel = 7\nRemote Metadata\nCoinBalance = 5\nPlayerLevel = 9\n");
}

TEST_F(SettingsAccountSectionTest, AnEmailLinkIsRequestedMailedAndCompletedOnce) {
    RequestLink("ana@example.com");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Title, "Sign in with Email");
    EXPECT_NE(asked[0].Message->find("restore progress from another device"), std::string::npos);
    EXPECT_EQ(messages.back(),
              "Check Your Email: We sent a sign-in link to ana@example.com. Open it on this device "
              "to finish linking your account.");
    const std::string code = MailedCode();
    OpenWithLink(code);
    EXPECT_EQ(messages.back(), "Link Completed: Your account was successfully linked.");
    EXPECT_TRUE(linkProvider->IsEmailLinked());
    EXPECT_EQ(view->EmailButton.Value(), Mode::Hidden) << "the only sign-in cannot be removed";
    EXPECT_EQ(view->LinkProvider.Value(), "Email");

    messages.clear();
    emailLink->HandleLink(*Pebblefen::Accounts::Uri::Parse("brisquel://email-signin?oobCode=" + code));
    section->CompleteEmailLink();
    EXPECT_TRUE(messages.empty()) << "a used link is ignored";
}

TEST_F(SettingsAccountSectionTest, AnEmailOfAnotherAccountSignsInThereAndAsksWhoseProgressStays) {
    // The first round gives the address an owner; the second is a new anonymous player, as on
    // another device. MailedCode returns the second mail's code, since the first was already read.
    RequestLink("ana@example.com");
    OpenWithLink(MailedCode());
    const std::string owner = Auth().CurrentUser()->UserId;
    Auth().SignOut();
    Await(Auth().SignInAnonymously());
    const std::string mine = Auth().CurrentUser()->UserId;
    preferences->SetString("LocalUserId", mine);

    RequestLink("ana@example.com");
    OpenWithLink(MailedCode());
    ASSERT_EQ(conflict->shown, 1);
    EXPECT_EQ(Auth().CurrentUser()->UserId, owner) << "signed in with the address's account";
    conflict->keepLocal();
    Settle();
    EXPECT_EQ(preferences->GetString("LocalUserId"), owner);
    EXPECT_EQ(upload->saves, 1);
}

TEST_F(SettingsAccountSectionTest, ALinkWithoutARememberedAddressAsksForItWithContinue) {
    RequestLink("ana@example.com");
    const std::string code = MailedCode();
    // Clearing the stored address stands for a link opened where it was not requested. The code
    // remains valid, but the sign-in needs the address too, so it is asked for before going on.
    emailLink->SetPendingEmail("");  // requested on another install
    asked.clear();
    OpenWithLink(code);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].SubmitText, "Continue");
    EXPECT_EQ(asked[0].Message, "Enter the email address the sign-in link was sent to.");
    asked[0].Submit("ana@example.com");
    Settle();
    EXPECT_TRUE(linkProvider->IsEmailLinked());
}

TEST_F(SettingsAccountSectionTest, AnExpiredLinkSaysSoAndIsReportedAsAnEmailLinkFailure) {
    RequestLink("ana@example.com");
    // The backend's clock, one second past an hour after the request.
    clock.Advance(3601);
    OpenWithLink(MailedCode());
    EXPECT_EQ(messages.back(), "Error: This sign-in link is invalid or has expired. Please request a new one.");
    EXPECT_EQ(analytics->Types().back().rfind("SignInFailed EmailLinkFailed: FailedPrecondition", 0), 0u);
    EXPECT_FALSE(linkProvider->IsEmailLinked());
}

TEST_F(SettingsAccountSectionTest, UnlinkingTheEmailAsksAndKeepsThePlatformSignIn) {
    section->LinkAccount();
    Settle();
    RequestLink("ana@example.com");
    // A platform account is invited to add an e-mail; a guest gets "Sign in with Email" instead.
    EXPECT_EQ(asked.back().Title, "Link Email");
    OpenWithLink(MailedCode());
    ASSERT_EQ(view->EmailButton.Value(), Mode::Unlink);
    EXPECT_EQ(view->LinkProvider.Value(), "Play Games and Email");

    section->OnEmailButton();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].Message, "Remove your email from this account? You'll still be signed in with Play Games.");
    // The same question is answered twice, first with Cancel and then with the removal; the
    // captured callbacks can be run one after the other.
    questions[0].NoCallback();
    EXPECT_TRUE(linkProvider->IsEmailLinked()) << "Cancel changes nothing";
    questions[0].YesCallback();
    Settle();
    EXPECT_EQ(messages.back(), "Email Unlinked: Your email was removed from this account.");
    EXPECT_FALSE(linkProvider->IsEmailLinked());
    EXPECT_TRUE(linkProvider->IsPlatformLinked());
    EXPECT_EQ(view->EmailButton.Value(), Mode::Link);
}

TEST_F(SettingsAccountSectionTest, SigningOutSavesFirstAndStaysSignedInWhenTheSaveFails) {
    section->LinkAccount();
    Settle();
    // With the save failing, the flow must stop before the sign-out: the local game is about to be
    // discarded, and its latest progress would not be in the cloud.
    upload->fails = true;
    section->SignOut();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].Message.rfind("Sign-out will start a new game.", 0), 0u);
    questions[0].NoCallback();
    EXPECT_EQ(upload->saves, 0) << "Cancel does nothing";
    questions[0].YesCallback();
    Settle();
    EXPECT_EQ(upload->saves, 1);
    EXPECT_TRUE(Auth().CurrentUser()) << "still signed in";
    EXPECT_EQ(messages.back().rfind("Error: ", 0), 0u);
    EXPECT_FALSE(Restarted());

    upload->fails = false;
    // Running the same answer again repeats the whole sequence: save, sign out, load the boot
    // scene.
    questions[0].YesCallback();
    Settle();
    EXPECT_FALSE(Auth().CurrentUser());
    EXPECT_TRUE(Restarted()) << "the boot scene loads: a new game";
}

TEST_F(SettingsAccountSectionTest, AnEmailOnlyAccountIsDeletedThroughTheBackendWithItsData) {
    RequestLink("ana@example.com");
    OpenWithLink(MailedCode());
    // Taken beforehand, because no user is signed in after the deletion.
    const std::string uid = Auth().CurrentUser()->UserId;
    // Without a platform sign-in there is none to repeat first, so the confirmation leads straight
    // to the backend.
    section->StartUnlink();
    ASSERT_EQ(questions.size(), 1u);
    questions[0].YesCallback();
    Settle();
    EXPECT_EQ(backend->Server().Accounts().Find(uid), nullptr);
    EXPECT_FALSE(Auth().CurrentUser());
    EXPECT_EQ(analytics->Types().back(), "Delete");
    EXPECT_TRUE(Restarted());
}

TEST_F(SettingsAccountSectionTest, APlatformAccountSignsInAgainBeforeItIsDeleted) {
    section->LinkAccount();
    Settle();
    const std::string uid = Auth().CurrentUser()->UserId;
    Config().playGames.signInStatus = 2;  // the player cancels the sign-in
    section->StartUnlink();
    questions.back().YesCallback();
    Settle();
    EXPECT_NE(backend->Server().Accounts().Find(uid), nullptr) << "not proven: kept";
    EXPECT_EQ(messages.back(), "Error: Login failed!");

    // 0 lets the sign-in succeed; the flow starts again from StartUnlink, with a question of its
    // own.
    Config().playGames.signInStatus = 0;
    section->StartUnlink();
    questions.back().YesCallback();
    Settle();
    EXPECT_EQ(backend->Server().Accounts().Find(uid), nullptr);
    EXPECT_EQ(messages.back(), "Deleting: Deleting ...");
    EXPECT_TRUE(Restarted());
}

}  // namespace
