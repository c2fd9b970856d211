#include "accounts/AccountsInstall.h"

#include "accounts/FirebaseAuthentication.h"
#include "accounts/GooglePlayGamesAuthenticationProvider.h"
#include "accounts/ServerFunctions.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/PlayGamesPlatform.h"
#include "platform/di/Container.h"

namespace Pebblefen::Accounts {

namespace {

void BindSignIn(Di::Container& c) {
    c.Bind<FirebaseAuthentication>().AsSingle();
    c.BindInterfacesAndSelfTo<GooglePlayGamesAuthenticationProvider>().AsSingle();
}

}  // namespace

void InstallProject(Di::Container& c) { c.BindInterfacesAndSelfTo<ServerFunctions>().AsSingle().NonLazy(); }

void InstallBootstrap(Di::Container& c) { BindSignIn(c); }

// Came after the core services and before the data assets; both are made only when asked for.
void InstallGlobal(Di::Container& c) { BindSignIn(c); }

}  // namespace Pebblefen::Accounts
