// The sign-in diagnostics: reports held until analytics is attached, the fields every report
// carries, the late refresh report, unexpected sign-outs, and how failures are described.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AuthDiagnostics.h"
#include "framework/core/CoreServicesTestSupport.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/IAuthentication.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ServiceTestSupport.h"

using Pebblefen::Core::AuthDiagnostics;
using Pebblefen::Framework::Core::EventParameters;

namespace {

// The signed-in account as the test sets it; the sign-in operations are not used here.
class TestAuthentication : public Backend::IAuthentication {
public:
    std::optional<Backend::User> CurrentUser() const override { return user; }
    // These are plain functions, not coroutines, so the exception leaves the call itself instead
    // of being stored in the returned task.
    Async::Task<Backend::User> SignInAnonymously() override { throw std::logic_error("not used"); }
    Async::Task<Backend::User> SignInWithCredential(Backend::Credential) override {
        throw std::logic_error("not used");
    }
    Async::Task<Backend::User> SignInWithCustomToken(std::string) override { throw std::logic_error("not used"); }
    Async::Task<Backend::User> LinkWithCredential(Backend::Credential) override { throw std::logic_error("not used"); }
    Async::Task<Backend::User> Unlink(std::string) override { throw std::logic_error("not used"); }
    Async::Task<void> Reload() override { throw std::logic_error("not used"); }
    Async::Task<void> Reauthenticate(Backend::Credential) override { throw std::logic_error("not used"); }
    Async::Task<void> DeleteUser() override { throw std::logic_error("not used"); }
    Async::Task<std::string> GetIdToken(bool) override { throw std::logic_error("not used"); }
    // Takes the same path as a lost session. Listeners cannot tell the two apart, which is why the
    // diagnostics need to be told of a wanted sign-out beforehand.
    void SignOut() override { SetUser(std::nullopt); }
    Backend::AuthStateSubscription OnStateChanged(std::function<void()> listener) override {
        return listeners.Add(std::move(listener));
    }

    // Changes the user first and notifies afterwards. Listeners get no argument and have to ask
    // CurrentUser, so the other order would show them the old account.
    void SetUser(std::optional<std::string> id) {
        if (id) {
            user = Backend::User{};
            user->UserId = *id;
        } else {
            user.reset();
        }
        listeners.Notify();
    }

    // Public so that a test can set an account without notifying the listeners.
    std::optional<Backend::User> user;
    Backend::AuthStateListeners listeners;
};

// A value of a sent report.
std::string Field(const EventParameters& parameters, const std::string& key) {
    // Returns the first match. The fallback text differs from an empty string because some reports
    // carry a field that is present but empty.
    for (const auto& [k, v] : parameters)
        if (k == key) return v;
    return "<absent>";
}

// Runs the diagnostics against real preferences and a real scheduler, with a settable account and
// an analytics object that records what it is sent.
class AuthDiagnosticsTest : public ::testing::Test {
protected:
    ServiceTest::TempFolder folder{"authdiag"};
    ServiceTest::LogCapture log;
    std::shared_ptr<Engine::Preferences> preferences = std::make_shared<Engine::Preferences>(folder / "prefs.json");
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    std::shared_ptr<TestAuthentication> auth = std::make_shared<TestAuthentication>();
    std::shared_ptr<CoreTest::RecordingAnalytics> analytics = std::make_shared<CoreTest::RecordingAnalytics>();
    // Must stay the last member: its initialiser calls Make, which uses the preferences, scheduler
    // and authentication declared above.
    std::unique_ptr<AuthDiagnostics> diagnostics = Make("device-a");

    // Instances made here share the same preferences, so a second one behaves like a later start
    // on the same stored data.
    std::unique_ptr<AuthDiagnostics> Make(const std::string& deviceId) {
        return std::make_unique<AuthDiagnostics>(preferences, deviceId, scheduler, auth);
    }
    // Needs at least one sent event, since back() on an empty vector is undefined.
    const EventParameters& Last() const { return analytics->events.back().parameters; }
};

// The fields are fixed when the report is made, not when it is sent: the held report still says
// Unknown although Attach has stored the device id by the time it goes out. A report made after
// Attach finds the stored id and says Same.
TEST_F(AuthDiagnosticsTest, ReportsBeforeAttachAreHeldAndSentInOrderByIt) {
    diagnostics->BeginBoot();
    diagnostics->ReportRestoreFailed("local-7");
    diagnostics->ReportRestoredUserLost("user-1");
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(diagnostics->PendingCount(), 2u);

    diagnostics->Attach(analytics);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].name, "Account");
    EXPECT_EQ(analytics->events[0].parameters, (EventParameters{{"Type", "AuthRestoreFailed"},
                                                                {"Id", "local-7"},
                                                                {"VendorId", "Unknown"},
                                                                {"BootCount", "1"},
                                                                {"Intentional", "0"}}));
    EXPECT_EQ(Field(analytics->events[1].parameters, "Type"), "RestoredUserLost");
    EXPECT_EQ(diagnostics->PendingCount(), 0u);

    diagnostics->ReportRestoredUserLost("user-1");  // attached: sent at once
    EXPECT_EQ(analytics->events.size(), 3u);
    EXPECT_EQ(Field(Last(), "VendorId"), "Same");
}

// The log line is written even though no analytics is attached. An empty id stays visible as an
// empty field, and the boot count is 0 because BeginBoot has not run.
TEST_F(AuthDiagnosticsTest, EveryReportIsWrittenToTheLog) {
    diagnostics->ReportRestoreFailed("");
    EXPECT_EQ(
        log.Entries().back().message,
        "[AuthDiagnostics] [Type, AuthRestoreFailed], [Id, ], [VendorId, Unknown], [BootCount, 0], [Intentional, 0]");
}

TEST_F(AuthDiagnosticsTest, AnotherDeviceIdentifierReadsAsChanged) {
    diagnostics->Attach(analytics);
    // Attach has stored this device's id, which gives the next instance something to compare with.
    EXPECT_EQ(preferences->GetString(AuthDiagnostics::kVendorIdKey), "device-a");
    auto other = Make("device-b");
    // Reported before this instance attaches, while device-a is still the stored id. The held
    // report must keep Changed when it is sent.
    other->ReportRestoreFailed("x");
    other->Attach(analytics);
    EXPECT_EQ(Field(Last(), "VendorId"), "Changed");
}

TEST_F(AuthDiagnosticsTest, TheBootCountGrowsWithEveryBootRun) {
    diagnostics->Attach(analytics);
    diagnostics->BeginBoot();
    diagnostics->BeginBoot();
    diagnostics->ReportRestoreFailed("x");
    EXPECT_EQ(Field(Last(), "BootCount"), "2");
}

// 150 characters are cut to 100. An empty outcome is sent as an empty Value and is not left out.
TEST_F(AuthDiagnosticsTest, TheReloadOutcomeIsCutToAHundredCharacters) {
    diagnostics->Attach(analytics);
    diagnostics->ReportReload("user-1", std::string(150, 'x'));
    EXPECT_EQ(Field(Last(), "Type"), "UserReload");
    EXPECT_EQ(Field(Last(), "Value"), std::string(100, 'x'));
    diagnostics->ReportReload("user-1", "");
    EXPECT_EQ(Field(Last(), "Value"), "");
}

TEST_F(AuthDiagnosticsTest, ARefreshThatEndsLateIsReportedWhenItEnds) {
    diagnostics->Attach(analytics);
    auth->user = Backend::User{"user-1"};
    bool finish = false;
    // A coroutine lambda reaches its captures through the lambda object, so it is kept in a named
    // variable that outlives the task. Starting a temporary lambda would leave the captures
    // dangling after the first suspension.
    auto slow = [&]() -> Async::Task<void> {
        std::function<bool()> done = [&] { return finish; };
        co_await scheduler->WaitUntil(done);
    };
    auto reload = scheduler->Start(slow());
    // The refresh is still running when it is reported as a Timeout. Passing its task along lets
    // the diagnostics watch for the real ending.
    diagnostics->ReportReload("user-1", "Timeout", reload);
    EXPECT_EQ(Field(Last(), "Value"), "Timeout");

    finish = true;
    // Two frames leave room for the wait to see the flag and for the report that follows the end
    // of the task.
    scheduler->RunFrame({1.0, 1.0, 1});
    scheduler->RunFrame({1.1, 1.1, 2});
    EXPECT_EQ(Field(Last(), "Type"), "UserReloadLate");
    EXPECT_EQ(Field(Last(), "Id"), "user-1");
    EXPECT_EQ(Field(Last(), "Value"), "Ok");
    // Read from the account set above. It tells whether a user was still signed in when the late
    // refresh ended.
    EXPECT_EQ(Field(Last(), "HasUser"), "1");
}

TEST_F(AuthDiagnosticsTest, AFailedLateRefreshCarriesItsDescribedFailure) {
    diagnostics->Attach(analytics);
    auto failing = [&]() -> Async::Task<void> {
        // Waits a frame so that the task is unfinished when it is handed to ReportReload. A
        // failure before the first suspension would already be over and would not count as late.
        co_await scheduler->NextFrame();
        throw Backend::AuthException(Backend::AuthError::NetworkRequestFailed, "A network error has occurred");
    };
    auto reload = scheduler->Start(failing());
    diagnostics->ReportReload("user-1", "Timeout", reload);
    scheduler->RunFrame({1.0, 1.0, 1});
    scheduler->RunFrame({1.1, 1.1, 2});
    EXPECT_EQ(Field(Last(), "Value"), "NetworkRequestFailed: A network error has occurred");
    // No account was set in this test, so the field is 0, not absent.
    EXPECT_EQ(Field(Last(), "HasUser"), "0");
}

// The coroutine returns without suspending, so its task is already complete when it is passed in.
// The outcome is known from the first report, and a second one would repeat it.
TEST_F(AuthDiagnosticsTest, AFinishedRefreshGetsNoLateReport) {
    diagnostics->Attach(analytics);
    auto done = [&]() -> Async::Task<void> { co_return; };
    diagnostics->ReportReload("user-1", "Ok", scheduler->Start(done()));
    scheduler->RunFrame({1.0, 1.0, 1});
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(AuthDiagnosticsTest, LosingTheAccountWithoutAskingIsReportedWithThePreviousId) {
    // The account is there before Attach, so the diagnostics must pick up its id when they attach.
    // By the time the listener runs the user is gone and the id can no longer be asked for.
    auth->SetUser("user-1");
    diagnostics->Attach(analytics);
    auth->SetUser(std::nullopt);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(Field(Last(), "Type"), "AuthSignedOutUnexpectedly");
    EXPECT_EQ(Field(Last(), "Id"), "user-1");
}

TEST_F(AuthDiagnosticsTest, ASignOutThePlayerAskedForIsNotReported) {
    auth->SetUser("user-1");
    diagnostics->Attach(analytics);
    // Must come before SignOut, because the listeners are notified during that call and the report
    // would already have been made.
    diagnostics->MarkIntentionalSignOut();
    auth->SignOut();
    EXPECT_TRUE(analytics->events.empty());

    // The reboot after the sign-out attaches again: the next loss counts once more.
    auth->SetUser("user-2");
    // Attaching again clears the intentional mark. If it stuck, the loss of user-2 would go
    // unreported.
    diagnostics->Attach(analytics);
    auth->SignOut();
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(Field(Last(), "Id"), "user-2");
    EXPECT_EQ(Field(Last(), "Intentional"), "0");
}

// The boot attaches again after a sign-out, so Attach must be repeatable. A second listener would
// report the same loss twice.
TEST_F(AuthDiagnosticsTest, TheSignOutWatchIsMadeOnce) {
    auth->SetUser("user-1");
    diagnostics->Attach(analytics);
    diagnostics->Attach(analytics);
    auth->SignOut();
    EXPECT_EQ(analytics->events.size(), 1u);
}

// Describe: the first sign-in error among the causes wins; else the innermost message.
TEST(AuthDiagnosticsDescribe, ASignInErrorAmongTheCausesGivesItsNameAndMessage) {
    // std::throw_with_nested keeps the sign-in error as the cause of the new one. Describe must
    // look past the outer text, Reload failed, and give the error's name and message.
    try {
        try {
            throw Backend::AuthException(Backend::AuthError::NetworkRequestFailed, "A network error has occurred");
        } catch (...) {
            std::throw_with_nested(std::runtime_error("Reload failed"));
        }
    } catch (const std::exception& e) {
        EXPECT_EQ(AuthDiagnostics::Describe(&e), "NetworkRequestFailed: A network error has occurred");
    }
}

// 77 has no name in the error enumeration, so the number takes the place of the name before the
// colon.
TEST(AuthDiagnosticsDescribe, AnErrorCodeWithoutANameShowsItsNumber) {
    const Backend::AuthException e(static_cast<Backend::AuthError>(77), "odd");
    EXPECT_EQ(AuthDiagnostics::Describe(&e), "77: odd");
}

// This exception carries its cause as an exception_ptr given to the constructor, not through
// std::nested_exception, so Describe has to follow that kind of link too.
TEST(AuthDiagnosticsDescribe, APlainChainGivesItsInnermostMessage) {
    const Backend::BackendException inner("socket closed");
    const Backend::BackendException outer("refresh failed", std::make_exception_ptr(inner));
    EXPECT_EQ(AuthDiagnostics::Describe(&outer), "socket closed");
    EXPECT_EQ(AuthDiagnostics::Describe(std::make_exception_ptr(std::runtime_error("boom"))), "boom");
}

TEST(AuthDiagnosticsDescribe, NothingGivesEmptyText) {
    // The casts spell out which overload is meant, since a null pointer could also be turned into
    // an empty exception_ptr. Both kinds of nothing give empty text, and so does an exception
    // whose own message is empty.
    EXPECT_EQ(AuthDiagnostics::Describe(static_cast<const std::exception*>(nullptr)), "");
    EXPECT_EQ(AuthDiagnostics::Describe(std::exception_ptr()), "");
    EXPECT_EQ(AuthDiagnostics::Describe(std::make_exception_ptr(std::runtime_error(""))), "");
}

}  // namespace
