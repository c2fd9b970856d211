#include "world/WorldInstall.h"

#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "world/CloudSpawner.h"
#include "world/CloudsClearedNotice.h"
#include "world/MainCamera.h"
#include "world/OverlayClickHandler.h"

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

void InstallUserInterface(Di::Container& c) { c.BindInterfacesAndSelfTo<OverlayClickHandler>().AsSingle().NonLazy(); }

void InstallGame(Di::Container& c) {
    c.BindInterfacesAndSelfTo<MainCamera>().FromComponentInScene().AsSingle().NonLazy();
}

void InstallWorld(Di::Container& c) { c.BindFactory<RandomCloud>().FromCopyOf("RandomCloud", "Clouds"); }

}  // namespace Pebblefen::World
