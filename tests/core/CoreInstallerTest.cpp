// The framework core's installer: what it binds, where its components live, and the log filter
// it leaves behind.
#include <gtest/gtest.h>

#include <memory>

#include "core/CoreInstaller.h"
#include "framework/core/AppTrackingTransparency.h"
#include "framework/core/ApplicationLifecycle.h"
#include "framework/core/AsyncProcessor.h"
#include "framework/core/CoreDebugSettings.h"
#include "framework/core/CoreServicesTestSupport.h"
#include "framework/core/ErrorEvents.h"
#include "framework/core/ExceptionHandler.h"
#include "framework/core/NetworkStatus.h"
#include "framework/core/PlayerSessionData.h"
#include "framework/core/TestSettings.h"
#include "framework/core/TimeProvider.h"
#include "framework/data/FileIO.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceTestSupport.h"
#include "platform/engine/WebRequests.h"
#include "platform/tween/Timers.h"

using namespace Pebblefen::Framework::Core;

namespace {

// Members are built in declaration order and destroyed in reverse, so the two containers go before
// the runtime, files, requests and timers they borrow. A service added here has to be declared
// above `app` if a binding points at it.
class CoreInstallerTest : public ::testing::Test {
protected:
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    ServiceTest::TempFolder folder{"coreinstaller"};
    ServiceTest::LogCapture log;
    Engine::AppFiles files{folder.Path()};
    Engine::WebRequests requests{runtime};
    Engine::Timers timers{runtime};
    // Read while the fixture is being built, before SetUp installs anything, so it holds the level
    // from before the install.
    Engine::LogLevel filter = Engine::Log::Filter();
    Di::Container app{"App"};
    Di::Container global{"Preloader", &app};
    Engine::Scene& scene = runtime.Scenes().CreateScene("Preloader");

    // Uses shared_ptr's aliasing constructor with an empty owner: the result points at the object
    // but owns nothing and never deletes it. The object must outlive each copy, and a weak_ptr
    // made from such a pointer counts as expired at once.
    template <class T>
    static std::shared_ptr<T> Lend(T& object) {
        return std::shared_ptr<T>(std::shared_ptr<T>(), &object);
    }
    // The order matters: the outer container gets its bindings first, the inner one gets its
    // scene, then the installer runs and Start comes last. The scene has to be set by then because
    // the tests look for the component objects in it.
    void SetUp() override {
        app.SetRuntime(&runtime);
        app.Bind<Engine::Runtime>().FromInstance(Lend(runtime));
        app.Bind<Async::Scheduler>().FromInstance(Lend(runtime.Scheduler()));
        app.Bind<Engine::AppFiles>().FromInstance(Lend(files));
        app.Bind<Engine::WebRequests>().FromInstance(Lend(requests));
        app.Bind<Engine::Timers>().FromInstance(Lend(timers));
        app.Bind<Pebblefen::Framework::Core::IAnalyticsProvider>().To<CoreTest::RecordingAnalytics>().AsSingle();
        app.Bind<Pebblefen::Framework::Core::ICoreServerSettings>().To<CoreTest::FakeCoreServerSettings>().AsSingle();
        global.SetScene(&scene);
        // This 1 is tied to FileIO and to the kWriteJsonVersion identifier, so it doesn't act as a
        // general int binding. It comes back as WriteJsonVersion() in the file layer test.
        global.BindInstance(1).WhenInjectedInto<Pebblefen::Framework::Data::FileIO>(
            Pebblefen::Core::CoreInstaller::kWriteJsonVersion);
        global.InstallByName("CoreInstaller");
        global.Start();
    }
    // Disposes the inner container while everything it borrowed still exists. The log filter is
    // reached through static calls and outlives the fixture, so a changed level would otherwise
    // carry over into later tests.
    void TearDown() override {
        global.Dispose();
        Engine::Log::SetFilter(filter);
    }
};

// Comparing addresses proves that the resolved service is the very component attached to the named
// object, not a second instance. The null checks are ASSERTs because the lines after them
// dereference what Find returned.
TEST_F(CoreInstallerTest, TheRoutineHostAndTheLifecycleAreComponentsOnTheirOwnObjects) {
    auto processor = global.Resolve<IAsyncProcessor>();
    auto lifecycle = global.Resolve<IApplicationLifecycle>();
    ASSERT_NE(scene.Find("AsyncProcessor"), nullptr);
    ASSERT_NE(scene.Find("Lifecycle"), nullptr);
    EXPECT_EQ(scene.Find("AsyncProcessor")->GetComponent<AsyncProcessor>(), processor.get());
    EXPECT_EQ(scene.Find("Lifecycle")->GetComponent<ApplicationLifecycle>(), lifecycle.get());
}

// Two separate singletons would both resolve without error, so only the pointer comparison tells a
// shared instance from a duplicate.
TEST_F(CoreInstallerTest, ServicesBoundUnderTheirInterfacesAndSelvesAreOneInstance) {
    EXPECT_EQ(global.Resolve<ITimeProvider>().get(), global.Resolve<TimeProvider>().get());
    EXPECT_EQ(global.Resolve<Pebblefen::Framework::Core::IPlayerSessionData>().get(),
              global.Resolve<Pebblefen::Framework::Core::PlayerSessionData>().get());
    EXPECT_NE(global.Resolve<Pebblefen::Framework::Core::NetworkStatus>(), nullptr);
}

// A dynamic_cast of a null pointer is null as well, so each cast check fails both for a missing
// service and for one of another class.
TEST_F(CoreInstallerTest, BindsTheFrameworkServices) {
    EXPECT_NE(dynamic_cast<Pebblefen::Framework::Core::TestSettings*>(
                  global.Resolve<Pebblefen::Framework::Core::ITestSettings>().get()),
              nullptr);
    EXPECT_NE(dynamic_cast<Pebblefen::Framework::Core::CoreDebugSettings*>(
                  global.Resolve<Pebblefen::Framework::Core::ICoreDebugSettings>().get()),
              nullptr);
    EXPECT_NE(dynamic_cast<Pebblefen::Framework::Core::ExceptionHandler*>(
                  global.Resolve<Pebblefen::Framework::Core::IExceptionHandler>().get()),
              nullptr);
    EXPECT_NE(global.Resolve<Pebblefen::Framework::Core::ErrorEvents>(), nullptr);
    EXPECT_NE(global.Resolve<Pebblefen::Framework::Core::AppTrackingTransparency>(), nullptr);
}

TEST_F(CoreInstallerTest, TheFileLayerWritesTheBoundEncodingInTheAppsFilesFolder) {
    auto fileIO = std::dynamic_pointer_cast<Pebblefen::Framework::Data::FileIO>(
        global.Resolve<Pebblefen::Framework::Data::IFileIO>());
    ASSERT_NE(fileIO, nullptr);
    EXPECT_EQ(fileIO->WriteJsonVersion(), 1);
    EXPECT_EQ(fileIO->SaveFolder(), files.PersistentDataPath());
}

// SetUp has already run the installer here, so any level it set would differ from the one the
// fixture recorded.
TEST_F(CoreInstallerTest, InstallingLeavesTheLogsFilterAlone) { EXPECT_EQ(Engine::Log::Filter(), filter); }

// The lookup is by string, as in SetUp's InstallByName, so renaming an installer class without its
// registered name, or the reverse, shows up here and not at compile time.
TEST_F(CoreInstallerTest, TheFrameworkInstallersAreKnownByName) {
    const auto& registry = Di::InstallerRegistry::Global();
    EXPECT_TRUE(registry.Has("CoreInstaller"));
    EXPECT_TRUE(registry.Has("DebugInstaller"));
    EXPECT_TRUE(registry.Has("ExampleInstaller"));
}

}  // namespace
