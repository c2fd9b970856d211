// Signing in with a credential and linking one: which failed links mean "this belongs to
// another account", what the reasons text says, and the switch to that account.
#include <gtest/gtest.h>

#include <stdexcept>

#include "accounts/BackendAuthentication.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendTestSupport.h"
#include "support/Lend.h"

using namespace Pebblefen;
using Backend::AccountLinkException;
using Backend::AggregateException;
using Backend::AuthError;
using Backend::AuthException;
using Backend::Credential;
using Backend::EmailAuthProvider;

namespace {

// The using lines make these fixture members public. The lambdas in the conflicts table are
// written outside the class and call them through a reference, which protected members would not
// allow.
class BackendAuthenticationTest : public BackendTest::BackendFixture {
public:
    using BackendFixture::Auth;
    using BackendFixture::Await;
    using BackendFixture::OtherAccountWith;
    using BackendFixture::PlayGames;

protected:
    // Works on the fixture's own Auth(), so a sign-in made through either one is seen by the
    // other.
    Accounts::BackendAuthentication firebase{TestSupport::Lend(Auth())};
};

TEST_F(BackendAuthenticationTest, AuthenticateSignsInAndSaysWho) {
    // The credential already belongs to an account here, so signing in has to lead back to that
    // uid instead of making a new account.
    const std::string uid = OtherAccountWith(PlayGames("g-1"));
    EXPECT_TRUE(Await(firebase.Authenticate(PlayGames("g-1"))));
    EXPECT_EQ(Auth().CurrentUser()->UserId, uid);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "User signed in successfully: Player g-1 (" + uid + ")"));
}

TEST_F(BackendAuthenticationTest, AFailedSignInAnswersFalseWithTheError) {
    // A default-constructed credential is the malformed input. The error ends in the log and a
    // false answer; it does not reach the caller as an exception.
    EXPECT_FALSE(Await(firebase.Authenticate(Credential{})));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error,
                        "SignInAndRetrieveDataWithCredentialAsync encountered an error: "
                        "The supplied credential is malformed or has expired."));
    EXPECT_FALSE(Auth().CurrentUser().has_value());
}

TEST_F(BackendAuthenticationTest, LinkingWithoutASignedInAccountFailsWithNoCurrentUser) {
    const auto result = Await(firebase.TryLinkCredential(PlayGames("g-2")));
    EXPECT_EQ(result.Status, Accounts::LinkCredentialStatus::Failure);
    // A fixed word and not an exception's text: nothing was thrown in this case, which is why
    // Exception stays empty as well.
    EXPECT_EQ(result.Reason, "NoCurrentUser");
    EXPECT_FALSE(result.Exception);
    EXPECT_FALSE(result.UpdatedCredential.has_value());
}

TEST_F(BackendAuthenticationTest, ASuccessfulLinkIsReportedAndLogged) {
    // The uid is taken before the link and expected in the log line after it, so the test also
    // shows that linking keeps the account.
    const std::string uid = Await(Auth().SignInAnonymously()).UserId;
    const auto result = Await(firebase.TryLinkCredential(PlayGames("g-3")));
    EXPECT_EQ(result.Status, Accounts::LinkCredentialStatus::Success);
    EXPECT_TRUE(Auth().CurrentUser()->HasProvider(Backend::GameServiceAuthProvider::ProviderId));
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Info, "Credentials successfully linked to Firebase user: Player g-3 (" + uid + ")"));
}

// Legend: `arrange` leaves the player signed in with another account owning what `link` names;
// `reason` is the classified reasons text; `switches`: the result's updated credential signs in
// to the other account.
struct Conflict {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    // Takes the fixture as an argument because the table is built before a test object exists.
    std::function<void(BackendAuthenticationTest&)> arrange;
    std::function<Credential(BackendAuthenticationTest&)> link;
    const char* reason;
    bool switches;
};

// The four ways a link can collide. Only the first row's error is an AccountLinkException, the
// type that can carry a credential to sign in with; the others are plain AuthExceptions, so they
// have nothing to switch with.
const Conflict conflicts[] = {
    {"CredentialAlreadyInUse",
     [](BackendAuthenticationTest& t) {
         // The order matters: the other account takes the credential first, then the anonymous
         // sign-in makes the player the current user.
         t.OtherAccountWith(t.PlayGames("g-owned"));
         t.Await(t.Auth().SignInAnonymously());
     },
     [](BackendAuthenticationTest& t) { return t.PlayGames("g-owned"); },
     "AccountLinkException: This credential is already associated with a different user account.", true},
    {"ProviderAlreadyLinked",
     [](BackendAuthenticationTest& t) {
         t.Await(t.Auth().SignInAnonymously());
         // No other account is involved here: the player already holds one game service
         // credential, and a second one of the same provider is refused.
         t.Await(t.Auth().LinkWithCredential(t.PlayGames("g-mine")));
     },
     [](BackendAuthenticationTest& t) { return t.PlayGames("g-other"); },
     "AuthException: User has already been linked to the given provider.", false},
    {"EmailAlreadyInUse",
     [](BackendAuthenticationTest& t) {
         // Same address as the linked credential but another password, so the collision is on the
         // address alone.
         t.OtherAccountWith(EmailAuthProvider::GetCredential("ed@example.com", "pw-123456"));
         t.Await(t.Auth().SignInAnonymously());
     },
     [](BackendAuthenticationTest&) { return EmailAuthProvider::GetCredential("ed@example.com", "pw-654321"); },
     "AuthException: The email address is already in use by another account.", false},
    {"AccountExistsWithDifferentCredentials",
     [](BackendAuthenticationTest& t) {
         // The address belongs to an email account, and the game service credential below carries
         // the same one, so the two providers meet on it.
         t.OtherAccountWith(EmailAuthProvider::GetCredential("ed@example.com", "pw-123456"));
         t.Await(t.Auth().SignInAnonymously());
     },
     [](BackendAuthenticationTest& t) { return t.PlayGames("g-ed", "ed@example.com"); },
     "AuthException: An account already exists with the same email address but different sign-in credentials.", false},
};

// Joins the fixture with the parameter interface, so each row runs as a test of its own with a
// fresh backend fixture and reads its row through GetParam().
class LinkConflicts : public BackendAuthenticationTest, public ::testing::WithParamInterface<Conflict> {};

TEST_P(LinkConflicts, AreAlreadyLinkedAndOnlyAHandedOverCredentialSwitchesAccounts) {
    const Conflict& c = GetParam();
    c.arrange(*this);
    // Remembered before the link, to show afterwards that a refused link leaves the player signed
    // in where they were.
    const std::string player = Auth().CurrentUser()->UserId;

    const auto result = Await(firebase.TryLinkCredential(c.link(*this)));
    EXPECT_EQ(result.Status, Accounts::LinkCredentialStatus::AlreadyLinked);
    EXPECT_EQ(result.Reason, c.reason);
    EXPECT_TRUE(result.Exception);
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Info,
                std::string("LinkWithCredentialAsync - credential already in use by another account: ") + c.reason));
    // ASSERT and not EXPECT: the block below dereferences the optional, so the test has to stop
    // here if the credential is missing.
    ASSERT_EQ(result.UpdatedCredential.has_value(), c.switches);
    EXPECT_EQ(Auth().CurrentUser()->UserId, player);
    if (c.switches) {
        // The switch is a separate step: TryLinkCredential() only hands the credential over, and
        // signing in with it is what changes the current user.
        EXPECT_TRUE(Await(firebase.Authenticate(*result.UpdatedCredential)));
        EXPECT_NE(Auth().CurrentUser()->UserId, player);
        EXPECT_TRUE(Auth().CurrentUser()->HasProvider(Backend::GameServiceAuthProvider::ProviderId));
    }
}

// Names the tests after the rows, so a failure reads LinkConflicts ending in EmailAlreadyInUse and
// not in a row number.
INSTANTIATE_TEST_SUITE_P(Accounts, LinkConflicts, ::testing::ValuesIn(conflicts),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(BackendAuthenticationTest, AnyOtherLinkErrorIsAFailureWithTheLinkErrorLine) {
    // Signed in first, so the failure comes from the bad credential and not from the NoCurrentUser
    // answer.
    Await(Auth().SignInAnonymously());
    const auto result = Await(firebase.TryLinkCredential(Credential{}));
    EXPECT_EQ(result.Status, Accounts::LinkCredentialStatus::Failure);
    EXPECT_EQ(result.Reason, "AuthException: The supplied credential is malformed or has expired.");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "LinkError AuthException: The supplied credential is malformed"));
}

// ---- The classification rules on their own ----

class ClassifyLinkException : public ::testing::Test {
protected:
    // ClassifyLinkException() is static and works from an exception pointer alone, so these tests
    // need no backend and no signed-in user.
    BackendTest::LogCapture log;
};

// E is deduced from the argument, so the pointer holds the concrete exception type, which the
// classification needs to tell the errors apart and to name them in the reasons text.
template <class E>
std::exception_ptr Make(E e) {
    return std::make_exception_ptr(std::move(e));
}

TEST_F(ClassifyLinkException, AnAggregateContributesItsInnerErrorsButNotItself) {
    const Credential updated = Backend::GameServiceAuthProvider::GetCredential("pgs-new");
    const auto error =
        Make(AggregateException({Make(AccountLinkException(AuthError::CredentialAlreadyInUse, "in use", updated))}));
    const auto result = Accounts::BackendAuthentication::ClassifyLinkException(error);
    EXPECT_EQ(result.Status, Accounts::LinkCredentialStatus::AlreadyLinked);
    EXPECT_EQ(result.Reason, "AccountLinkException: in use");
    EXPECT_EQ(result.UpdatedCredential, updated);
    // Exception pointers are equal only when they refer to the same exception object, so this
    // checks that the caller gets the whole aggregate back and not the inner error that decided
    // the status.
    EXPECT_EQ(result.Exception, error);
}

TEST_F(ClassifyLinkException, AnAlreadyInUseCodeAloneIsAlreadyLinkedWithoutACredential) {
    const auto result = Accounts::BackendAuthentication::ClassifyLinkException(
        Make(AuthException(AuthError::EmailAlreadyInUse, "taken")));
    EXPECT_EQ(result.Status, Accounts::LinkCredentialStatus::AlreadyLinked);
    // The code is enough for the status, but a plain AuthException has no updated credential to
    // pass on.
    EXPECT_FALSE(result.UpdatedCredential.has_value());
}

TEST_F(ClassifyLinkException, AnInvalidUpdatedCredentialIsDroppedAndALaterValidOneWins) {
    const Credential first = Backend::GameServiceAuthProvider::GetCredential("pgs-1");
    const Credential last = Backend::GameServiceAuthProvider::GetCredential("pgs-2");
    const auto invalidOnly = Accounts::BackendAuthentication::ClassifyLinkException(
        Make(AccountLinkException(AuthError::CredentialAlreadyInUse, "in use", Credential{})));
    // The code still decides the status; the unusable credential is just left out.
    EXPECT_EQ(invalidOnly.Status, Accounts::LinkCredentialStatus::AlreadyLinked);
    EXPECT_FALSE(invalidOnly.UpdatedCredential.has_value());

    // Traced in order: "a" supplies pgs-1, "b" has an invalid credential and changes nothing, and
    // "c" replaces pgs-1 with pgs-2.
    const auto several = Accounts::BackendAuthentication::ClassifyLinkException(
        Make(AggregateException({Make(AccountLinkException(AuthError::CredentialAlreadyInUse, "a", first)),
                                 Make(AccountLinkException(AuthError::CredentialAlreadyInUse, "b", Credential{})),
                                 Make(AccountLinkException(AuthError::CredentialAlreadyInUse, "c", last))})));
    EXPECT_EQ(several.UpdatedCredential, last);
}

TEST_F(ClassifyLinkException, ReasonsOfNestedErrorsAreJoinedDepthFirst) {
    // aggregate [ Auth(network) <- cause runtime("socket"), nested( logic("outer") <- Auth(provider linked) ) ]
    const auto network =
        Make(AuthException(AuthError::NetworkRequestFailed, "network", Make(std::runtime_error("socket"))));
    std::exception_ptr nested;
    try {
        try {
            throw AuthException(AuthError::ProviderAlreadyLinked, "provider linked");
        } catch (...) {
            // throw_with_nested() attaches the exception being handled, so it has to be called
            // inside the catch block. The logic_error it throws carries the AuthException as its
            // nested cause.
            std::throw_with_nested(std::logic_error("outer"));
        }
    } catch (...) {
        // Captures the logic_error together with its nested cause, ready to be put into the
        // aggregate beside the network error.
        nested = std::current_exception();
    }
    const auto error = Make(AggregateException({network, nested}));

    // The four are network, socket, outer and provider linked; the aggregate itself is not
    // counted. Each error is followed by its own cause before the next sibling comes, which gives
    // the order of the reasons text below.
    EXPECT_EQ(Accounts::BackendAuthentication::Flatten(error).size(), 4u);
    const auto result = Accounts::BackendAuthentication::ClassifyLinkException(error);
    EXPECT_EQ(result.Reason,
              "AuthException: network; runtime_error: socket; logic_error: outer; AuthException: provider linked");
    EXPECT_EQ(result.Status, Accounts::LinkCredentialStatus::AlreadyLinked);  // found two levels down
}

TEST_F(ClassifyLinkException, OtherErrorsAreAFailure) {
    const auto result = Accounts::BackendAuthentication::ClassifyLinkException(
        Make(AuthException(AuthError::NetworkRequestFailed, "offline", Make(std::runtime_error("dns")))));
    EXPECT_EQ(result.Status, Accounts::LinkCredentialStatus::Failure);
    // The cause is named even when the result is a plain failure, so the text keeps the whole
    // chain.
    EXPECT_EQ(result.Reason, "AuthException: offline; runtime_error: dns");
    EXPECT_FALSE(result.UpdatedCredential.has_value());
}

TEST(IsAlreadyLinkedError, HoldsForExactlyTheFourInUseCodes) {
    // The range runs past the expected codes on both sides, negative values included, so a rule
    // that is too wide fails as well as one that misses a code. The failing code is printed with
    // the message.
    for (int code = -2; code <= 30; ++code) {
        const bool expected = code == 6 || code == 8 || code == 10 || code == 15;
        EXPECT_EQ(Accounts::BackendAuthentication::IsAlreadyLinkedError(code), expected) << code;
    }
}

}  // namespace
