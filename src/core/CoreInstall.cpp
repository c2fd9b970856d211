#include "core/CoreInstall.h"

#include <functional>

#include "core/AppExitDiagnostics.h"
#include "core/AttributionAdRevenueDelegate.h"
#include "core/AttributionAnalyticsProvider.h"
#include "core/AttributionHandler.h"
#include "core/AttributionServerSettings.h"
#include "core/AttributionState.h"
#include "core/AuthDiagnostics.h"
#include "core/CoreInstaller.h"
#include "core/CoreServices.h"
#include "core/CurrencyFormatter.h"
#include "core/EventAggregator.h"
#include "core/GameAnalyticsInstaller.h"
#include "core/IAppExitHistory.h"
#include "core/JournalExitHistory.h"
#include "core/LocalizedTextLoader.h"
#include "core/LocalizedTextProvider.h"
#include "core/LocalizedTextResource.h"
#include "core/MemoryMonitor.h"
#include "core/NativeShare.h"
#include "core/PerformanceMonitor.h"
#include "core/RemoteSettings.h"
#include "core/RemoteSettingsDefaults.h"
#include "core/SendAnalyticsCommand.h"
#include "core/SimpleNumberFormatter.h"
#include "core/SocialAppEventsSdk.h"
#include "framework/core/AppEventsProvider.h"
#include "framework/core/ApplicationLifecycle.h"
#include "framework/core/AsyncProcessor.h"
#include "framework/core/BackendCloudStore.h"
#include "framework/core/BackendDependencies.h"
#include "framework/core/DebugInstaller.h"
#include "framework/core/ErrorEvents.h"
#include "framework/core/ExceptionHandler.h"
#include "framework/core/Haptics.h"
#include "framework/core/IntervalTimers.h"
#include "framework/core/LoadTimeTracker.h"
#include "framework/core/PlayerSessionData.h"
#include "framework/core/Versioning.h"
#include "framework/data/BindRecord.h"
#include "framework/data/FileIO.h"
#include "framework/ui/AddressableAssetLoader.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IStorage.h"
#include "platform/backend/RemoteConfigBackend.h"
#include "platform/backend/SocialSdk.h"
#include "platform/base/RandomSource.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/Container.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequests.h"
#include "platform/tween/Timers.h"
#include "platform/ui/ResourceDictionary.h"

namespace Pebblefen::Core {

std::shared_ptr<Framework::Core::LoadTimeTracker> MakeLoadTimeTracker(Di::Container& c) {
    std::function<double()> draw = [random = c.Resolve<Engine::IRandomSource>()] {
        return random->RangeInclusive(0.0f, 1.0f);
    };
    return c.Instantiate<Framework::Core::LoadTimeTracker>(std::move(draw));
}

void InstallProject(Di::Container& c) {
    using namespace Pebblefen::Framework::Core;
    c.Bind<IAsyncProcessor>().To<AsyncProcessor>().FromNewComponentOnNewObject(AsyncProcessor::kObjectName).AsSingle();
    c.Install<GameAnalyticsInstaller>();
    c.Bind<Core::RemoteSettingsDefaults>().AsSingle();
    c.Bind<Backend::RemoteConfigBackend>().AsSingle();
    c.BindInterfacesAndSelfTo<Core::RemoteSettings>()
        .FromNewComponentOnNewObject("RemoteSettings")
        .AsSingle()
        .NonLazy();
    // The version facts: one copy for the process, so they survive restarts of the boot scene
    // (bound here rather than in the boot container, whose scene is replaced at every restart).
    c.BindInterfacesAndSelfTo<Framework::Core::Versioning>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<Framework::Core::LoadTimeTracker>().FromMethod(&MakeLoadTimeTracker).AsSingle().NonLazy();
    // Eager, so it hears the log from the first frame on.
    c.Bind<Framework::Core::IExceptionHandler>().To<Framework::Core::ExceptionHandler>().AsSingle().NonLazy();
    c.Bind<Framework::Core::ErrorEvents>().AsSingle();
    c.BindInterfacesAndSelfTo<Framework::Core::PlayerSessionData>().AsSingle();
    c.Bind<IApplicationLifecycle>()
        .To<ApplicationLifecycle>()
        .FromNewComponentOnNewObject(ApplicationLifecycle::kObjectName)
        .AsSingle();
    // The texts read the language table and the device's language.
    c.Bind<Core::LocalizedTextLoader>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<Core::LocalizedTextProvider>().AsSingle().NonLazy();
    // The declarative views' text dictionaries.
    c.Bind<Engine::ResourceDictionaries>().AsSingle();
    // Diagnostics the boot chain reports through.
    c.Bind<Core::AuthDiagnostics>().AsSingle();
    c.Bind<Core::IAppExitHistory>().To<Core::JournalExitHistory>().AsSingle();
    c.Bind<Core::AppExitDiagnostics>().AsSingle();
}

void InstallBootstrap(Di::Container& c) {
    c.BindInterfacesAndSelfTo<Framework::Core::BackendDependencies>().AsSingle();
}

void InstallGlobal(Di::Container& c) {
    c.BindInterfacesAndSelfTo<Framework::Core::IntervalTimers>().AsSingle();
    c.BindInterfacesAndSelfTo<Core::CurrencyFormatter>().AsSingle().NonLazy();
    // The framework core; its file layer writes the binary encoding (version 1).
    c.BindInstance(1).WhenInjectedInto<Framework::Data::FileIO>(Core::CoreInstaller::kWriteJsonVersion);
    c.Install<Core::CoreInstaller>();
    // App events, through the social SDK stand-in.
    c.Bind<Backend::SocialSdk>().AsSingle();
    c.Bind<Framework::Core::IAppEventsSdk>().To<Core::SocialAppEventsSdk>().AsSingle();
    c.BindInterfacesAndSelfTo<Framework::Core::AppEventsProvider>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<CoreServices>().AsSingle();
    // The preload level's own remote settings, beside the app-wide ones.
    c.BindInterfacesAndSelfTo<Core::RemoteSettings>()
        .FromNewComponentOnNewObject("RemoteSettings")
        .AsSingle()
        .NonLazy();
    c.BindInterfacesAndSelfTo<Core::NativeShare>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<Core::SimpleNumberFormatter>().AsSingle();
    // The text table, published to the declarative views.
    c.BindInterfacesAndSelfTo<Core::LocalizedTextResource>().AsSingle().NonLazy();
    // The cloud file store, haptics, the analytics command with its aggregator and install
    // attribution. The attribution record is bound with these services, after the records of the
    // global list, so it is written after them when the app pauses.
    c.Bind<Framework::Core::ICloudStore>().To<Framework::Core::BackendCloudStore>().AsSingle();
    c.BindInterfacesAndSelfTo<Framework::Core::Haptics>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<Core::SendAnalyticsCommand>().AsSingle();
    c.BindInterfacesAndSelfTo<Core::EventAggregator>().AsSingle().NonLazy();
    Framework::Data::BindRecord<Core::AttributionState>(c, 0, true);
    c.Bind<Core::IAttributionServerSettings>().To<Core::AttributionServerSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<Core::AttributionAdRevenueDelegate>().AsSingle();
}

void InstallPreload(Di::Container& c) {
    // The preloader and the world loader time their steps with it.
    c.BindInterfacesAndSelfTo<Framework::Core::LoadTimeTracker>().FromMethod(&MakeLoadTimeTracker).AsSingle().NonLazy();
}

void InstallGame(Di::Container& c) {
    c.BindInterfacesAndSelfTo<Core::PerformanceMonitor>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<Core::MemoryMonitor>().AsSingle().NonLazy();
    // Does nothing until consent reaches it.
    c.BindInterfacesAndSelfTo<Core::AttributionHandler>().AsSingle().NonLazy();
}

void InstallWorld(Di::Container& c) { c.Install<Framework::Core::DebugInstaller>(); }

}  // namespace Pebblefen::Core
