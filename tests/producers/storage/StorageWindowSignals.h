#pragma once
// The messages the storage windows hear and send, declared on a test's own bus: the gem payment,
// both windows' take-out requests, the storage command's and the monitors' signals.
#include "platform/di/SignalBus.h"
#include "producers/storage/MergeStorage.h"
#include "producers/storage/MergeStorageRequirementMonitor.h"
#include "producers/storage/MergeStorageView.h"
#include "producers/storage/ProducerSlotMonitor.h"
#include "producers/storage/StorageRemoveRequest.h"
#include "rewards/SpendGemsCommand.h"

namespace StorageTest {

inline void DeclareWindowSignals(Di::SignalBus& bus) {
    namespace P = Pebblefen::Producers;
    bus.DeclareSignal<Pebblefen::Rewards::SpendGemsCommand::Signal>();
    bus.DeclareSignal<Pebblefen::Producers::MergeStorageViewRemoveSignal>().OptionalSubscriber();
    bus.DeclareSignal<Pebblefen::Producers::MergeStorageListViewRemoveSignal>().OptionalSubscriber();
    bus.DeclareSignal<Pebblefen::Producers::MergeStorageView::RefreshProducersSignal>().OptionalSubscriber();
    bus.DeclareSignal<Pebblefen::Producers::MergeStorage::ItemStoredSignal>().OptionalSubscriber();
    bus.DeclareSignal<Pebblefen::Producers::MergeStorageRequirementMonitor::ItemsNeededSignal>().OptionalSubscriber();
    bus.DeclareSignal<Pebblefen::Producers::ProducerSlotMonitor::AvailableProducerSlots>().OptionalSubscriber();
}

}  // namespace StorageTest
