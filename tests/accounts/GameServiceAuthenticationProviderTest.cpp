// The Play Games sign-in provider: it starts once, every sign-in gets an answer (also before it
// has started), and the server auth code it returns links the player's account.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "accounts/BackendAuthentication.h"
#include "accounts/GameServiceAuthenticationProvider.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/GameServicePlatform.h"
#include "support/Lend.h"

using namespace Pebblefen;
using Backend::GameServiceSignInStatus;

namespace {

// The answers are counted apart from their contents, because a second callback would just
// overwrite the first and go unnoticed.
struct LoginOutcome {
    std::optional<std::pair<std::string, std::string>> success;  // (token, authCode)
    std::optional<std::string> failure;
    int answers = 0;
};

class GameServiceProviderTest : public BackendTest::BackendFixture {
protected:
    Backend::GameServicePlatform& Platform() { return backend->GameService(); }

    // Returns nothing because ASSERT_TRUE needs a void function. A failed assertion leaves only
    // this helper, and the calling test goes on.
    void Initialise() {
        provider.Init();
        RunFor(1.0);
        ASSERT_TRUE(provider.IsInited());
    }
    // Runs Login to its answer; `outcome.answers` counts the callbacks that came.
    LoginOutcome Login() {
        // The callbacks share ownership of the outcome, so one that came after this function had
        // returned would still write to live memory.
        auto outcome = std::make_shared<LoginOutcome>();
        provider.Login(
            [outcome](const std::string& token, const std::string& authCode) {
                outcome->success.emplace(token, authCode);
                ++outcome->answers;
            },
            [outcome](const std::string& reason) {
                outcome->failure = reason;
                ++outcome->answers;
            });
        // This has to be longer than the sign-in delay a test sets, or the answer would not have
        // come yet; the table below uses 1 second.
        RunFor(5.0);
        return *outcome;
    }
    // Names are compared whole, so counting "Authenticate" leaves out the calls to
    // "ManuallyAuthenticate".
    std::size_t CountCalls(const std::string& name) const {
        const auto& calls = backend->GameService().Calls();
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), name));
    }

    Accounts::GameServiceAuthenticationProvider provider{TestSupport::Lend(scheduler),
                                                         TestSupport::Lend(backend->GameService())};
};

TEST_F(GameServiceProviderTest, LoginBeforeInitialisationAnswersNotInitialized) {
    const LoginOutcome outcome = Login();
    EXPECT_EQ(outcome.answers, 1);
    // Comparing the optional with a text also fails when it is empty, so this proves that the
    // failure callback ran.
    EXPECT_EQ(outcome.failure, "NotInitialized");
    EXPECT_EQ(CountCalls("ManuallyAuthenticate"), 0u);  // nothing reached the platform
}

TEST_F(GameServiceProviderTest, QuickLoginBeforeInitialisationFailsWithNotInitialized) {
    try {
        Await(provider.QuickLoginAsync());
        // Reached only if a code came back instead of the exception. It is a failure of the test
        // and does not throw, so the catch below cannot swallow it.
        FAIL() << "answered with a code";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "NotInitialized");
    }
    EXPECT_EQ(CountCalls("Authenticate"), 0u);
}

TEST_F(GameServiceProviderTest, InitActivatesAndStartsOnlineServicesOnce) {
    // The delay keeps the first start under way long enough for the second Init to fall inside it.
    Config().playGames.initDelaySeconds = 2.0;
    provider.Init();
    EXPECT_FALSE(provider.IsInited());
    provider.Init();  // while the first is under way
    // Just past the 2-second delay, so the first start has finished and the third Init meets a
    // provider that is ready.
    RunFor(2.25);
    EXPECT_TRUE(provider.IsInited());
    provider.Init();
    // The whole list is compared, so a repeated start from either extra Init would show up.
    EXPECT_EQ(Platform().Calls(), (std::vector<std::string>{"Activate", "InitializeOnlineServices"}));
    EXPECT_EQ(provider.ProviderId(), "playgames.google.com");
}

TEST_F(GameServiceProviderTest, AFailedInitialisationStaysUninitialisedAndIsLogged) {
    Config().playGames.initFailure = "services unavailable";
    provider.Init();
    RunFor(1.0);
    EXPECT_FALSE(provider.IsInited());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Exception, "services unavailable"));
    // A failed start must not count as one under way or done, or the next Init would be ignored
    // and the provider could never be used.
    Config().playGames.initFailure.clear();
    provider.Init();  // may be tried again
    RunFor(1.0);
    EXPECT_TRUE(provider.IsInited());
}

// Legend: the platform's sign-in status and whether it hands out a server auth code; the
// failure reason expected (none: success with the code as token and an empty auth code) and
// the error line logged.
struct LoginRow {
    const char* name;
    // A plain number rather than the enum, so that a row can pass a value such as 7 that the
    // provider has no case for.
    int status;
    bool serverAuthCode;
    const char* reason;
    const char* logged;
};

class LoginOutcomes : public GameServiceProviderTest, public ::testing::WithParamInterface<LoginRow> {};

TEST_P(LoginOutcomes, AnswerExactlyOnce) {
    const LoginRow& row = GetParam();
    Initialise();
    Config().playGames.signInStatus = row.status;
    Config().playGames.serverAuthCode = row.serverAuthCode;
    Config().playGames.signInDelaySeconds = 1.0;

    const LoginOutcome outcome = Login();
    EXPECT_EQ(outcome.answers, 1);
    // One request to the platform in each row, failures included: the provider does not try again
    // by itself.
    EXPECT_EQ(CountCalls("ManuallyAuthenticate"), 1u);
    if (row.reason) {
        EXPECT_EQ(outcome.failure, row.reason);
    } else {
        // Stops the test here if there was no success, since the lines below read the pair inside
        // the optional.
        ASSERT_TRUE(outcome.success.has_value());
        EXPECT_FALSE(outcome.success->first.empty());
        EXPECT_TRUE(outcome.success->second.empty());
        EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Login with Google Play games successful."));
        EXPECT_EQ(CountCalls("RequestServerSideAccess(forceRefresh)"), 1u);
        // The token is a sign-in secret, and it was shown not to be empty above, so the search has
        // something to look for.
        EXPECT_TRUE(log.NeverMentions(outcome.success->first));
    }
    if (row.logged) {
        EXPECT_TRUE(log.Has(Engine::LogLevel::Error, row.logged));
    }
}

// SuccessWithoutCode shows that the platform's status alone is not enough: status 0 without a
// server auth code still ends in the failure callback, as "Missing Auth Code".
INSTANTIATE_TEST_SUITE_P(
    Accounts, LoginOutcomes,
    ::testing::Values(LoginRow{"Success", 0, true, nullptr, nullptr},
                      LoginRow{"SuccessWithoutCode", 0, false, "Missing Auth Code", nullptr},
                      LoginRow{"InternalError", 1, true, "InternalError",
                               "Internal Error - Failed to retrieve Google play games authorization code"},
                      LoginRow{"Canceled", 2, true, "Cancelled",
                               "Canceled - Failed to retrieve Google play games authorization code"},
                      LoginRow{"UnknownStatus", 7, true, "UnexpectedStatus",
                               "[PlayGames] Sign-in ended with an unexpected status 7"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GameServiceProviderTest, QuickLoginIsSilentAndItsSecondElementLinksThePlayer) {
    Initialise();
    Config().playGames.playerId = "g-quick";
    Config().playGames.signInDelaySeconds = 1.5;
    // The order is the reverse of Login's callback, which gets the token first. The usable code is
    // the second element here, and GetBackendCredential below takes it as its first argument.
    const auto [authCode, token] = Await(provider.QuickLoginAsync());
    EXPECT_TRUE(authCode.empty());
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(CountCalls("Authenticate"), 1u);
    // The manual call is the one Login makes, so a quick login must leave it alone.
    EXPECT_EQ(CountCalls("ManuallyAuthenticate"), 0u);

    // Linking needs a signed-in user to attach the credential to.
    Await(Auth().SignInAnonymously());
    Accounts::BackendAuthentication firebase(TestSupport::Lend(Auth()));
    const auto linked = Await(firebase.TryLinkCredential(provider.GetBackendCredential(token, authCode)));
    EXPECT_EQ(linked.Status, Accounts::LinkCredentialStatus::Success);
    ASSERT_TRUE(Auth().CurrentUser()->HasProvider(provider.ProviderId()));
    // The platform's player id comes back as the provider's uid, so the code was exchanged for the
    // right player.
    EXPECT_EQ(Auth().CurrentUser()->ProviderData.at(0).Uid, "g-quick");
}

TEST_F(GameServiceProviderTest, AFailedQuickLoginFailsWithTheReason) {
    Initialise();
    Config().playGames.signInStatus = static_cast<int>(GameServiceSignInStatus::Canceled);
    try {
        Await(provider.QuickLoginAsync());
        FAIL();
    } catch (const std::runtime_error& e) {
        // The same reason text as Login gives for this status, spelled with a double l unlike the
        // enum's name.
        EXPECT_STREQ(e.what(), "Cancelled");
    }
}

}  // namespace
