#include "accounts/AccountsInstall.h"

#include "accounts/BackendAuthentication.h"
#include "accounts/DynamicLinkProvider.h"
#include "accounts/GameServiceAuthenticationProvider.h"
#include "accounts/ServerFunctions.h"
#include "accounts/ServerFunctionsBatchSender.h"
#include "framework/core/IAsyncProcessor.h"
#include "framework/core/ICloudStore.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/GameServicePlatform.h"
#include "platform/base/Clock.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"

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

// Sign-in again, and the links that open the game (they flow once the player has consented).
void InstallGlobal(Di::Container& c) {
    BindSignIn(c);
    c.BindInterfacesAndSelfTo<DynamicLinkProvider>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Accounts
