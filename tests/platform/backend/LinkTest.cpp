// Linking credentials to the signed-in account: each way a link meets another account fails
// with its own error code (the credential's owner can be reached through the updated
// credential), and unlinking takes a provider off again.
#include <gtest/gtest.h>

#include <functional>

#include "BackendTestSupport.h"
#include "platform/backend/BackendErrors.h"

using namespace Backend;
using BackendTest::BackendFixture;

namespace {

class LinkTest : public BackendFixture {
public:
    // For the scenario table below.
    using BackendFixture::Auth;
    using BackendFixture::Await;
    using BackendFixture::OtherAccountWith;
    using BackendFixture::PlayGames;
};

// Legend: `arrange` builds the other accounts and signs in the player (anonymously); `link` is
// the credential the player then links; `code` is the error the link fails with; `handsOver`:
// the error carries a valid credential that signs in to the account that owns the identity.
struct LinkConflict {
    const char* name;
    std::function<void(LinkTest&)> arrange;
    std::function<Credential(LinkTest&)> link;
    AuthError code;
    bool handsOver;
};

const LinkConflict conflicts[] = {
    {"ProviderAlreadyLinked",
     [](LinkTest& t) {
         t.Await(t.Auth().SignInAnonymously());
         t.Await(t.Auth().LinkWithCredential(t.PlayGames("g-first")));
     },
     [](LinkTest& t) { return t.PlayGames("g-second"); }, AuthError::ProviderAlreadyLinked, false},
    {"CredentialAlreadyInUse",
     [](LinkTest& t) {
         t.OtherAccountWith(t.PlayGames("g-owned"));
         t.Await(t.Auth().SignInAnonymously());
     },
     [](LinkTest& t) { return t.PlayGames("g-owned"); }, AuthError::CredentialAlreadyInUse, true},
    {"EmailAlreadyInUse",
     [](LinkTest& t) {
         t.OtherAccountWith(EmailAuthProvider::GetCredential("ana@example.com", "secret-1"));
         t.Await(t.Auth().SignInAnonymously());
     },
     [](LinkTest&) { return EmailAuthProvider::GetCredential("Ana@Example.com", "secret-2"); },
     AuthError::EmailAlreadyInUse, false},
    {"AccountExistsWithDifferentCredentials",
     [](LinkTest& t) {
         t.OtherAccountWith(EmailAuthProvider::GetCredential("ana@example.com", "secret-1"));
         t.Await(t.Auth().SignInAnonymously());
     },
     [](LinkTest& t) { return t.PlayGames("g-ana", "ana@example.com"); },
     AuthError::AccountExistsWithDifferentCredentials, false},
};

class LinkConflicts : public LinkTest, public ::testing::WithParamInterface<LinkConflict> {};

TEST_P(LinkConflicts, FailWithTheirOwnCodeAndLeaveTheAccountAsItWas) {
    const LinkConflict& c = GetParam();
    c.arrange(*this);
    const User before = *Auth().CurrentUser();
    const std::size_t accounts = backend->Server().Accounts().AccountCount();

    std::exception_ptr error;
    try {
        Await(Auth().LinkWithCredential(c.link(*this)));
    } catch (...) {
        error = std::current_exception();
    }
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const AccountLinkException& e) {
        EXPECT_EQ(e.Error(), c.code);
        ASSERT_EQ(c.handsOver, e.UpdatedCredential().has_value());
        if (c.handsOver) {
            ASSERT_TRUE(e.UpdatedCredential()->IsValid());
            const std::string owner =
                backend->Server().Accounts().FindByProvider(GameServiceAuthProvider::ProviderId, "g-owned")->uid;
            EXPECT_EQ(Await(Auth().SignInWithCredential(*e.UpdatedCredential())).UserId, owner);
        }
    } catch (const AuthException& e) {
        EXPECT_EQ(e.Error(), c.code);
        EXPECT_FALSE(c.handsOver);
        EXPECT_EQ(*Auth().CurrentUser(), before);
    }
    EXPECT_EQ(backend->Server().Accounts().AccountCount(), accounts);
}

INSTANTIATE_TEST_SUITE_P(Backend, LinkConflicts, ::testing::ValuesIn(conflicts),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LinkTest, ALinkedPlatformAccountIsListedAndSignsInToTheSameAccountLater) {
    const std::string uid = Await(Auth().SignInAnonymously()).UserId;
    const User linked = Await(Auth().LinkWithCredential(PlayGames("g-9", "nine@example.com")));
    EXPECT_FALSE(linked.IsAnonymous);
    ASSERT_EQ(linked.ProviderData.size(), 1u);
    EXPECT_EQ(linked.ProviderData[0].ProviderId, GameServiceAuthProvider::ProviderId);
    EXPECT_EQ(linked.ProviderData[0].Uid, "g-9");
    EXPECT_EQ(linked.Email, "nine@example.com");
    EXPECT_EQ(*Auth().CurrentUser(), linked);

    Auth().SignOut();
    EXPECT_EQ(Await(Auth().SignInWithCredential(PlayGames("g-9"))).UserId, uid);
}

TEST_F(LinkTest, ANewPlatformAccountSignsInToANewBackendAccount) {
    const User user = Await(Auth().SignInWithCredential(PlayGames("g-new")));
    EXPECT_FALSE(user.IsAnonymous);
    EXPECT_EQ(user.DisplayName, "Player g-new");
}

TEST_F(LinkTest, AnEmailAndPasswordSignInNeedsTheRightPassword) {
    const std::string uid = OtherAccountWith(EmailAuthProvider::GetCredential("bo@example.com", "correct horse"));
    EXPECT_EQ(
        Await(Auth().SignInWithCredential(EmailAuthProvider::GetCredential("BO@example.com", "correct horse"))).UserId,
        uid);
    Auth().SignOut();
    EXPECT_EQ(
        Failure<AuthException>(Auth().SignInWithCredential(EmailAuthProvider::GetCredential("bo@example.com", "wrong")))
            .Error(),
        AuthError::WrongPassword);
    EXPECT_EQ(
        Failure<AuthException>(Auth().SignInWithCredential(EmailAuthProvider::GetCredential("nobody@example.com", "x")))
            .Error(),
        AuthError::UserNotFound);
    EXPECT_FALSE(Auth().CurrentUser().has_value());
}

TEST_F(LinkTest, AServerAuthCodeLinksOnlyOnce) {
    Await(Auth().SignInAnonymously());
    const Credential credential = PlayGames("g-once");
    Await(Auth().LinkWithCredential(credential));
    Await(Auth().Unlink(GameServiceAuthProvider::ProviderId));
    EXPECT_EQ(Failure<AuthException>(Auth().LinkWithCredential(credential)).Error(), AuthError::InvalidCredential);
    EXPECT_EQ(Failure<AuthException>(Auth().LinkWithCredential(Credential{})).Error(), AuthError::InvalidCredential);
    EXPECT_EQ(
        Failure<AuthException>(Auth().LinkWithCredential(EmailAuthProvider::GetCredential("not-an-address", "pw")))
            .Error(),
        AuthError::InvalidEmail);
}

TEST_F(LinkTest, UnlinkingTakesTheProviderOffAndAgainIsAnError) {
    Await(Auth().SignInAnonymously());
    Await(Auth().LinkWithCredential(PlayGames("g-2", "two@example.com")));
    const User after = Await(Auth().Unlink(GameServiceAuthProvider::ProviderId));
    EXPECT_TRUE(after.IsAnonymous);
    EXPECT_TRUE(after.Email.empty());
    EXPECT_FALSE(Auth().CurrentUser()->HasProvider(GameServiceAuthProvider::ProviderId));
    EXPECT_EQ(Failure<AuthException>(Auth().Unlink(GameServiceAuthProvider::ProviderId)).Error(),
              AuthError::NoSuchProvider);
    // The player id is free again for another account.
    Auth().SignOut();
    Await(Auth().SignInAnonymously());
    EXPECT_NO_THROW(Await(Auth().LinkWithCredential(PlayGames("g-2"))));
}

TEST_F(LinkTest, LinkingNeedsASignedInAccount) {
    EXPECT_EQ(Failure<AuthException>(Auth().LinkWithCredential(PlayGames("g-3"))).Error(), AuthError::NoSignedInUser);
    EXPECT_EQ(Failure<AuthException>(Auth().Unlink(GameServiceAuthProvider::ProviderId)).Error(),
              AuthError::NoSignedInUser);
    EXPECT_EQ(Failure<AuthException>(Auth().Reload()).Error(), AuthError::NoSignedInUser);
}

TEST_F(LinkTest, ALinkSurvivesARestart) {
    Await(Auth().SignInAnonymously());
    Await(Auth().LinkWithCredential(PlayGames("g-4")));
    Restart();
    EXPECT_TRUE(Auth().CurrentUser()->HasProvider(GameServiceAuthProvider::ProviderId));
    Await(Auth().Reload());
    EXPECT_TRUE(Auth().CurrentUser()->HasProvider(GameServiceAuthProvider::ProviderId));
}

}  // namespace
