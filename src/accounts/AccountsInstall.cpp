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

// The raw analytics pipeline (the core's) sends its batches through the callable functions.
void InstallProject(Di::Container& c) {
    c.BindInterfacesAndSelfTo<ServerFunctions>().AsSingle().NonLazy();
    c.Bind<Framework::Core::IAnalyticsBatchSender>().To<Accounts::ServerFunctionsBatchSender>().AsSingle();
}

void InstallBootstrap(Di::Container& c) { BindSignIn(c); }

void InstallGlobal(Di::Container& c) { BindSignIn(c); }

}  // namespace Pebblefen::Accounts
