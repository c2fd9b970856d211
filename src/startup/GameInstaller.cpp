#include "startup/GameInstaller.h"

#include "data/GameData.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"
#include "platform/di/InstallerRegistry.h"
#include "startup/GameMain.h"
#include "world/MainCamera.h"

namespace Pebblefen {

void GameInstaller::InstallBindings(Di::Container& c) {
    c.BindInterfacesAndSelfTo<Game::GameMain>().AsSingle();
    c.BindInterfacesAndSelfTo<World::MainCamera>().FromComponentInScene().AsSingle().NonLazy();
}

PF_INSTALLER(GameInstaller, "GameInstaller");

}  // namespace Pebblefen
