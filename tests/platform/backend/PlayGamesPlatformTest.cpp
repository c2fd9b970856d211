// The Play Games stand-in: calls are recorded, sign-in outcomes and the server auth code follow
// the settings, and a code is good for one sign-in.
#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/GameServicePlatform.h"

using namespace Backend;
using BackendTest::BackendFixture;

namespace {

class PlayGamesPlatformTest : public BackendFixture {
protected:
    GameServicePlatform& Platform() { return backend->GameService(); }
    std::optional<std::string> SignInAndGetCode() {
        std::optional<std::string> code;
        bool answered = false;
        Platform().ManuallyAuthenticate([&](GameServiceSignInStatus status) {
            if (status != GameServiceSignInStatus::Success) {
                answered = true;
                return;
            }
            Platform().RequestServerSideAccess(true, [&](std::optional<std::string> c) {
                code = std::move(c);
                answered = true;
            });
        });
        for (int i = 0; i < 100 && !answered; ++i) Frame();
        return code;
    }
};

TEST_F(PlayGamesPlatformTest, RecordsEveryCallInOrder) {
    Platform().Activate();
    Await(Platform().InitializeOnlineServices());
    Platform().Authenticate(nullptr);
    Platform().RequestServerSideAccess(false, nullptr);
    SignInAndGetCode();
    EXPECT_EQ(Platform().Calls(), (std::vector<std::string>{"Activate", "InitializeOnlineServices", "Authenticate",
                                                            "RequestServerSideAccess", "ManuallyAuthenticate",
                                                            "RequestServerSideAccess(forceRefresh)"}));
}

TEST_F(PlayGamesPlatformTest, ASignedInPlayerGetsACodeThatSignsInToTheirAccountOnce) {
    Config().playGames.playerId = "g-77";
    const auto code = SignInAndGetCode();
    ASSERT_TRUE(code.has_value());
    EXPECT_TRUE(Platform().IsAuthenticated());
    const User user = Await(Auth().SignInWithCredential(GameServiceAuthProvider::GetCredential(*code)));
    EXPECT_EQ(user.ProviderData.at(0).Uid, "g-77");
    Auth().SignOut();
    EXPECT_THROW(Await(Auth().SignInWithCredential(GameServiceAuthProvider::GetCredential(*code))), AuthException);
}

TEST_F(PlayGamesPlatformTest, NoCodeWithoutASignInOrWhenTheSettingsWithholdIt) {
    std::optional<std::string> code = "unset";
    Platform().RequestServerSideAccess(true, [&](std::optional<std::string> c) { code = std::move(c); });
    EXPECT_FALSE(code.has_value());

    Config().playGames.serverAuthCode = false;
    EXPECT_FALSE(SignInAndGetCode().has_value());
    EXPECT_TRUE(Platform().IsAuthenticated());
}

TEST_F(PlayGamesPlatformTest, TheSignInStatusAndDelayComeFromTheSettings) {
    Config().playGames.signInStatus = static_cast<int>(GameServiceSignInStatus::Canceled);
    Config().playGames.signInDelaySeconds = 2.0;
    std::optional<GameServiceSignInStatus> status;
    Platform().Authenticate([&](GameServiceSignInStatus s) { status = s; });
    RunFor(1.75);
    EXPECT_FALSE(status.has_value());
    RunFor(0.5);
    EXPECT_EQ(status, GameServiceSignInStatus::Canceled);
    EXPECT_FALSE(Platform().IsAuthenticated());
}

TEST_F(PlayGamesPlatformTest, OnlineServicesCanBeSetToFail) {
    Config().playGames.initFailure = "services unavailable";
    try {
        Await(Platform().InitializeOnlineServices());
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "services unavailable");
    }
}

}  // namespace
