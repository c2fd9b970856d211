// The e-mail sign-in on the player's side: which links it takes, how the backend's replies
// become results, and the whole flow against the local backend's own functions and mail drop.
#include <gtest/gtest.h>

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
#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/EmailLinkService.h"
#include "platform/backend/GameServicePlatform.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Preferences.h"
#include "support/Lend.h"

using namespace Pebblefen;
using Accounts::EmailLinkCommand;
using Accounts::Uri;
using Backend::FunctionsErrorCode;
using nlohmann::json;
using CompleteStatus = EmailLinkCommand::CompleteStatus;

namespace {

// The field is read on each call, so a test can switch linking off after the command has been
// made.
class AccountSettings final : public Accounts::IAccountSettings {
public:
    bool IsEmailLinkEnabled() override { return emailLinks; }
    bool emailLinks = true;
};

// Links fed by the test.
class Links final : public Accounts::IDynamicLinkProvider {
public:
    // There is one slot for a handler: a later subscription replaces the earlier one, and ending
    // either of them empties the slot.
    Accounts::DeepLinkSubscription OnDeepLink(std::function<void(const Uri&)> handler) override {
        handler_ = std::move(handler);
        return Accounts::DeepLinkSubscription([this] { handler_ = nullptr; });
    }
    const std::optional<Uri>& DeepLinkAbsoluteUrl() const override { return cold; }
    void ExternalLinkReceived(const Uri& uri) override { Send(uri.Text); }
    void Send(const std::string& text) {
        // Without a handler the text is dropped unparsed. With one it must be a well-formed link,
        // since the parsed result is used without a check.
        if (handler_) handler_(*Uri::Parse(text));
    }
    // Set this before making the command, which looks for a cold-start link while it initializes.
    std::optional<Uri> cold;

private:
    std::function<void(const Uri&)> handler_;
};

// Commands come from WithBackend, which runs the local backend's functions, or from Scripted,
// which answers from a lambda. Both kinds share the fixture's links, bus and preferences, so a
// code that one command marks as handled is also handled for the next one made in the same test.
class EmailLinkCommandTest : public BackendTest::BackendFixture {
protected:
    EmailLinkCommandTest() {
        // The signal is declared before anything subscribes to it or fires it. The opened counter
        // stands in for the settings popup that the signal asks for.
        bus->DeclareSignal<EmailLinkCommand::SignInLinkReceivedSignal>();
        received = bus->Subscribe<EmailLinkCommand::SignInLinkReceivedSignal>(
            [this](const EmailLinkCommand::SignInLinkReceivedSignal&) { ++opened; });
    }
    std::shared_ptr<EmailLinkCommand> Make(std::shared_ptr<Backend::IFunctions> functions) {
        auto command =
            std::make_shared<EmailLinkCommand>(links, std::make_shared<Accounts::ServerFunctions>(std::move(functions)),
                                               bus, settings, preferences, TestSupport::Lend(Auth()), diagnostics);
        // Initialize belongs to making the command: the tests send links straight afterwards, and
        // a cold-start link has to be taken by the time this returns.
        command->Initialize();
        return command;
    }
    std::shared_ptr<EmailLinkCommand> WithBackend() { return Make(TestSupport::Lend(backend->Functions())); }
    // The scripted functions are one shared object, so a second call also changes the answer that
    // commands made earlier would get.
    std::shared_ptr<EmailLinkCommand> Scripted(std::function<json(const std::string&, const json&)> answer) {
        scripted->answer = std::move(answer);
        return Make(scripted);
    }
    // The link of the newest mail in the mail drop.
    std::string MailedLink() {
        // The mail not read before (names sort by time only to the second), else the last one read.
        for (const auto& f : std::filesystem::directory_iterator(backend->EmailLinks().MailDrop()))
            if (readMails.insert(f.path().string()).second) lastMail = f.path().string();
        // At most one mail should be unread when this runs, because a directory is listed in no
        // particular order. With no new mail the path stays as it was, so a second call returns
        // the same link again, which is how a test opens a used link twice.
        const std::string newest = lastMail;
        std::ifstream in(newest);
        std::stringstream text;
        text << in.rdbuf();
        std::smatch m;
        const std::string body = text.str();
        // Takes the first link up to the next white space, or gives an empty string if the mail
        // has none.
        return std::regex_search(body, m, std::regex("brisquel://\\S+")) ? m.str() : std::string();
    }

    std::shared_ptr<Links> links = std::make_shared<Links>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("UserInterface");
    std::set<std::string> readMails;
    std::string lastMail;
    std::shared_ptr<AccountSettings> settings = std::make_shared<AccountSettings>();
    // The code last handled is kept here under HandledCodeKey, where tests both plant it and look
    // for it.
    std::shared_ptr<Engine::Preferences> preferences =
        std::make_shared<Engine::Preferences>(folder.Path() / "preferences.json");
    // Built from preferences, so it must stay declared after it: members are initialized in the
    // order of their declaration.
    std::shared_ptr<Core::AuthDiagnostics> diagnostics = std::make_shared<Core::AuthDiagnostics>(
        preferences, "device", TestSupport::Lend(scheduler), TestSupport::Lend(Auth()));
    std::shared_ptr<AccountsTest::ScriptedFunctions> scripted = std::make_shared<AccountsTest::ScriptedFunctions>();
    Di::Subscription received;
    int opened = 0;
};

TEST_F(EmailLinkCommandTest, ASignInLinkKeepsItsCodeAndAsksForTheSettingsPopup) {
    auto command = WithBackend();
    // The code is percent-encoded in the link and kept decoded: abc%20d becomes "abc d".
    links->Send("brisquel://email-signin?oobCode=abc%20d");
    EXPECT_TRUE(command->HasPendingCode());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(command->TakePendingCode(), "abc d");
    EXPECT_FALSE(command->HasPendingCode()) << "taking clears it";
    EXPECT_EQ(command->TakePendingCode(), "");
}

TEST_F(EmailLinkCommandTest, OtherLinksAndSwitchedOffLinkingChangeNothing) {
    auto command = WithBackend();
    // Planted as if a code had been completed earlier, for the last link of the list.
    preferences->SetString(EmailLinkCommand::HandledCodeKey, "used");
    // Each link misses a single condition: the scheme, the host, the parameter's name, a value
    // that is not empty, and a code not handled before.
    for (const char* link :
         {"https://email-signin?oobCode=a", "brisquel://survey?oobCode=a", "brisquel://email-signin?token=a",
          "brisquel://email-signin?oobCode=", "brisquel://email-signin?oobCode=used"})
        links->Send(link);
    EXPECT_FALSE(command->HasPendingCode());
    // Switched off after the command was made, so the setting has to be read when a link arrives.
    // The code below is fresh and would otherwise be taken.
    settings->emailLinks = false;
    links->Send("brisquel://email-signin?oobCode=fresh");
    EXPECT_FALSE(command->HasPendingCode());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "[EmailLink] Ignoring sign-in link, email linking is disabled"));
    EXPECT_EQ(opened, 0);
}

TEST_F(EmailLinkCommandTest, AColdStartLinkIsTakenWhenTheCommandStarts) {
    links->cold = Uri::Parse("brisquel://email-signin?oobCode=cold");
    auto command = WithBackend();
    EXPECT_EQ(command->TakePendingCode(), "cold");
    // The signal fires while the command is being made; the fixture subscribed in its constructor,
    // so it is counted.
    EXPECT_EQ(opened, 1);
}

// One reply from completeEmailLink and what the command must make of it. A reply is a function
// rather than a value so that a row can also throw.
struct ReplyCase {
    const char* name;
    std::function<json()> reply;  // throws for an error
    CompleteStatus status;
    // True when the link itself is of no more use. In the table that goes with InvalidArgument and
    // FailedPrecondition; Unavailable and PermissionDenied leave the link usable.
    bool invalidLink;
    // Whether the code is remembered, so that its link is ignored from then on. That holds for
    // completed links and invalid ones, but not for failures that may be tried again.
    bool handled;
    const char* reason;  // a prefix
};

class CompleteRepliesTest : public EmailLinkCommandTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(CompleteRepliesTest, BecomeResults) {
    const auto& c = GetParam();
    auto command = Scripted([&](const std::string&, const json&) { return c.reply(); });
    // Set first, so that there is an address to forget or to keep.
    command->SetPendingEmail("ana@example.com");
    const auto result = Await(command->Complete("ana@example.com", "code-1"));
    EXPECT_EQ(result.Status, c.status);
    EXPECT_EQ(result.InvalidLink, c.invalidLink);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. An empty expected reason therefore accepts whatever reason comes back.
    EXPECT_EQ(result.Reason.rfind(c.reason, 0), 0u) << result.Reason;
    // Compared with the flag in both directions: a code remembered when it should not be fails as
    // well.
    EXPECT_EQ(preferences->GetString(EmailLinkCommand::HandledCodeKey) == "code-1", c.handled);
    // Being handled is not the same as being completed: an invalid link is remembered, yet the
    // address stays.
    const bool completed = c.status != CompleteStatus::Failure;
    EXPECT_EQ(command->PendingEmail().empty(), completed) << "a completed link forgets the address";
    ASSERT_EQ(scripted->calls.size(), 1u);
    EXPECT_EQ(scripted->calls[0].name, "completeEmailLink");
}

// Declared to return json although it never returns, so that a lambda can write "return
// Throw(...)" and still have the type a reply needs.
json Throw(FunctionsErrorCode code) { throw Backend::FunctionsException(code, "refused"); }

// Two rows need a closer look. An alreadyLinked reply without its customToken gives the player
// nothing to sign in with, so it counts as a failure that names the status. A null reply has no
// status at all, so its reason stops right after "Unexpected status ".
INSTANTIATE_TEST_SUITE_P(
    Cases, CompleteRepliesTest,
    ::testing::Values(
        ReplyCase{"Linked", [] { return json(R"({"status":"linked"})"); }, CompleteStatus::Linked, false, true, ""},
        ReplyCase{"AlreadyLinked", [] { return json(R"({"status":"alreadyLinked","customToken":"t"})"); },
                  CompleteStatus::AlreadyLinked, false, true, ""},
        ReplyCase{"AlreadyLinkedWithoutToken", [] { return json(R"({"status":"alreadyLinked"})"); },
                  CompleteStatus::Failure, false, false, "Unexpected status alreadyLinked"},
        ReplyCase{"NoReply", [] { return json(); }, CompleteStatus::Failure, false, false, "Unexpected status "},
        ReplyCase{"InvalidArgument", [] { return Throw(FunctionsErrorCode::InvalidArgument); }, CompleteStatus::Failure,
                  true, true, "InvalidArgument: refused"},
        ReplyCase{"FailedPrecondition", [] { return Throw(FunctionsErrorCode::FailedPrecondition); },
                  CompleteStatus::Failure, true, true, "FailedPrecondition: refused"},
        ReplyCase{"Unavailable", [] { return Throw(FunctionsErrorCode::Unavailable); }, CompleteStatus::Failure, false,
                  false, "Unavailable: refused"},
        ReplyCase{"PermissionDenied", [] { return Throw(FunctionsErrorCode::PermissionDenied); },
                  CompleteStatus::Failure, false, false, "PermissionDenied: refused"}),
    [](const ::testing::TestParamInfo<ReplyCase>& param) { return std::string(param.param.name); });

TEST_F(EmailLinkCommandTest, ASentLinkCompletesOnceAndLinksTheAddress) {
    Await(Auth().SignInAnonymously());
    auto command = WithBackend();
    const auto sent = Await(command->SendLink("Ana@Example.com"));
    ASSERT_TRUE(sent.Ok) << sent.Error;
    // The address is kept as it was typed, capital letter included.
    EXPECT_EQ(command->PendingEmail(), "Ana@Example.com");

    links->Send(MailedLink());
    ASSERT_TRUE(command->HasPendingCode());
    const std::string code = command->TakePendingCode();
    const auto done = Await(command->Complete(command->PendingEmail(), code));
    EXPECT_EQ(done.Status, CompleteStatus::Linked) << done.Reason;
    // The address was linked by the backend's function, not through this client's user object, so
    // the user is reloaded before its providers are read.
    Await(Auth().Reload());
    // An e-mail sign-in is listed under the provider id "password".
    EXPECT_TRUE(Auth().CurrentUser()->HasProvider("password"));

    // No mail was sent since, so this is the same link again, now with a handled code.
    links->Send(MailedLink());
    EXPECT_FALSE(command->HasPendingCode()) << "a completed code's link is ignored";
    // Calling Complete directly goes round the check on incoming links, so here the backend itself
    // has to refuse the used code.
    const auto again = Await(command->Complete("ana@example.com", code));
    EXPECT_EQ(again.Status, CompleteStatus::Failure);
    EXPECT_TRUE(again.InvalidLink) << again.Reason;
    for (const auto& line : log.Messages()) EXPECT_EQ(line.find(code), std::string::npos) << line;
}

TEST_F(EmailLinkCommandTest, ACodeWorksOnlyForItsAddressAndBeforeItExpires) {
    Await(Auth().SignInAnonymously());
    auto command = WithBackend();
    ASSERT_TRUE(Await(command->SendLink("ana@example.com")).Ok);
    // The code is read straight from the mail, without opening the link, so the command has no
    // pending code in this test.
    const std::string code = *EmailLinkCommand::GetQueryParameter(*Uri::Parse(MailedLink()), "oobCode");
    const auto other = Await(command->Complete("bob@example.com", code));
    EXPECT_EQ(other.Status, CompleteStatus::Failure);
    EXPECT_FALSE(other.InvalidLink) << "the right address may still use it";

    // The next attempt uses the right address, so the address cannot be the cause of the refusal.
    clock.Advance(3601);
    const auto late = Await(command->Complete("ana@example.com", code));
    EXPECT_EQ(late.Status, CompleteStatus::Failure);
    EXPECT_TRUE(late.InvalidLink);
    EXPECT_EQ(late.Reason.rfind("FailedPrecondition", 0), 0u) << late.Reason;
}

TEST_F(EmailLinkCommandTest, AnAddressOfAnotherAccountSignsInThereWithAOneTimeToken) {
    // Another device's account has the address.
    Await(Auth().SignInAnonymously());
    auto command = WithBackend();
    ASSERT_TRUE(Await(command->SendLink("ana@example.com")).Ok);
    ASSERT_EQ(Await(command->Complete("ana@example.com",
                                      *EmailLinkCommand::GetQueryParameter(*Uri::Parse(MailedLink()), "oobCode")))
                  .Status,
              CompleteStatus::Linked);
    const std::string owner = Auth().CurrentUser()->UserId;
    // Signing out first makes the next anonymous sign-in a new account, different from the owner
    // of the address.
    Auth().SignOut();

    Await(Auth().SignInAnonymously());
    const std::string anonymous = Auth().CurrentUser()->UserId;
    ASSERT_TRUE(Await(command->SendLink("ana@example.com")).Ok);
    const auto result = Await(command->Complete(
        "ana@example.com", *EmailLinkCommand::GetQueryParameter(*Uri::Parse(MailedLink()), "oobCode")));
    ASSERT_EQ(result.Status, CompleteStatus::AlreadyLinked) << result.Reason;
    // Changing accounts takes two steps: Complete only hands over a token, and the player stays on
    // the anonymous account until SignInWithCustomToken is called with it.
    EXPECT_EQ(Auth().CurrentUser()->UserId, anonymous) << "completing does not switch by itself";
    EXPECT_TRUE(Await(command->SignInWithCustomToken(result.CustomToken)));
    EXPECT_EQ(Auth().CurrentUser()->UserId, owner);
    EXPECT_FALSE(Await(command->SignInWithCustomToken(result.CustomToken))) << "single use";
    // The token would sign its bearer in to the owner's account, so it is kept out of the log just
    // as the codes are.
    for (const auto& line : log.Messages()) EXPECT_EQ(line.find(result.CustomToken), std::string::npos) << line;
}

TEST_F(EmailLinkCommandTest, ASendFailureComesBackAsItsCodeAndMessage) {
    Await(Auth().SignInAnonymously());
    auto command = WithBackend();
    const auto sent = Await(command->SendLink("not an address"));
    EXPECT_FALSE(sent.Ok);
    // The same form as a failed completion's reason: the code's name, a colon, and the backend's
    // message.
    EXPECT_EQ(sent.Error, "InvalidArgument: The email address is badly formatted.");
    // The address is remembered only once the mail was sent, so a refused one leaves nothing
    // pending.
    EXPECT_EQ(command->PendingEmail(), "");
}

TEST_F(EmailLinkCommandTest, DeletingTheAccountSignsOutOnlyWhenTheBackendDeletedIt) {
    Await(Auth().SignInAnonymously());
    auto failing =
        Scripted([](const std::string&, const json&) -> json { return Throw(FunctionsErrorCode::Internal); });
    const auto refused = Await(failing->DeleteAccount());
    EXPECT_FALSE(refused.Ok);
    EXPECT_EQ(refused.Error, "Internal: refused");
    EXPECT_TRUE(Auth().CurrentUser()) << "the player stays signed in";
    EXPECT_EQ(scripted->calls.at(0).name, "deleteMyAccount");

    // This replaces the failing answer on the shared functions. An empty reply is enough for
    // success: what counts is that the call did not throw.
    auto deleting = Scripted([](const std::string&, const json&) { return json(); });
    EXPECT_TRUE(Await(deleting->DeleteAccount()).Ok);
    EXPECT_FALSE(Auth().CurrentUser());
}

}  // namespace
