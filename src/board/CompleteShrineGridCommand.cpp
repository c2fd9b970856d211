/*
 * Takes a finished shrine's tiles off the board and animates them in one coroutine, Invoke. It
 * plans the flights from the goal's slots, removes and saves the tiles, and only then flies them;
 * the plan's shared pointers keep the tiles alive once the grid has let go of them. Control then
 * passes to Continue, through the healed view's callback or directly when there is no view, and
 * Continue sends the false RunningSignal that ends the true one sent at the start.
 */
#include "board/CompleteShrineGridCommand.h"

#include <utility>

#include "board/IMergeTile.h"
#include "board/IShrineHealedView.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "data/records/MergeGridState.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "ui/AudioClips.h"

namespace Pebblefen::Board {

CompleteShrineGridCommand::CompleteShrineGridCommand(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<MergeGrid> grid, std::shared_ptr<GridRecord> gridState, Di::Optional<IShrineGoal> goal,
    Di::Optional<IShrineHealedView> healedView, Di::Optional<Engine::UiSystem> ui, Di::Optional<Ui::AudioClips> audio)
    : signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      grid_(std::move(grid)),
      gridState_(std::move(gridState)),
      goal_(std::move(goal)),
      healedView_(std::move(healedView)),
      ui_(std::move(ui)),
      audio_(std::move(audio)) {}

// A card that shows nothing counts as no card, so an empty list from it also leads to the fallback
// slots.
std::vector<IShrineGoal::Slot> CompleteShrineGridCommand::GoalSlots(
    const std::vector<Data::TaskRequirement>& requirements) const {
    // The goal card's slots; without a card showing them the tiles fly over the board's top edge.
    if (goal_)
        if (auto shown = goal_->ShownRequirements(); !shown.empty()) return shown;
    std::vector<IShrineGoal::Slot> slots;
    // The fallback slots share this single point, the centre of cell {-2, 5} raised by 1.5;
    // requirements that are not tiles get no slot.
    const Engine::Vec2 top = grid_->CellCenter({-2, 5}) + Engine::Vec2{0, AboveBoard};
    for (const auto& requirement : requirements)
        if (requirement.IsTile()) slots.push_back({requirement, top});
    return slots;
}

std::vector<CompleteShrineGridCommand::Flight> CompleteShrineGridCommand::PlanFlights(
    const std::vector<IShrineGoal::Slot>& slots) const {
    std::vector<Flight> flights;
    for (const auto& slot : slots) {
        std::vector<MergeGrid::TilePtr> tiles;
        grid_->GetAllByType(tiles, slot.Requirement.Type(), slot.Requirement.Level(), nullptr);
        const int needed = slot.Requirement.QtyNeeded();
        // Comparing as int lets a need of 0 pass and add no flight. Stopping keeps what earlier
        // slots planned: with needs of 2 and 3 and a single tile for the second, the plan holds
        // the first slot's 2 flights.
        if (static_cast<int>(tiles.size()) < needed) {
            Engine::Log::Error("Needed " + std::to_string(needed) + " but only found " + std::to_string(tiles.size()));
            break;
        }
        for (int i = 0; i < needed; ++i) flights.push_back({tiles[static_cast<std::size_t>(i)], slot.WorldPosition});
    }
    return flights;
}

void CompleteShrineGridCommand::TakeOffBoard(const std::vector<Flight>& flights, const std::string& gridId) {
    // Each tile is found by its own grid position, so that position must still be current here.
    // The backgrounds are refreshed once, after the last removal.
    for (const auto& flight : flights) grid_->RemoveTile(grid_->CellCenter(flight.Tile->GridPosition()), true);
    if (!flights.empty()) grid_->UpdateTileBackgrounds();
    // Runs for an empty plan too, so a board without flights is still recorded as completed.
    gridState_->Data().AddCompletedGrid(gridId);
    gridState_->ForceSave();
}

void CompleteShrineGridCommand::SetUiInput(bool enabled) {
    if (enabled) {
        // Turns on the very event system that was turned off, even if another has become current
        // since; when the reference yields nothing, there is nothing to turn on.
        if (auto* events = disabledInput_.Get()) events->SetEnabled(true);
        disabledInput_.Reset();
        return;
    }
    if (!ui_) return;
    if (auto* events = ui_->CurrentEventSystem()) {
        events->SetEnabled(false);
        disabledInput_ = events->SelfRef<Engine::Component>();
    }
}

// Both arguments with data are taken by value because the coroutine reads them after it has been
// suspended. The members are read through this after each wait, so the command must outlive the
// run.
Async::Task<void> CompleteShrineGridCommand::Invoke(std::string gridId, std::vector<Data::TaskRequirement> requirements,
                                                    std::function<void()> onComplete) {
    auto signals = signals_;
    auto scheduler = scheduler_;
    // The island's own input rests while the board is open; the interface's goes now.
    signals->Fire(RunningSignal{true});
    SetUiInput(false);
    co_await scheduler->Delay(PauseSeconds);

    // Planned after the pause, from the tiles on the board at that moment, with no wait between
    // plan and removal.
    const std::vector<Flight> flights = PlanFlights(GoalSlots(requirements));
    TakeOffBoard(flights, gridId);
    // One flight at a time: if an animation lasts the 0.5 seconds it is given, three tiles take 3
    // x 0.75 = 2.25 seconds.
    for (const auto& flight : flights) {
        if (audio_)
            if (auto* sound = audio_->ShrineTileAnimation.Get()) sound->Play();
        co_await flight.Tile->AnimateAndDestroy(flight.To, FlightSeconds);
        co_await scheduler->Delay(PauseSeconds);
    }
    co_await scheduler->Delay(PauseSeconds);
    // Input has to be back before the overlay, which waits for the player to continue.
    SetUiInput(true);
    if (audio_)
        if (auto* sound = audio_->ShrineComplete.Get()) sound->Play();
    if (!healedView_) {
        Continue(onComplete);
        co_return;
    }
    // The callback carries its own copy of onComplete, since the coroutine's frame is gone by the
    // time the player continues.
    healedView_->Activate([this, onComplete] { Continue(onComplete); });
}

// The caller's continuation comes last, after the board has been told to hide and the run has been
// reported as over.
void CompleteShrineGridCommand::Continue(const std::function<void()>& onComplete) {
    if (healedView_) healedView_->Hide();
    signals_->Fire(MergeArea::HideSignal{});
    signals_->Fire(RunningSignal{false});
    if (onComplete) onComplete();
}

}  // namespace Pebblefen::Board
