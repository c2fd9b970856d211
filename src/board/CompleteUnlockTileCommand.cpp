#include "board/CompleteUnlockTileCommand.h"

#include "board/BoardCommandSupport.h"
#include "board/IMergeTile.h"
#include "board/Later.h"
#include "board/MergeGrid.h"
#include "board/MergeInfoPanel.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/records/ProducerState.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/SpendGemsCommand.h"

namespace Pebblefen::Board {

CompleteUnlockTileCommand::CompleteUnlockTileCommand(std::shared_ptr<Di::SignalBus> signals,
                                                     std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                                                     std::shared_ptr<Later<MergeGrid>> board,
                                                     std::shared_ptr<Later<MergeInfoPanel>> panel,
                                                     Di::Optional<Framework::Data::ISaveCommits> commits)
    : signals_(std::move(signals)),
      analytics_(std::move(analytics)),
      board_(std::move(board)),
      panel_(std::move(panel)),
      commits_(std::move(commits)) {
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

void CompleteUnlockTileCommand::Invoke(const std::shared_ptr<IMergeTile>& tile, int gemCost) {
    if (!tile || !tile->ProducerState()) return;
    auto commit = BoardCommit(commits_);
    if (gemCost < 1) return Finish(tile, gemCost);
    signals_->Fire(
        Rewards::SpendGemsCommand::Signal{gemCost, Reason, [this, tile, gemCost] { Finish(tile, gemCost); }});
}

void CompleteUnlockTileCommand::Finish(const std::shared_ptr<IMergeTile>& tile, int gemCost) {
    MergeGrid* board = board_->Get();
    if (!board || !tile->IsSpawned()) return;
    Engine::Log::Info("Completing unlock of Item " + TileText(*tile));
    analytics_->Invoke(
        gemCost > 0 ? Core::PebblefenEvents::UnlockItemCompletedRushed : Core::PebblefenEvents::UnlockItemCompleted,
        TileParameters(*tile));
    tile->ProducerState()->UnlockStatus = Data::ProducerState::UnlockStatusType::Unlocked;
    tile->UpdateTile();
    RecordAndForceSave(*board, tile);
    if (auto* panel = panel_->Get()) panel->SetSelectedTile(tile);
}

}  // namespace Pebblefen::Board
