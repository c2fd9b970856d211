/*
 * Feeds each fired Signal into the gem payment of the base class and supplies the one step that
 * differs, Change. Change only lowers the trapped flag; the redraw, the saving and the panel's
 * refresh come from GemTileCommand::Finish right after it.
 */
#include "board/ClearTrappedTileCommand.h"

#include "board/IMergeTile.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Board {

ClearTrappedTileCommand::ClearTrappedTileCommand(std::shared_ptr<Di::SignalBus> signals,
                                                 std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                                                 std::shared_ptr<Later<MergeGrid>> board,
                                                 std::shared_ptr<Later<MergeInfoPanel>> panel,
                                                 std::shared_ptr<Framework::Data::ISaveCommits> commits)
    : GemTileCommand(std::move(signals), std::move(analytics), std::move(board), std::move(panel), commits, Reason,
                     PriceBelowOne::ThroughWallet) {
    subscription_ = Signals().Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

void ClearTrappedTileCommand::Change(IMergeTile& tile, int) {
    Engine::Log::Info("Clearing trap on Item " + TileText(tile));
    // The log and the event run before the flag falls, so both read the tile while it is still
    // trapped.
    Analytics().Invoke(Core::PebblefenEvents::ClearTrapCompleted, TileParameters(tile));
    tile.SetIsTrapped(false);
}

}  // namespace Pebblefen::Board
