/*
 * Handles two signals with one Invoke, which reports the attempt, asks the merge area to hide, and
 * then deletes the saved grids that are shrine puzzles and not listed as completed. The work goes
 * in two passes over the shared grid record: first the ids are gathered, then each grid is
 * removed, saved and reported.
 */
#include "board/ResetIncompleteShrineGridsCommand.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/MergeArea.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/records/MergeGridState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "ui/SettingsView.h"

namespace Pebblefen::Board {

ResetIncompleteShrineGridsCommand::ResetIncompleteShrineGridsCommand(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<GridRecord> gridState,
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics)
    : signals_(std::move(signals)), gridState_(std::move(gridState)), analytics_(std::move(analytics)) {}

void ResetIncompleteShrineGridsCommand::Initialize() {
    subscriptions_.push_back(signals_->Subscribe<Signal>([this] { Invoke(); }));
    // The settings popup's shrine row (absent where the game runs without its interface).
    if (signals_->IsDeclared<Ui::SettingsView::ResetIncompleteShrinesSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<Ui::SettingsView::ResetIncompleteShrinesSignal>([this] { Invoke(); }));
}

// The handlers capture a bare `this`, so the subscriptions must not outlast this object.
void ResetIncompleteShrineGridsCommand::Dispose() { subscriptions_.clear(); }

void ResetIncompleteShrineGridsCommand::Invoke() {
    // Sent before the search, so an attempt is recorded even when no grid qualifies.
    analytics_->Invoke(Core::PebblefenEvents::ResetIncompleteShrinesAttempted);
    signals_->Fire(MergeArea::HideSignal{});
    auto& state = gridState_->Data();
    // Taken before any removal: the unfinished shrine boards.
    std::vector<std::string> ids;
    for (const auto& [id, grid] : state.Grids)
        if (grid.IsShrinePuzzle &&
            std::find(state.CompletedGrids.begin(), state.CompletedGrids.end(), id) == state.CompletedGrids.end())
            ids.push_back(id);
    // Erasing during the search would invalidate the iterator in use. The ids are copies, so each
    // remains valid for the analytics event after its grid is gone.
    for (const auto& id : ids) {
        Engine::Log::Info("Clearing state for shrine grid " + id);
        state.Grids.erase(id);
        gridState_->ForceSave();
        analytics_->Invoke(Core::PebblefenEvents::ResetIncompleteShrine, {{"Island", id}, {"GridIdentifier", id}});
    }
}

}  // namespace Pebblefen::Board
