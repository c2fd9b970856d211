#include "world/WorldInstall.h"

#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "world/CloudSpawner.h"
#include "world/CloudsClearedNotice.h"
#include "world/MainCamera.h"

namespace Pebblefen::World {

void DeclareGlobalSignals(Di::Container& c) {
    c.DeclareSignal<MainCamera::InitSignal>().OptionalSubscriber();
    c.DeclareSignal<CloudSpawner::CloudsClearedSignal>();
}

void InstallGlobal(Di::Container& c) {
    c.Bind<CloudSpawner>().FromComponentInScene().AsSingle();
    // Beside the cloud cover: its cleared signal as the rewards hear it.
    c.BindInterfacesAndSelfTo<CloudsClearedNotice>().AsSingle();
}

void InstallPreload(Di::Container& c) { c.BindFactory<RandomCloud>().FromCopyOf("RandomCloud", "CloudContainer"); }

void InstallGame(Di::Container& c) {
    c.BindInterfacesAndSelfTo<MainCamera>().FromComponentInScene().AsSingle().NonLazy();
}

void InstallWorld(Di::Container& c) { c.BindFactory<RandomCloud>().FromCopyOf("RandomCloud", "Clouds"); }

}  // namespace Pebblefen::World
