// The board item over the storage button: the button's hover animation while the dragged tile
// is over it, and the drop into storage (SingleMergeTile.h, drop outcome 7).
#include "board/MergeGrid.h"
#include "board/MergeStorageCommand.h"
#include "board/SingleMergeTile.h"
#include "data/records/ProducerState.h"
#include "producers/storage/IMergeStorageButton.h"

namespace Pebblefen::Board {

bool SingleMergeTile::IsOverStorageButton() {
    MergeStorageCommand* storage = storage_ ? storage_->Get() : nullptr;
    Producers::IMergeStorageButton* button = storage ? storage->StorageButton() : nullptr;
    return button && button->IsEnabled() && button->Contains(WorldPosition());
}

void SingleMergeTile::UpdateStorageHover() {
    const bool over = IsOverStorageButton();
    if (over == isOnTopOfStorage_) return;
    isOnTopOfStorage_ = over;
    MergeStorageCommand* storage = storage_ ? storage_->Get() : nullptr;
    if (auto* button = storage ? storage->StorageButton() : nullptr) button->SetAnimation(over);
}

bool SingleMergeTile::StoreOnStorageButton() {
    const bool wasHovering = isOnTopOfStorage_;
    isOnTopOfStorage_ = false;
    MergeStorageCommand* storage = storage_ ? storage_->Get() : nullptr;
    if (wasHovering && storage && storage->StorageButton()) storage->StorageButton()->SetAnimation(false);
    if (!IsOverStorageButton() || IsBubbled()) return false;
    using Status = Data::ProducerState::UnlockStatusType;
    if (producerState_ && producerState_->UnlockStatus == Status::Unlocking) return false;
    if (!storage->CanStoreItem(*this)) return false;
    // The tile leaves the board and enters storage in the same record, written once by Add.
    MergeGrid* board = board_;
    isDestroying_ = true;
    HighlightSelf(false);
    board->ClearAllHighlightedTiles();
    board->SetSelectedTile(nullptr);
    board->SyncProducerStates();
    board->RemoveTile(originalPosition_, true);
    std::optional<Data::ProducerState> state;
    if (producerState_) state = *producerState_;
    storage->Add(type_, level_, std::move(state), false);
    DestroyInternal();
    board->UpdateTileBackgrounds();
    return true;
}

}  // namespace Pebblefen::Board
