/*
 * Carries the flow shared by commands that change one tile for gems: check, pay, change, save. A
 * subclass decides through Takes which tiles qualify and through Change what happens to them,
 * while Finish surrounds the change with the steps common to all.
 */
#include "board/GemTileCommand.h"

#include "board/IMergeTile.h"
#include "board/Later.h"
#include "board/MergeGrid.h"
#include "board/MergeInfoPanel.h"
#include "core/ISendAnalyticsCommand.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Board {

GemTileCommand::GemTileCommand(std::shared_ptr<Di::SignalBus> signals,
                               std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                               std::shared_ptr<Later<MergeGrid>> board, std::shared_ptr<Later<MergeInfoPanel>> panel,
                               std::shared_ptr<Framework::Data::ISaveCommits> commits, const char* reason,
                               PriceBelowOne belowOne)
    : signals_(std::move(signals)),
      analytics_(std::move(analytics)),
      board_(std::move(board)),
      panel_(std::move(panel)),
      commits_(std::move(commits)),
      reason_(reason),
      belowOne_(belowOne) {}

void GemTileCommand::Invoke(const std::shared_ptr<IMergeTile>& tile, int gemCost) {
    if (!tile || !Takes(*tile)) return;
    // The action shares ownership of the tile, which keeps the object alive until the payment is
    // settled, but not its place on the board.
    PayGems(*signals_, commits_, reason_, gemCost, belowOne_, [this, tile, gemCost] { Finish(tile, gemCost); });
}

void GemTileCommand::Finish(const std::shared_ptr<IMergeTile>& tile, int gemCost) {
    MergeGrid* board = board_->Get();
    // Looked up only now, since the board or the tile may have gone since Invoke.
    if (!board || !tile->IsSpawned()) return;
    // Change must come first: the redraw, the record and the panel all work from the changed tile.
    Change(*tile, gemCost);
    tile->UpdateTile();
    RecordAndForceSave(*board, tile);
    if (auto* panel = panel_->Get()) panel->SetSelectedTile(tile);
}

}  // namespace Pebblefen::Board
