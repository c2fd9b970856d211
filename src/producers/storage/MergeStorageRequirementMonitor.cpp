/*
 * Rereads the saved storage contents on each store, take or needs change and fires the complete
 * list of tiles that tasks ask for. No earlier result is kept, so a listener can replace its flags
 * outright. Nothing is heard until Initialize runs, and Dispose undoes it.
 */
#include "producers/storage/MergeStorageRequirementMonitor.h"

#include "data/records/MergeGridState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "producers/storage/MergeStorage.h"

namespace Pebblefen::Producers {

MergeStorageRequirementMonitor::MergeStorageRequirementMonitor(
    std::shared_ptr<Di::SignalBus> signalBus,
    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState,
    Di::Optional<IStorageTaskNeeds> taskNeeds)
    : signalBus_(std::move(signalBus)), mergeGridState_(std::move(mergeGridState)), taskNeeds_(taskNeeds.Shared()) {}

MergeStorageRequirementMonitor::~MergeStorageRequirementMonitor() { Dispose(); }

void MergeStorageRequirementMonitor::Initialize() {
    // The list comes from the save and not from the signal, so the save must already hold the
    // change when these signals fire.
    onAdd_ = signalBus_->Subscribe<MergeStorage::ItemStoredSignal>([this] { Announce(); });
    onRemove_ = signalBus_->Subscribe<MergeStorage::ItemTakenSignal>([this] { Announce(); });
    if (taskNeeds_) needsListener_ = taskNeeds_->AddOnNeedsChanged([this] { Announce(); });
}

void MergeStorageRequirementMonitor::Dispose() {
    onAdd_.Reset();
    onRemove_.Reset();
    // Zero means no listener is held, so the destructor's call after an earlier Dispose removes
    // nothing twice.
    if (taskNeeds_ && needsListener_ != 0) taskNeeds_->RemoveOnNeedsChanged(needsListener_);
    needsListener_ = 0;
}

std::vector<Data::MergeTileData> MergeStorageRequirementMonitor::NeededItems() const {
    std::vector<Data::MergeTileData> needed;
    if (!taskNeeds_) return needed;
    for (const Data::MergeTileData& entry : mergeGridState_->Data().MergeInventoryState.Contents)
        if (taskNeeds_->HasTask(entry.Level, entry.Type)) needed.push_back(entry);
    return needed;
}

void MergeStorageRequirementMonitor::Announce() { signalBus_->Fire(ItemsNeededSignal{NeededItems()}); }

}  // namespace Pebblefen::Producers
