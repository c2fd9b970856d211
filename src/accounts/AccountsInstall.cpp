#include "accounts/AccountsInstall.h"

#include "accounts/BackendAuthentication.h"
#include "accounts/GameServiceAuthenticationProvider.h"
#include "accounts/ServerFunctions.h"
#include "accounts/ServerFunctionsBatchSender.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/GameServicePlatform.h"
#include "platform/di/Container.h"

namespace Pebblefen::Accounts {

namespace {

void BindSignIn(Di::Container& c) {
    c.Bind<BackendAuthentication>().AsSingle();
    c.BindInterfacesAndSelfTo<GameServiceAuthenticationProvider>().AsSingle();
}

}  // namespace

// The analytics batch sender came with the game's analytics (GameAnalyticsInstaller, in the
// core's install, which runs next); it is made only when the raw analytics pipeline asks for it,
// so binding it first is safe.
void InstallProject(Di::Container& c) {
    c.BindInterfacesAndSelfTo<ServerFunctions>().AsSingle().NonLazy();
    c.Bind<Framework::Core::IAnalyticsBatchSender>().To<Accounts::ServerFunctionsBatchSender>().AsSingle();
}

void InstallBootstrap(Di::Container& c) { BindSignIn(c); }

// Came after the core services and before the data assets; both are made only when asked for.
void InstallGlobal(Di::Container& c) { BindSignIn(c); }

}  // namespace Pebblefen::Accounts
