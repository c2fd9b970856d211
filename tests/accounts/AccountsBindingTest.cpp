// The account services are bound by an installer in one line each, over the backend's parts
// that the program lends to the app-wide container.
#include <gtest/gtest.h>

#include "accounts/BackendAuthentication.h"
#include "accounts/GameServiceAuthenticationProvider.h"
#include "accounts/ServerFunctions.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/GameServicePlatform.h"
#include "platform/backend/IFunctions.h"
#include "platform/di/Container.h"
#include "support/Lend.h"

using namespace Pebblefen;

namespace {

// Adds nothing of its own: the scheduler, the backend, Await(), Auth() and PlayGames() come from
// BackendFixture.
class AccountsBindingTest : public BackendTest::BackendFixture {};

TEST_F(AccountsBindingTest, EachServiceBindsInOneLineOverTheLentBackend) {
    Di::Container app("ProjectContext");
    // The container gets the fixture's own objects, so the services it builds act on the same
    // backend the test drives through Auth().
    app.Bind<Async::Scheduler>().FromInstance(TestSupport::Lend(scheduler));
    app.Bind<Backend::IAuthentication>().FromInstance(TestSupport::Lend(backend->Auth()));
    app.Bind<Backend::IFunctions>().FromInstance(TestSupport::Lend(backend->Functions()));
    app.Bind<Backend::GameServicePlatform>().FromInstance(TestSupport::Lend(backend->GameService()));

    app.Bind<Accounts::ServerFunctions>().AsSingle().NonLazy();
    app.Bind<Accounts::BackendAuthentication>().AsSingle();
    // One object has to answer for both the class and its interface; the pointer comparison below
    // fails if the container makes two.
    app.BindInterfacesAndSelfTo<Accounts::GameServiceAuthenticationProvider>().AsSingle();
    app.Start();

    auto provider = app.Resolve<Accounts::IAuthenticationProvider>();
    EXPECT_EQ(provider, app.Resolve<Accounts::GameServiceAuthenticationProvider>());
    EXPECT_EQ(provider->ProviderId(), Backend::GameServiceAuthProvider::ProviderId);
    EXPECT_NE(app.Resolve<Accounts::ServerFunctions>(), nullptr);

    // Linking needs a signed-in account: without one TryLinkCredential() answers Failure, whatever
    // the bindings do.
    Await(Auth().SignInAnonymously());
    const auto linked = Await(app.Resolve<Accounts::BackendAuthentication>()->TryLinkCredential(PlayGames("g-bound")));
    EXPECT_EQ(linked.Status, Accounts::LinkCredentialStatus::Success);
}

}  // namespace
