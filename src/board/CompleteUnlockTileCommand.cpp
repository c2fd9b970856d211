/*
 * Ends a tile's timed unlock through the base class's payment: the subscription passes the Signal
 * to Invoke, Takes turns away tiles it cannot unlock, and Change sets the new status once the
 * price is settled.
 */
#include "board/CompleteUnlockTileCommand.h"

#include "board/IMergeTile.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/records/ProducerState.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Board {

CompleteUnlockTileCommand::CompleteUnlockTileCommand(std::shared_ptr<Di::SignalBus> signals,
                                                     std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                                                     std::shared_ptr<Later<MergeGrid>> board,
                                                     std::shared_ptr<Later<MergeInfoPanel>> panel,
                                                     std::shared_ptr<Framework::Data::ISaveCommits> commits)
    : GemTileCommand(std::move(signals), std::move(analytics), std::move(board), std::move(panel), commits, Reason,
                     PriceBelowOne::Free) {
    subscription_ = Signals().Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

// Invoke asks this before any gems are taken, and Change relies on it when it uses the producer
// state without a null check.
bool CompleteUnlockTileCommand::Takes(IMergeTile& tile) const { return tile.ProducerState() != nullptr; }

void CompleteUnlockTileCommand::Change(IMergeTile& tile, int gemCost) {
    Engine::Log::Info("Completing unlock of Item " + TileText(tile));
    // The price picks the event: 5 gems send UnlockItemCompletedRushed, while 0 or -1 sends
    // UnlockItemCompleted.
    Analytics().Invoke(
        gemCost > 0 ? Core::PebblefenEvents::UnlockItemCompletedRushed : Core::PebblefenEvents::UnlockItemCompleted,
        TileParameters(tile));
    // Only the state is set here; Finish redraws and records the tile afterwards and so picks up
    // the new status.
    tile.ProducerState()->UnlockStatus = Data::ProducerState::UnlockStatusType::Unlocked;
}

}  // namespace Pebblefen::Board
