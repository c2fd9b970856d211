// Which durable sign-ins an account has, and linking the platform's, against the local backend.
#include <gtest/gtest.h>

#include "accounts/BackendAuthentication.h"
#include "accounts/GameServiceAuthenticationProvider.h"
#include "accounts/LinkProviderCommand.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/GameServicePlatform.h"
#include "support/Lend.h"

using namespace Pebblefen;
using Accounts::LinkProviderCommand;
using Providers = std::vector<std::string>;

namespace {

// The command works on the real provider and the local backend's authentication. The provider is
// never initialized here, because the tests pass credentials in directly instead of signing in to
// the platform.
class LinkProviderCommandTest : public BackendTest::BackendFixture {
protected:
    LinkProviderCommand command{std::make_shared<Accounts::GameServiceAuthenticationProvider>(
                                    TestSupport::Lend(scheduler), TestSupport::Lend(backend->GameService())),
                                std::make_shared<Accounts::BackendAuthentication>(TestSupport::Lend(Auth())),
                                TestSupport::Lend(Auth())};
    const std::string platform = Backend::GameServiceAuthProvider::ProviderId;
};

TEST_F(LinkProviderCommandTest, SignedOutOrAnonymousHasNoLinkedProvider) {
    EXPECT_FALSE(command.IsLinked());
    // With no user at all the answer is the same as for an anonymous one, so callers need no check
    // for a signed-in user first.
    EXPECT_EQ(command.GetLinkProvider(), "ANONYMOUS_PROVIDER");
    Await(Auth().SignInAnonymously());
    EXPECT_FALSE(command.IsLinked());
    EXPECT_TRUE(command.GetLinkedProviders().empty());
    EXPECT_EQ(command.GetLinkProvider(), "ANONYMOUS_PROVIDER");
}

TEST_F(LinkProviderCommandTest, PlatformAndEmailAreListedPlatformFirst) {
    Await(Auth().SignInAnonymously());
    // The e-mail address is linked before the platform, so the order checked below cannot come
    // from the order of linking.
    Await(Auth().LinkWithCredential(Backend::EmailAuthProvider::GetCredential("ana@example.com", "pw-12345")));
    EXPECT_TRUE(command.IsLinked());
    EXPECT_TRUE(command.IsEmailLinked());
    EXPECT_FALSE(command.IsPlatformLinked());
    EXPECT_EQ(command.GetLinkProvider(), "password");

    const auto linked = Await(command.LinkCredential(PlayGames("g-1")));
    EXPECT_EQ(linked.Status, LinkProviderCommand::LinkStatus::Success) << linked.Reason;
    EXPECT_EQ(command.GetLinkedProviders(), (Providers{platform, "password"}));
    // The single answer moves from "password" to the platform's id once both are linked.
    EXPECT_EQ(command.GetLinkProvider(), platform);
    EXPECT_FALSE(command.HasProvider("PASSWORD")) << "provider ids compare exactly";
}

TEST_F(LinkProviderCommandTest, APlatformAccountOfAnotherPlayerIsAlreadyLinkedWithItsCredential) {
    // Another account takes the platform id first, which makes the link below collide.
    OtherAccountWith(PlayGames("g-other"));
    Await(Auth().SignInAnonymously());
    const auto result = Await(command.LinkCredential(PlayGames("g-other")));
    EXPECT_EQ(result.Status, LinkProviderCommand::LinkStatus::AlreadyLinked);
    // The credential is handed back so that the caller can decide to sign in to the other account
    // with it.
    EXPECT_TRUE(result.NewCredential);
    EXPECT_FALSE(command.IsLinked()) << "the command does not switch accounts";
}

TEST_F(LinkProviderCommandTest, AFailedLinkIsAFailureWithItsReason) {
    Await(Auth().SignInAnonymously());
    // An empty credential is refused through the result, not by an exception that the caller would
    // have to catch.
    const auto result = Await(command.LinkCredential(Backend::Credential()));
    EXPECT_EQ(result.Status, LinkProviderCommand::LinkStatus::Failure);
    EXPECT_FALSE(result.Reason.empty());
}

}  // namespace
