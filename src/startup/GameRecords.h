#pragma once
// The save managers of the game's records: BindRecord binds one record's manager with its slot;
// the global container's records (slot 0, in the order the global level binds them) and the
// install-attribution services beside them.
#include "data/framework/SaveManager.h"
#include "platform/di/Container.h"

namespace Pebblefen {

template <class T>
void BindRecord(Di::Container& c, int slot, bool eager) {
    c.BindInstance(slot).template WhenInjectedInto<Tesk::Core::Save::SaveManager<T>>("saveSlot");
    auto b = c.BindInterfacesAndSelfTo<Tesk::Core::Save::SaveManager<T>>().AsSingle();
    if (eager) b.NonLazy();
}

void BindGlobalRecords(Di::Container& container);
void BindGlobalAttribution(Di::Container& container);

}  // namespace Pebblefen
