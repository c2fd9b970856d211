#include "accounts/AccountsInstall.h"

#include "accounts/AppFinder.h"
#include "accounts/BackendAuthentication.h"
#include "accounts/DefaultNotificationScheduler.h"
#include "accounts/DeviceNotificationManager.h"
#include "accounts/DeviceReviewRequest.h"
#include "accounts/DynamicLinkProvider.h"
#include "accounts/EmailLinkCommand.h"
#include "accounts/ForcedUpdate.h"
#include "accounts/GameServiceAuthenticationProvider.h"
#include "accounts/LinkProviderCommand.h"
#include "accounts/PromoProvider.h"
#include "accounts/PushNotification.h"
#include "accounts/RemoteAccountSettings.h"
#include "accounts/ServerFunctions.h"
#include "accounts/ServerFunctionsBatchSender.h"
#include "accounts/UserPromptSettings.h"
#include "accounts/UserPrompts.h"
#include "core/AuthDiagnostics.h"
#include "core/ILocalizedTextProvider.h"
#include "core/IServerSettings.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IAsyncProcessor.h"
#include "framework/core/ICloudStore.h"
#include "framework/core/ICoreGameData.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ISharedOverlayView.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/GameServicePlatform.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Clock.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/InAppReview.h"
#include "platform/engine/InstalledApps.h"
#include "platform/engine/LocalNotifications.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/UrlOpener.h"
#include "platform/engine/WebRequests.h"
#include "platform/tween/Timers.h"
#include "platform/ui/SpriteLibrary.h"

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

void DeclareGlobalSignals(Di::Container& c) {
    // The interface opens the settings popup on it; a scene without the interface lets it go.
    c.DeclareSignal<EmailLinkCommand::SignInLinkReceivedSignal>().OptionalSubscriber();
}

// Sign-in again, and the links that open the game (they flow once the player has consented).
void InstallGlobal(Di::Container& c) {
    BindSignIn(c);
    c.BindInterfacesAndSelfTo<DynamicLinkProvider>().AsSingle().NonLazy();
    // The device's notifications, eager: the channel is there from the start, and the
    // permission is asked for at once. The push service the core services start on consent.
    c.BindInterfacesAndSelfTo<DeviceNotificationManager>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<PushNotification>().AsSingle();
    // The store's in-app review, the device's installed apps and the cross-promotions. The
    // provider starts with its container, so the overlay's panel has promotions to show.
    c.BindInterfacesAndSelfTo<DeviceReviewRequest>().AsSingle();
    c.Bind<AppFinder>().AsSingle();
    c.BindInterfacesAndSelfTo<PromoProvider>().AsSingle().NonLazy();
}

// The return reminders wait for the first run's consent from the preload scene's start.
void InstallPreload(Di::Container& c) {
    c.BindInterfacesAndSelfTo<DefaultNotificationScheduler>().AsSingle().NonLazy();
}

// The account commands the settings popup and the cloud-save policy use.
void InstallUserInterface(Di::Container& c) {
    c.BindInterfacesAndSelfTo<RemoteAccountSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<LinkProviderCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<EmailLinkCommand>().AsSingle().NonLazy();
}

// The game scene: the user prompts' settings and scheduler (the prompts themselves are bound
// by the features that make them), and the update check, which the scene's start-up runs first.
void InstallGame(Di::Container& c) {
    c.BindInterfacesAndSelfTo<UserPromptSettings>().FromAsset("RatingUserPromptSettings").AsSingle();
    c.BindInterfacesAndSelfTo<UserPrompts>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<ForcedUpdate>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Accounts
