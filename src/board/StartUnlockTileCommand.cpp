/*
 * Turns a tile's producer state to Unlocking when the start signal arrives, then redraws, saves
 * and shows that tile. The board and panel are looked up on each signal, so either may be absent
 * when the command is built.
 */
#include "board/StartUnlockTileCommand.h"

#include <chrono>

#include "board/BoardCommandSupport.h"
#include "board/IMergeTile.h"
#include "board/Later.h"
#include "board/MergeGrid.h"
#include "board/MergeInfoPanel.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/records/ProducerState.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Board {

StartUnlockTileCommand::StartUnlockTileCommand(std::shared_ptr<Di::SignalBus> signals,
                                               std::shared_ptr<Framework::Core::ITimeProvider> time,
                                               std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                                               std::shared_ptr<Later<MergeGrid>> board,
                                               std::shared_ptr<Later<MergeInfoPanel>> panel)
    : signals_(std::move(signals)),
      time_(std::move(time)),
      analytics_(std::move(analytics)),
      board_(std::move(board)),
      panel_(std::move(panel)) {
    // The handler captures a raw this. The subscription is the last member declared, so it is
    // destroyed before the pointers Invoke uses.
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

void StartUnlockTileCommand::Invoke(const Signal& signal) {
    const auto& tile = signal.SelectedTile;
    MergeGrid* board = board_->Get();
    // Without a tile, a board or a producer state nothing is logged, reported or changed.
    if (!tile || !board || !tile->ProducerState()) return;
    Engine::Log::Info("Unlocking Item " + TileText(*tile));
    analytics_->Invoke(Core::PebblefenEvents::UnlockItemStarted, TileParameters(*tile));
    auto* state = tile->ProducerState();
    state->UnlockStatus = Data::ProducerState::UnlockStatusType::Unlocking;
    // Flooring drops the part below a millisecond: 12.3459 s is kept as 12.345 s, so the start
    // never lies after the time read.
    state->UnlockStartTime = std::chrono::floor<std::chrono::milliseconds>(time_->Now());
    tile->UpdateTile();
    // Both fields must be set by now, or the saved record would lack the unlock.
    RecordAndForceSave(*board, tile);
    if (auto* panel = panel_->Get()) panel->SetSelectedTile(tile);
}

}  // namespace Pebblefen::Board
