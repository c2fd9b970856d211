#include "debug/DebugInstall.h"

#include "debug/DebugGoButtonMode.h"
#include "debug/DebugIslandTesting.h"
#include "debug/DebugSettings.h"
#include "platform/di/Container.h"

namespace Pebblefen::Debug {

void InstallGlobal(Di::Container& c) {
    c.Bind<DebugSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<DebugIslandTesting>().AsSingle();
    c.BindInterfacesAndSelfTo<DebugGoButtonMode>().AsSingle();
}

}  // namespace Pebblefen::Debug
