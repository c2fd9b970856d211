// The signed-in account's ID token: kept until shortly before it expires, renewed on request, and
// checked by the server, which refuses it once it has expired or its session has ended.
#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/backend/AccountStore.h"
#include "platform/backend/BackendErrors.h"

using namespace Backend;
using BackendTest::BackendFixture;

namespace {

class IdTokenTest : public BackendFixture {
protected:
    IdTokenTest() {
        Config().idTokenLifetimeSeconds = 3600;
        Restart();
        uid = Await(Auth().SignInAnonymously()).UserId;
    }

    std::string Token(bool force = false) { return Await(Auth().GetIdToken(force)); }
    // What the server answers for a token: the account, or the refusal's code.
    std::string Check(const std::string& token) {
        try {
            return backend->Server().VerifyIdToken(token);
        } catch (const AuthException& e) {
            return ToString(e.Error());
        }
    }

    std::string uid;
};

TEST_F(IdTokenTest, TheServerKnowsWhoseTokenItIs) {
    const std::string token = Token();
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(Check(token), uid);
    EXPECT_EQ(Check("id-" + std::string(64, '0')), "InvalidUserToken");
    EXPECT_EQ(Check(""), "InvalidUserToken");
}

TEST_F(IdTokenTest, AKeptTokenIsHandedOutUntilShortlyBeforeItExpires) {
    const std::string first = Token();
    clock.Advance(3600 - 301);
    EXPECT_EQ(Token(), first);
    clock.Advance(2);  // inside the renewal margin
    const std::string second = Token();
    EXPECT_NE(second, first);
    EXPECT_EQ(Check(first), uid) << "the earlier token still works until it expires";
    clock.Advance(300);
    EXPECT_EQ(Check(first), "UserTokenExpired");
    EXPECT_EQ(Check(second), uid);
}

TEST_F(IdTokenTest, AForcedRefreshIssuesANewTokenAtOnce) {
    const std::string kept = Token();
    const std::string fresh = Token(true);
    EXPECT_NE(fresh, kept);
    EXPECT_EQ(Token(), fresh) << "the new one is kept from then on";
    EXPECT_EQ(Check(fresh), uid);
}

TEST_F(IdTokenTest, ASessionKeepsOnlyItsNewestTokens) {
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < AccountStore::MaxIdTokensPerSession + 2; ++i) tokens.push_back(Token(true));
    EXPECT_EQ(Check(tokens[0]), "InvalidUserToken");
    EXPECT_EQ(Check(tokens[1]), "InvalidUserToken");
    for (std::size_t i = 2; i < tokens.size(); ++i) EXPECT_EQ(Check(tokens[i]), uid) << i;
}

TEST_F(IdTokenTest, EndingTheSessionOrTheAccountEndsItsTokens) {
    const std::string token = Token();
    Auth().SignOut();
    EXPECT_EQ(Check(token), "InvalidUserToken");
    EXPECT_EQ(Failure<AuthException>(Auth().GetIdToken(false)).Error(), AuthError::NoSignedInUser);

    Await(Auth().SignInAnonymously());
    const std::string other = Token();
    Await(Auth().DeleteUser());
    EXPECT_EQ(Check(other), "InvalidUserToken");
}

TEST_F(IdTokenTest, ASessionTheServerNoLongerKnowsSignsTheClientOut) {
    backend->Server().SignOut(backend->Client().SessionToken());  // ended elsewhere
    EXPECT_EQ(Failure<AuthException>(Auth().GetIdToken(true)).Error(), AuthError::InvalidUserToken);
    EXPECT_FALSE(Auth().CurrentUser());
}

TEST_F(IdTokenTest, AFailedRequestKeepsTheSessionAndTheKeptToken) {
    const std::string kept = Token();
    Config().operations[Operations::GetIdToken] = {0.5, "offline", -1};
    EXPECT_EQ(Failure<AuthException>(Auth().GetIdToken(true)).Error(), AuthError::NetworkRequestFailed);
    EXPECT_TRUE(Auth().CurrentUser());
    EXPECT_EQ(Token(), kept);
}

TEST_F(IdTokenTest, TokensAreNeitherStoredInTheClearNorLogged) {
    const std::string token = Token();
    Restart();
    EXPECT_EQ(TestSupport::ReadText(BackendFolder() / AccountStore::FileName).find(token), std::string::npos);
    EXPECT_EQ(TestSupport::ReadText(BackendFolder() / "session.json").find(token), std::string::npos);
    EXPECT_TRUE(log.NeverMentions(token));
    EXPECT_EQ(Check(token), uid) << "the server's records of the token survive a restart";
}

}  // namespace
