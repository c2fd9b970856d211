#include "collections/CollectionsInstall.h"

#include "collections/CollectionResolver.h"
#include "collections/CollectionsViewPresenter.h"
#include "collections/ShardDuplicates.h"
#include "collections/Shards.h"
#include "data/DataLoader.h"
#include "events/EventSchedule.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Collections {

void InstallUserInterface(Di::Container& c) {
    // The current collection (the running season's or the default), made when first asked.
    c.BindInterfacesAndSelfTo<CollectionResolver>().AsSingle();
    // The current collection's shards and which are held, eager; the duplicates when first asked.
    c.BindInterfacesAndSelfTo<Shards>().AsSingle().NonLazy();
    c.Bind<ShardDuplicates>().AsSingle();
    InstallViewPresenter(c);
}

}  // namespace Pebblefen::Collections
