/*
 * Carries out the steps shared by paid board commands: PayGems opens a commit and spends through a
 * signal, and RecordAndForceSave stores the tile that was bought.
 */
#include "board/BoardCommandSupport.h"

#include "board/IMergeTile.h"
#include "board/MergeGrid.h"
#include "platform/di/SignalBus.h"
#include "rewards/SpendGemsCommand.h"

namespace Pebblefen::Board {

std::string TileText(const IMergeTile& tile) {
    return Data::ToString(tile.Type()) + " " + std::to_string(tile.Level());
}

Framework::Core::EventParameters TileParameters(const IMergeTile& tile) {
    return {{"Type", Data::ToString(tile.Type())}, {"Level", std::to_string(tile.Level())}};
}

std::optional<Framework::Data::ISaveCommits::Scope> BoardCommit(
    const std::shared_ptr<Framework::Data::ISaveCommits>& commits) {
    std::optional<Framework::Data::ISaveCommits::Scope> commit;
    if (commits) commit.emplace(commits->BeginCommit());
    return commit;
}

void RecordAndForceSave(MergeGrid& board, const std::shared_ptr<IMergeTile>& tile) {
    // A tile that is null or no longer spawned is not tracked, but the board is still saved.
    if (tile && tile->IsSpawned()) board.TrackTile(tile->GridPosition(), tile, true);
    board.ForceBoardSave();
}

void PayGems(Di::SignalBus& signals, const std::shared_ptr<Framework::Data::ISaveCommits>& commits, const char* reason,
             int gemCost, PriceBelowOne belowOne, std::function<void()> paid) {
    // The scope must stay a named local: it lives until PayGems returns, so it spans both the free
    // path and the signal.
    auto commit = BoardCommit(commits);
    if (gemCost < 1 && belowOne == PriceBelowOne::Free) return paid();
    signals.Fire(Rewards::SpendGemsCommand::Signal{gemCost, reason, std::move(paid)});
}

}  // namespace Pebblefen::Board
