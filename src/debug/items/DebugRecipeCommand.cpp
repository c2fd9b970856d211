/*
 * Subscribes to its signal in Initialize and places the recipe's items when it fires. The board is
 * fetched anew for each signal, and a missing board or recipe ends the call.
 */
#include "debug/items/DebugRecipeCommand.h"

#include "board/MergeGrid.h"
#include "data/CraftBuildingData.h"
#include "debug/items/DebugBoardTiles.h"
#include "rewards/IRewardQueue.h"

namespace Pebblefen::Debug {

void DebugRecipeCommand::Initialize() {
    subscription_ = signals_->Subscribe<InvokeSignal>([this](const InvokeSignal& s) { Invoke(s); });
}

void DebugRecipeCommand::Invoke(const InvokeSignal& signal) {
    auto* board = board_->Get();
    if (!signal.recipe.Data || !board) return;
    for (const auto& requirement : signal.recipe.Data->Requirements) {
        // Checked again for each requirement, since the item just placed may have filled the
        // board.
        if (board->IsFull())
            queue_->Enqueue(requirement.Type(), requirement.Level(), -1, -1, "None", 0);
        else
            CreateSingleTile(*board, requirement.Type(), requirement.Level());
    }
}

}  // namespace Pebblefen::Debug
