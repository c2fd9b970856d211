#include "core/CoreInstaller.h"

#include <memory>
#include <typeindex>

#include "framework/core/AppTrackingTransparency.h"
#include "framework/core/ApplicationLifecycle.h"
#include "framework/core/AsyncProcessor.h"
#include "framework/core/CoreDebugSettings.h"
#include "framework/core/ErrorEvents.h"
#include "framework/core/ExceptionHandler.h"
#include "framework/core/NetworkStatus.h"
#include "framework/core/PlayerSessionData.h"
#include "framework/core/TestSettings.h"
#include "framework/core/TimeProvider.h"
#include "framework/data/FileIO.h"
#include "platform/async/Scheduler.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequests.h"

namespace Tesk::Installers {

std::shared_ptr<Core::Save::FileIO> CoreInstaller::MakeFileIO(Di::Container& c) {
    int writeJsonVersion = 0;
    {
        Di::Container::RequesterScope requester(c, std::type_index(typeid(Core::Save::FileIO)));
        writeJsonVersion = *std::static_pointer_cast<int>(
            c.ResolveValueRaw(std::type_index(typeid(int)), CoreInstaller::kWriteJsonVersion));
    }
    auto files = c.Resolve<Engine::AppFiles>();
    auto scheduler = c.Resolve<Async::Scheduler>();
    auto analytics = c.TryResolve<Core::Analytics::IAnalyticsProvider>();
    return std::make_shared<Core::Save::FileIO>(writeJsonVersion, files->PersistentDataPath(), *scheduler, analytics);
}

void CoreInstaller::InstallBindings(Di::Container& c) {
    using namespace Tesk::Core;
    c.Bind<IAsyncProcessor>().To<AsyncProcessor>().FromNewComponentOnNewObject(AsyncProcessor::kObjectName).AsSingle();
    c.BindInterfacesAndSelfTo<TimeProvider>().AsSingle();
    c.Bind<IApplicationLifecycle>()
        .To<ApplicationLifecycle>()
        .FromNewComponentOnNewObject(ApplicationLifecycle::kObjectName)
        .AsSingle();
    c.BindInterfacesAndSelfTo<SessionData::PlayerSessionData>().AsSingle();
    c.Bind<Debugging::ITestSettings>().To<Debugging::TestSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<Util::Network::NetworkStatus>().AsSingle();
    c.Bind<Save::IFileIO>().To<Save::FileIO>().FromMethod(&CoreInstaller::MakeFileIO).AsSingle();
    c.Bind<Debugging::ICoreDebugSettings>().To<Debugging::CoreDebugSettings>().AsSingle();
    c.Bind<Util::IExceptionHandler>().To<Util::ExceptionHandler>().AsSingle();
    c.Bind<Util::ErrorEvents>().AsSingle();
    c.Bind<Ads::AppTrackingTransparency>().AsSingle();
    // The log's filter is the program's to set (src/startup/App.cpp), not an installer's.
}

PF_INSTALLER(CoreInstaller, "CoreInstaller");

}  // namespace Tesk::Installers
