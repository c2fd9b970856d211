/*
 * Works out how many producer types could still be retired into storage and fires the number on
 * the signal bus. Four signals lead to the same full recount from the saved player and grid data,
 * so no running total is kept that could drift.
 */
#include "producers/storage/ProducerSlotMonitor.h"

#include <set>

#include "data/DataLoader.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "producers/storage/MergeStorage.h"
#include "producers/storage/MergeStorageView.h"
#include "rewards/ExperienceTracker.h"

namespace Pebblefen::Producers {

ProducerSlotMonitor::ProducerSlotMonitor(
    std::shared_ptr<Di::SignalBus> signalBus, std::shared_ptr<Data::IDataLoader> dataLoader,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState)
    : signalBus_(std::move(signalBus)),
      dataLoader_(std::move(dataLoader)),
      playerState_(std::move(playerState)),
      mergeGridState_(std::move(mergeGridState)) {}

void ProducerSlotMonitor::Initialize() {
    onXp_ = signalBus_->Subscribe<Rewards::ExperienceTracker::XpUpdatedSignal>([this] { Announce(); });
    onAdd_ = signalBus_->Subscribe<MergeStorage::ItemStoredSignal>([this] { Announce(); });
    onRemove_ = signalBus_->Subscribe<MergeStorage::ItemTakenSignal>([this] { Announce(); });
    onRefresh_ = signalBus_->Subscribe<MergeStorageView::RefreshProducersSignal>([this] { Announce(); });
    // Sends a first count at start, since the subscriptions above answer only later changes.
    Announce();
}

void ProducerSlotMonitor::Dispose() {
    onXp_.Reset();
    onAdd_.Reset();
    onRemove_.Reset();
    onRefresh_.Reset();
}

int ProducerSlotMonitor::AvailableSlots() const {
    // The saved level is compared plus one: with XpLevel 4, chains whose unlock level is 1 to 5
    // are open.
    const int shownLevel = playerState_->Data().XpLevel + 1;
    int unlocked = 0;
    for (const auto& [type, chain] : dataLoader_->TileConfig().Tiles) {
        if (chain.empty() || !chain.back().Producer) continue;
        // The chain's last entry alone decides; an unlock level of 0 or less never opens a slot.
        const int unlockLevel = chain.back().Producer->StorageUnlockLevel;
        if (unlockLevel >= 1 && shownLevel >= unlockLevel) ++unlocked;
    }
    // A set counts types, not tiles: with 3 open slots and A, A, B retired, the result is 3 - 2 =
    // 1.
    std::set<Data::TileType> held;
    for (const auto& entry : mergeGridState_->Data().MergeInventoryState.DeprecatedProducers) held.insert(entry.Type);
    return unlocked - static_cast<int>(held.size());
}

void ProducerSlotMonitor::Announce() { signalBus_->Fire(AvailableProducerSlots{AvailableSlots()}); }

}  // namespace Pebblefen::Producers
