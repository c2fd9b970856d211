/*
 * Moves tiles from storage back to the board and answers whether a tile may be stored. Remove
 * requests from both storage views arrive as signals and share one path: take the entry out, place
 * it on the board, then commit the take and call OnSuccess. If placing fails, the entry is put
 * back and neither of the last two steps happens. Ordinary items are addressed by slot index,
 * producers by type.
 */
#include "board/MergeStorageCommand.h"

#include <string>

#include "board/IMergeTile.h"
#include "board/MergeGrid.h"
#include "board/OnboardingSwitches.h"
#include "data/DataLoader.h"
#include "data/records/MergeGridState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "producers/storage/MergeStorage.h"

namespace Pebblefen::Board {

using Producers::MergeStorageListViewRemoveSignal;
using Producers::MergeStorageViewRemoveSignal;
using Producers::StorageRemoveRequest;

MergeStorageCommand::MergeStorageCommand(std::shared_ptr<Di::SignalBus> signals,
                                         std::shared_ptr<Producers::MergeStorage> storage,
                                         std::shared_ptr<Later<MergeGrid>> board,
                                         std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
                                         std::shared_ptr<Data::IDataLoader> dataLoader,
                                         std::shared_ptr<OnboardingSwitches> onboarding,
                                         std::shared_ptr<Later<Producers::IMergeStorageButton>> button)
    : signals_(std::move(signals)),
      storage_(std::move(storage)),
      board_(std::move(board)),
      gridState_(std::move(gridState)),
      dataLoader_(std::move(dataLoader)),
      onboarding_(std::move(onboarding)),
      button_(std::move(button)) {}

void MergeStorageCommand::Initialize() {
    onRemoveNew_ =
        signals_->Subscribe<MergeStorageViewRemoveSignal>([this](const MergeStorageViewRemoveSignal& s) { Remove(s); });
    onRemoveOld_ = signals_->Subscribe<MergeStorageListViewRemoveSignal>(
        [this](const MergeStorageListViewRemoveSignal& s) { Remove(s); });
}

// Assigning empty subscriptions releases the handlers, which capture this.
void MergeStorageCommand::Dispose() {
    onRemoveNew_ = {};
    onRemoveOld_ = {};
}

// The checks go from special to general. With the onboarding switch on, a root producer is decided
// by WouldRetire alone, whatever the free slots. An unlocked producer slot needs no inventory
// room. Otherwise a slot must be free: 5 items with 6 slots pass, 6 with 6 do not.
bool MergeStorageCommand::CanStoreItem(IMergeTile& tile) const {
    const Data::TileType type = tile.Type();
    if (onboarding_->IsEnabled("BlockProducerStorage") && dataLoader_->TileConfig().IsRootProducer(type))
        return storage_->WouldRetire(type, tile.Level());
    if (storage_->IsProducerSlotUnlocked(type)) return true;
    const auto& inventory = gridState_->Data().MergeInventoryState;
    return static_cast<int>(inventory.Contents.size()) < inventory.SlotsAvailable;
}

void MergeStorageCommand::Add(Data::TileType type, int level, std::optional<Data::ProducerState> producerState,
                              bool isAutomatic) {
    storage_->Add(type, level, std::move(producerState), isAutomatic);
}

// Returns false if there is no board or it refuses the tile, leaving the entry untouched so the
// caller can put it back. A placed tile is saved at once, before the caller commits the take.
bool MergeStorageCommand::Place(const Data::MergeTileData& entry) {
    MergeGrid* board = board_->Get();
    if (!board) return false;
    // Only what a stored tile keeps: its kind, level and producer state.
    Data::MergeTileData tile;
    tile.Type = entry.Type;
    tile.Level = entry.Level;
    tile.ProducerState = entry.ProducerState;
    if (!board->PlaceNewTile(tile)) return false;
    board->ForceBoardSave();
    return true;
}

void MergeStorageCommand::Remove(const StorageRemoveRequest& request) {
    MergeGrid* board = board_->Get();
    // Checked before anything is taken, so a full board leaves storage unchanged.
    if (!board || board->IsFull()) {
        Engine::Log::Info(FullBoardMessage);
        return;
    }
    if (request.IsProducer) return RemoveProducer(request);
    auto& contents = gridState_->Data().MergeInventoryState.Contents;
    // The index comes from a view and may no longer match the contents, so it is checked before
    // use.
    if (request.Index < 0 || request.Index >= static_cast<int>(contents.size())) {
        Engine::Log::Error("Can't remove from storage: no item in slot " + std::to_string(request.Index));
        return;
    }
    Data::MergeTileData entry = storage_->TakeAt(request.Index);
    if (!Place(entry)) {
        // Going back in at the same index restores the order: taking B from A, B, C leaves A, C,
        // and inserting at 1 gives A, B, C again.
        contents.insert(contents.begin() + request.Index, std::move(entry));
        Engine::Log::Error("Can't remove from storage: the board took no tile");
        return;
    }
    // The flag tells the storage which kind was taken: false for a slot item, true for a producer.
    storage_->CommitTake(entry, false);
    if (request.OnSuccess) request.OnSuccess();
}

void MergeStorageCommand::RemoveProducer(const StorageRemoveRequest& request) {
    MergeGrid* board = board_->Get();
    if (!board || board->IsFull()) {
        Engine::Log::Info(FullBoardMessage);
        return;
    }
    auto entry = storage_->TakeProducer(request.Type);
    // No stored producer of that type ends the request quietly, with no log line and no OnSuccess
    // call.
    if (!entry) return;
    if (!Place(*entry)) {
        auto& retired = gridState_->Data().MergeInventoryState.DeprecatedProducers;
        // A refused producer goes in at the front of the list. The entry is moved from here, which
        // is fine because this branch returns before the commit reads it.
        retired.insert(retired.begin(), std::move(*entry));
        Engine::Log::Error("Can't remove from storage: the board took no tile");
        return;
    }
    storage_->CommitTake(*entry, true);
    if (request.OnSuccess) request.OnSuccess();
}

}  // namespace Pebblefen::Board
