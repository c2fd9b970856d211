/*
 * Pays a tile requirement from two holders in turn: the number the board reports as removed is
 * subtracted from the need, and storage is asked for the difference.
 */
#include "tasks/TileRequirementProcessor.h"

#include "board/MergeGrid.h"
#include "platform/di/PluginRegistry.h"
#include "producers/storage/MergeStorage.h"

namespace Pebblefen::Tasks {

TileRequirementProcessor::TileRequirementProcessor(std::shared_ptr<Board::MergeGrid> board,
                                                   std::shared_ptr<Producers::MergeStorage> storage)
    : board_(std::move(board)), storage_(std::move(storage)) {}

void TileRequirementProcessor::RemoveRequirement(const Data::TaskRequirement& requirement, float) {
    const int needed = requirement.QtyNeeded();
    const int removed = board_->RemoveQty(requirement.Type(), requirement.Level(), needed);
    // With 5 needed and 3 taken from the board, storage is asked for 2.
    if (removed < needed) storage_->Remove(requirement.Type(), requirement.Level(), needed - removed);
}

PF_PLUGIN(RequirementProcessor, TileRequirementProcessor);

}  // namespace Pebblefen::Tasks
