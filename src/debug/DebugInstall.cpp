#include "debug/DebugInstall.h"

#include "debug/DebugGoButtonMode.h"
#include "debug/DebugIslandTesting.h"
#include "debug/DebugItemCatalog.h"
#include "debug/DebugMenuSwitch.h"
#include "debug/DebugOrderSwitch.h"
#include "debug/DebugPowerMergeValues.h"
#include "debug/DebugSettings.h"
#include "debug/items/DebugRecipeCommand.h"
#include "debug/menu/DebugMenuOpener.h"
#include "debug/testing/AutoTestRunner.h"
#include "debug/testing/TestScenario.h"
#include "framework/core/ITestSettings.h"
#include "platform/async/Scheduler.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "rewards/IRewardQueue.h"

namespace Pebblefen::Debug {

void DeclareGlobalSignals(Di::Container& c) { c.DeclareSignal<DebugRecipeCommand::InvokeSignal>(); }

void InstallGlobal(Di::Container& c) {
    c.Bind<DebugSettings>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<DebugIslandTesting>().AsSingle();
    c.BindInterfacesAndSelfTo<DebugGoButtonMode>().AsSingle();
    c.BindInterfacesAndSelfTo<DebugPowerMergeValues>().AsSingle();
    c.BindInterfacesAndSelfTo<DebugOrderSwitch>().AsSingle();
    // A test launch (--test-scenario N) only: the automated test runner.
    if (c.TryResolve<TestScenario>()) c.BindInterfacesAndSelfTo<AutoTestRunner>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Debug

namespace Pebblefen::Debug {

void InstallGame(Di::Container& c) { c.BindInterfacesAndSelfTo<DebugRecipeCommand>().AsSingle().NonLazy(); }

void InstallWorld(Di::Container& c) {
    // The island's container sees the game's and the interface's too, so the catalogue reaches
    // the island's own services (its merchant, its caches); it goes with the island.
    auto menuSwitch = c.TryResolve<DebugMenuSwitch>();
    if (!menuSwitch || !menuSwitch->BindMenu) return;
    c.Bind<DebugMenuOpener>()
        .FromMethod([](Di::Container& owner) {
            return std::make_shared<DebugMenuOpener>(owner.Resolve<Di::SignalBus>(), owner.Resolve<Engine::Runtime>(),
                                                     [&owner] { return BuildDebugItemCatalog(owner); });
        })
        .AsSingle();
}

}  // namespace Pebblefen::Debug
