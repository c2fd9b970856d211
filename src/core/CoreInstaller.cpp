/*
 * Fills a container with the framework's basic services, one instance each. Most bindings name
 * only types, but the file layer goes through a factory method, because it takes a keyed number
 * and a path that are looked up when it is made. That number must therefore be bound in the
 * container before the file layer is first resolved.
 */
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
#include "platform/content/ContentSystem.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequests.h"

namespace Pebblefen::Core {

std::shared_ptr<Framework::Data::FileIO> CoreInstaller::MakeFileIO(Di::Container& c) {
    int writeJsonVersion = 0;
    {
        // InstallGlobal binds the number only for injection into FileIO, so the lookup has to run
        // with FileIO named as the requester. The inner block ends that before the other services
        // are resolved.
        Di::Container::RequesterScope requester(c, std::type_index(typeid(Framework::Data::FileIO)));
        // The cast is unchecked: the value under this key must be bound as an int, as the literal
        // 1 in InstallGlobal is.
        writeJsonVersion = *std::static_pointer_cast<int>(
            c.ResolveValueRaw(std::type_index(typeid(int)), CoreInstaller::kWriteJsonVersion));
    }
    auto files = c.Resolve<Engine::AppFiles>();
    auto scheduler = c.Resolve<Async::Scheduler>();
    // Analytics is optional here, so the file layer can be built in a container that binds none.
    auto analytics = c.TryResolve<Framework::Core::IAnalyticsProvider>();
    return std::make_shared<Framework::Data::FileIO>(writeJsonVersion, files->PersistentDataPath(), *scheduler,
                                                     analytics);
}

void CoreInstaller::InstallBindings(Di::Container& c) {
    using namespace Pebblefen::Framework::Core;
    // InstallProject binds this service too, as it does the lifecycle, session data, exception
    // handler and error events; these bindings give the installing container its own.
    c.Bind<IAsyncProcessor>().To<AsyncProcessor>().FromNewComponentOnNewObject(AsyncProcessor::kObjectName).AsSingle();
    c.BindInterfacesAndSelfTo<TimeProvider>().AsSingle();
    c.Bind<IApplicationLifecycle>()
        .To<ApplicationLifecycle>()
        .FromNewComponentOnNewObject(ApplicationLifecycle::kObjectName)
        .AsSingle();
    c.BindInterfacesAndSelfTo<Framework::Core::PlayerSessionData>().AsSingle();
    c.Bind<Framework::Core::ITestSettings>().To<Framework::Core::TestSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<Framework::Core::NetworkStatus>().AsSingle();
    c.Bind<Framework::Data::IFileIO>().To<Framework::Data::FileIO>().FromMethod(&CoreInstaller::MakeFileIO).AsSingle();
    c.Bind<Framework::Core::ICoreDebugSettings>().To<Framework::Core::CoreDebugSettings>().AsSingle();
    // Not marked NonLazy, unlike the binding in InstallProject, which is eager to hear the log
    // early.
    c.Bind<Framework::Core::IExceptionHandler>().To<Framework::Core::ExceptionHandler>().AsSingle();
    c.Bind<Framework::Core::ErrorEvents>().AsSingle();
    c.Bind<Framework::Core::AppTrackingTransparency>().AsSingle();
    // The log's filter is the program's to set (src/startup/App.cpp), not an installer's.
}

PF_INSTALLER(CoreInstaller, "CoreInstaller");

}  // namespace Pebblefen::Core
