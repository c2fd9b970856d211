#pragma once
// Binds the save manager of one record, with the slot it saves in, under its interfaces and
// itself; every subsystem binds its own records this way in its install function:
//
//   Pebblefen::Framework::Data::BindRecord<PlayerState>(container, 0, /*eager*/ true);
//   Pebblefen::Framework::Data::BindRecord<WorldState>(container, land, false);   // one file per island
//
// A manager has tick and dispose hooks, so its container builds it (and it loads its record)
// when the container starts, after what it needs (its record's fixes and their records), else
// in binding order; `eager` marks the ones the game needs from the first frame on.
#include "framework/data/SaveManager.h"
#include "platform/di/Container.h"

namespace Pebblefen::Framework::Data {

template <class T>
void BindRecord(Di::Container& c, int slot, bool eager) {
    c.BindInstance(slot).template WhenInjectedInto<SaveManager<T>>("saveSlot");
    auto b = c.BindInterfacesAndSelfTo<SaveManager<T>>().AsSingle();
    if (eager) b.NonLazy();
}

}  // namespace Pebblefen::Framework::Data
