// Sign-in on the local backend: the account survives a restart, the reload and sign-in hooks
// delay or fail the operation, and sign-out, deletion and custom tokens end or hand over sessions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BackendTestSupport.h"
#include "platform/backend/BackendErrors.h"

using namespace Backend;
using BackendTest::BackendFixture;

namespace {

// How a boot waits on a reload: whether it ended within `seconds` of game time.
Async::Task<bool> ReloadWithin(Async::Scheduler& scheduler, IAuthentication& auth, double seconds) {
    // Losing the race doesn't cancel the reload: it goes on in the scheduler and can still change
    // the current user afterwards.
    co_return co_await scheduler.WithTimeout(auth.Reload(), seconds);
}

Async::Task<bool> SignInWithin(Async::Scheduler& scheduler, IAuthentication& auth, double seconds) {
    // An empty result means the time ran out before the sign-in gave a user.
    auto user = co_await scheduler.WithTimeout(auth.SignInAnonymously(), seconds);
    co_return user.has_value();
}

class AuthenticationTest : public BackendFixture {};

TEST_F(AuthenticationTest, AnAnonymousAccountIsStillSignedInAfterARestart) {
    const User user = Await(Auth().SignInAnonymously());
    EXPECT_TRUE(user.IsAnonymous);
    EXPECT_EQ(user.UserId.size(), 28u);
    EXPECT_TRUE(user.ProviderData.empty());

    Restart();
    ASSERT_TRUE(Auth().CurrentUser().has_value());  // known before any network answer
    EXPECT_EQ(Auth().CurrentUser()->UserId, user.UserId);
    // Passing needs both halves to have survived the restart: the client's token and the server's
    // record of that session.
    EXPECT_NO_THROW(Await(Auth().Reload()));  // the stored session is still good on the server
    EXPECT_EQ(Auth().CurrentUser()->UserId, user.UserId);
}

TEST_F(AuthenticationTest, EachAnonymousSignInMakesANewAccount) {
    const std::string first = Await(Auth().SignInAnonymously()).UserId;
    const std::string second = Await(Auth().SignInAnonymously()).UserId;
    EXPECT_NE(first, second);
    // The second sign-in doesn't reuse or remove the first account, so the server holds both.
    EXPECT_EQ(backend->Server().Accounts().AccountCount(), 2u);
}

TEST_F(AuthenticationTest, ASlowReloadLosesTheFiveSecondRaceAndFinishesLater) {
    Await(Auth().SignInAnonymously());
    // The account changes on the server; only a finished reload shows it.
    backend->Server().Link(backend->Client().SessionToken(), PlayGames("g-7"));
    // Set only after the first sign-in and the link, so that just the reload below is slowed.
    Config().operations[Operations::Reload].delaySeconds = 8.0;

    EXPECT_FALSE(Await(ReloadWithin(scheduler, Auth(), 5.0)));
    EXPECT_FALSE(Auth().CurrentUser()->HasProvider(GameServiceAuthProvider::ProviderId));  // cached user in use
    // Five seconds went by in the race, and three more reach the delay of 8, when the reload
    // finishes and brings the linked provider.
    RunFor(3.0);
    EXPECT_TRUE(Auth().CurrentUser()->HasProvider(GameServiceAuthProvider::ProviderId));
}

TEST_F(AuthenticationTest, AFailingReloadKeepsTheCachedUserSignedIn) {
    const User user = Await(Auth().SignInAnonymously());
    // In order: the delay in seconds, the failure text and its code. The text comes back as what()
    // and the code as Error() on the exception below.
    Config().operations[Operations::Reload] = {0.5, "Network unreachable",
                                               static_cast<int>(AuthError::NetworkRequestFailed)};

    const auto error = Failure<AuthException>(Auth().Reload());
    EXPECT_EQ(error.Error(), AuthError::NetworkRequestFailed);
    EXPECT_STREQ(error.what(), "Network unreachable");
    // Contrast with a session the server rejects: a network failure says nothing about the
    // account, so the cached user stays.
    ASSERT_TRUE(Auth().CurrentUser().has_value());
    EXPECT_EQ(Auth().CurrentUser()->UserId, user.UserId);
}

// The server's word that the session is gone ends it on the client too, so that the game signs
// in anew instead of calling with a token nobody accepts.
TEST_F(AuthenticationTest, ReloadOfAnAccountDeletedElsewhereFailsAndSignsOut) {
    Await(Auth().SignInAnonymously());
    int changes = 0;
    // The subscription is held in a variable because the listener is heard only as long as it
    // lasts.
    auto subscription = Auth().OnStateChanged([&] { ++changes; });
    // Done directly on the server, behind the client's back, so the client still believes it is
    // signed in until the reload.
    backend->Server().DeleteAccount(backend->Client().SessionToken());
    EXPECT_EQ(Failure<AuthException>(Auth().Reload()).Error(), AuthError::InvalidUserToken);
    EXPECT_FALSE(Auth().CurrentUser().has_value());
    // The sign-out caused by the failed reload is announced once, like one the player asked for.
    EXPECT_EQ(changes, 1);
    Restart();
    EXPECT_FALSE(Auth().CurrentUser().has_value()) << "the next launch starts signed out";
}

TEST_F(AuthenticationTest, ReloadOfASessionTheServerNeverIssuedSignsOut) {
    Await(Auth().SignInAnonymously());
    const std::string uid = Auth().CurrentUser()->UserId;
    auto doc = nlohmann::json::parse(TestSupport::ReadText(backend->Client().SessionFile()));
    doc["token"] = std::string(64, 'f');
    // Both copies get the false token, so the real one is left in neither of them and can't be
    // restored from the backup.
    for (const char* file : {"session.json", "session.json.backup"})
        TestSupport::WriteText(BackendFolder() / file, doc.dump());
    Restart();
    // The start takes the stored user without asking the server, so the false token goes unnoticed
    // until the reload.
    ASSERT_EQ(Auth().CurrentUser()->UserId, uid) << "restored from the file";
    EXPECT_EQ(Failure<AuthException>(Auth().Reload()).Error(), AuthError::InvalidUserToken);
    EXPECT_FALSE(Auth().CurrentUser().has_value());
    EXPECT_EQ(backend->Server().Accounts().AccountCount(), 1u) << "the account itself stays";
}

TEST_F(AuthenticationTest, ASlowAnonymousSignInLosesTheThirtySecondRaceAndStillSignsInLater) {
    Config().operations[Operations::SignInAnonymously].delaySeconds = 40.0;
    // The delay is 40 seconds and the race 30, so the sign-in is still under way here; the ten
    // seconds run below complete it.
    EXPECT_FALSE(Await(SignInWithin(scheduler, Auth(), 30.0)));
    EXPECT_FALSE(Auth().CurrentUser().has_value());
    RunFor(10.0);
    EXPECT_TRUE(Auth().CurrentUser().has_value());
}

TEST_F(AuthenticationTest, AFailingAnonymousSignInLeavesTheDeviceSignedOut) {
    // Only a text is given and no code, and the failure still arrives as a network error.
    Config().operations[Operations::SignInAnonymously].failure = "offline";
    EXPECT_EQ(Failure<AuthException>(Auth().SignInAnonymously()).Error(), AuthError::NetworkRequestFailed);
    EXPECT_FALSE(Auth().CurrentUser().has_value());
    // The failure comes before the server makes an account, so no orphan is left behind.
    EXPECT_EQ(backend->Server().Accounts().AccountCount(), 0u);
}

TEST_F(AuthenticationTest, SignOutEndsTheSessionOnTheServerAndForgetsIt) {
    Await(Auth().SignInAnonymously());
    // Copied before the sign-out, after which the client no longer has it, to ask the server about
    // the ended session.
    const std::string token = backend->Client().SessionToken();
    Auth().SignOut();

    EXPECT_FALSE(Auth().CurrentUser().has_value());
    EXPECT_FALSE(std::filesystem::exists(backend->Client().SessionFile()));
    // The server throws for a token without a session, which shows that the sign-out reached it
    // and didn't just clear the client.
    EXPECT_THROW(backend->Server().Lookup(token), AuthException);
    Restart();
    EXPECT_FALSE(Auth().CurrentUser().has_value());
}

TEST_F(AuthenticationTest, DeletingTheAccountRemovesItAndSignsOut) {
    Await(Auth().SignInAnonymously());
    Await(Auth().DeleteUser());
    EXPECT_FALSE(Auth().CurrentUser().has_value());
    EXPECT_EQ(backend->Server().Accounts().AccountCount(), 0u);
    Restart();
    // Counted again after the restart: the deletion must be in the stored accounts too, or the
    // account would come back.
    EXPECT_EQ(backend->Server().Accounts().AccountCount(), 0u);
}

TEST_F(AuthenticationTest, ListenersHearEveryChangeOfTheSignedInAccountUntilDropped) {
    int changes = 0;
    auto subscription = Auth().OnStateChanged([&] { ++changes; });
    Await(Auth().SignInAnonymously());
    EXPECT_EQ(changes, 1);
    Await(Auth().LinkWithCredential(PlayGames("g-1")));  // same account: no change
    Await(Auth().Reload());
    EXPECT_EQ(changes, 1);
    // Going straight from one account to another counts as one change, not as a sign-out followed
    // by a sign-in, so the count goes from 1 to 2.
    Await(Auth().SignInAnonymously());  // another account
    EXPECT_EQ(changes, 2);
    Auth().SignOut();
    EXPECT_EQ(changes, 3);
    Auth().SignOut();  // already signed out
    EXPECT_EQ(changes, 3);

    // Ends the listening, so the sign-in below leaves the count at 3.
    subscription.Reset();
    Await(Auth().SignInAnonymously());
    EXPECT_EQ(changes, 3);
}

TEST_F(AuthenticationTest, ACustomTokenSignsInToItsAccountOnceAndOnlyBeforeItExpires) {
    const std::string target = Await(Auth().SignInAnonymously()).UserId;
    // Ends the session but leaves the account on the server, so a custom token can still be made
    // for it.
    Auth().SignOut();

    const std::string token = backend->Server().CreateCustomToken(target);
    EXPECT_EQ(Await(Auth().SignInWithCustomToken(token)).UserId, target);
    // The first use consumed the token, so the same text is refused the second time, with the same
    // code as an expired one.
    EXPECT_EQ(Failure<AuthException>(Auth().SignInWithCustomToken(token)).Error(), AuthError::InvalidCustomToken);

    const std::string late = backend->Server().CreateCustomToken(target);
    // One second past the lifetime, so the outcome doesn't hang on how the exact limit is treated.
    // This token was never used, which leaves its age as the reason for the refusal.
    clock.Advance(Config().customTokenLifetimeSeconds + 1.0);
    EXPECT_EQ(Failure<AuthException>(Auth().SignInWithCustomToken(late)).Error(), AuthError::InvalidCustomToken);
    EXPECT_THROW(backend->Server().CreateCustomToken("no-such-account"), AuthException);
}

TEST_F(AuthenticationTest, AnUnreadableStoredSessionIsRestoredFromItsBackup) {
    const User user = Await(Auth().SignInAnonymously());
    const std::string token = backend->Client().SessionToken();
    // A record cut off in the middle of a field name, as after an interrupted write. It can't be
    // parsed, yet it holds the real token, which gives the log check at the end something to
    // catch.
    TestSupport::WriteText(backend->Client().SessionFile(), "{\"version\": 1, \"token\": \"" + token + "\", \"us");
    Restart();
    ASSERT_TRUE(Auth().CurrentUser().has_value());
    EXPECT_EQ(Auth().CurrentUser()->UserId, user.UserId);
    Await(Auth().Reload());  // the server still knows the session
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "[Backend] Stored sign-in restored from 'session.json.backup'"));
    EXPECT_TRUE(log.NeverMentions(token));
}

TEST_F(AuthenticationTest, AStoredSessionUnreadableInBothCopiesStartsSignedOut) {
    Await(Auth().SignInAnonymously());
    const std::string token = backend->Client().SessionToken();
    // With the backup torn as well there is nothing to restore, and the client has to come up
    // signed out instead of failing to start.
    for (const char* file : {"session.json", "session.json.backup"})
        TestSupport::WriteText(BackendFolder() / file, "{\"version\": 1, \"token\": \"" + token + "\", \"us");
    Restart();
    EXPECT_FALSE(Auth().CurrentUser().has_value());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "[Backend] Stored sign-in in 'session.json' unreadable"));
    EXPECT_TRUE(log.NeverMentions(token));
    // Each damaged copy gets its own number, so the second one set aside doesn't replace the
    // first.
    EXPECT_TRUE(std::filesystem::exists(BackendFolder() / "session.json.corrupt-1"));
    EXPECT_TRUE(std::filesystem::exists(BackendFolder() / "session.json.corrupt-2")) << "the backup's copy beside it";
}

}  // namespace
