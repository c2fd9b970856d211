/*
 * Carries a grid task from its tap to its recorded completion. Click sends the board's
 * configuration out as a signal; UpdateSelf notices when the open board meets the requirements and
 * starts CompleteGrid, whose command gets a callback that runs Complete. Complete heals the shrine
 * and then either finishes through the base marker or hands over to the reward popup.
 * isCompleting_ guards this path against a second start, and CompletedGrids in the saved grid
 * state lets Start pick up a completion that was cut off.
 */
#include "tasks/GridTaskMarker.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "board/CompleteShrineGridCommand.h"
#include "board/MergeArea.h"
#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "data/records/MergeGridState.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "rewards/LevelCompleteView.h"
#include "rewards/RewardClaimKeys.h"
#include "tasks/IAdventureTasks.h"
#include "tasks/TaskData.h"
#include "tasks/TaskFocusMode.h"
#include "tasks/TaskMarkerServices.h"
#include "ui/SignalView.h"

namespace Pebblefen::Tasks {

// Registered beside the task marker (TaskMarker.cpp), whose fields it shares.

void GridTaskMarker::Construct(std::shared_ptr<TaskMarkerServices> services,
                               std::shared_ptr<Board::CompleteShrineGridCommand> completeShrineGridCommand,
                               std::shared_ptr<Pebblefen::Data::DataLoader> dataLoader,
                               Di::Optional<IAdventureTasks> adventures) {
    completeShrineGridCommand_ = std::move(completeShrineGridCommand);
    dataLoader_ = std::move(dataLoader);
    adventures_ = std::move(adventures);
    // The base comes last, so whatever it does finds this class's own dependencies already set.
    TaskMarker::Construct(std::move(services));
}

std::string GridTaskMarker::GridIdentifier() const {
    // A task without a Grid falls back to the main board's key. Start and ClearGridState both test
    // for that key before removing saved state, because the main board must not be erased.
    return Data() && !Data()->Grid.empty() ? Data()->Grid : std::string(Pebblefen::Data::MergeGridState::InventoryKey);
}

std::string GridTaskMarker::GridClaimKey() const {
    return Rewards::RewardClaimKeys::LevelComplete("grid", Identifier()).value_or("");
}

bool GridTaskMarker::IsGridActive() const {
    const auto& board = services_ ? services_->board : nullptr;
    return board && board->Identifier() == GridIdentifier() && board->IsOpen();
}

bool GridTaskMarker::ButtonAllowed() const {
    // Once the completion has begun there is nothing left to tap.
    if (isCompleting_) return false;
    // With no focus service or no focused marker the button is allowed. The cast turns this into
    // its IFocusTarget base, so both pointers compared have the same type.
    const IFocusTarget* focused = services_ && services_->focus ? services_->focus->ActiveMarker() : nullptr;
    return !focused || focused == static_cast<const IFocusTarget*>(this);
}

// ---- Start -----------------------------------------------------------------------------------

void GridTaskMarker::Start() {
    // A call that comes before the services or the data are there returns without setting
    // gridStarted_, so a later one can still do the work; after that the flag prevents a second
    // subscription and a second resume.
    if (gridStarted_ || !services_ || !Data()) return;
    gridStarted_ = true;
    StartInternal();
    // The board goes once the task is recorded, whichever way the recording came.
    std::weak_ptr<GridTaskMarker> weak = SelfRef<GridTaskMarker>().Weak();
    // The signal names whichever task was recorded, hence the id test. The handler holds the
    // marker only weakly, so the subscription does not keep it alive.
    recorded_ = services_->signals->Subscribe<TaskStateCompletedSignal>(
        [weak](const TaskStateCompletedSignal& s) {
            if (auto marker = weak.lock(); marker && s.TaskId == marker->Identifier()) marker->ClearGridState();
        },
        *this);

    if (auto* shrine = ShrinePrefab.Get()) {
        // Without an adventure service an open task takes the last branch and begins deactivated;
        // if its marker is active in the scene, the block below still lights the shrine.
        if (!IsCompleted() && ArePrerequisitesMet() && adventures_ && adventures_->IsTaskActive(Identifier())) {
            shrine->ShrineActivated();
        } else if (IsCompleted()) {
            shrine->ShrineActivated();
            shrine->HealShrineFast();
        } else {
            shrine->DeactivateShrine();
        }
        // A task open at load (its marker shown from the scene, so never enabled anew) lights
        // its shrine as an enabling would.
        if (!IsCompleted() && ArePrerequisitesMet() && Owner() && Owner()->ActiveInHierarchy() && !shrineLit_)
            services_->scheduler->Start(ActivateShrine(), SelfRef<GridTaskMarker>().Lock(),
                                        "GridTaskMarker.ActivateShrine");
    }

    const auto& state = services_->gridState->Data();
    const std::string grid = GridIdentifier();
    const bool boardDone =
        std::find(state.CompletedGrids.begin(), state.CompletedGrids.end(), grid) != state.CompletedGrids.end();
    if (IsCompleted()) {
        // Recorded before the board was removed.
        if (grid != Pebblefen::Data::MergeGridState::InventoryKey && state.Grids.count(grid)) ClearGridState();
    } else if (boardDone) {
        Engine::Log::Info("[GridTaskMarker] Resuming the completion of " + Identifier() + ": its board " + grid +
                          " is done");
        // Set before Resume is scheduled, so that neither a tap nor the per-second check can begin
        // a second completion while Resume waits for its frame.
        isCompleting_ = true;
        services_->scheduler->Start(Resume(), SelfRef<GridTaskMarker>().Lock(), "GridTaskMarker.Resume");
    }
}

Async::Task<void> GridTaskMarker::Resume() {
    // A member coroutine stores only a raw this pointer; the local strong reference keeps the
    // marker alive across the suspensions.
    auto self = SelfRef<GridTaskMarker>().Lock();
    // The island's first frame first: the rest of its scene has started then.
    co_await services_->scheduler->NextFrame();
    // Goes straight to Complete, not CompleteGrid: a grid listed in CompletedGrids has already
    // been through the board's command.
    co_await Complete(true);
}

void GridTaskMarker::Update() {
    // Runs again here, besides UpdateSelf, so that the button follows an opening or closing board
    // without waiting for the next check.
    if (started_)
        SetButtonShown(!HideTaskMarker && ButtonAllowed() && !(services_->board && services_->board->IsOpen()));
}

void GridTaskMarker::OnDestroy() {
    // Replaced by an empty subscription before the base teardown, so the handler is gone by then.
    recorded_ = {};
    TaskMarker::OnDestroy();
}

// ---- The per-second check --------------------------------------------------------------------

void GridTaskMarker::UpdateSelf() {
    TaskMarker::UpdateSelf();
    // Asked after the base update, so a marker destroyed by then touches neither its button nor
    // the scheduler.
    if (!services_ || !Data() || IsDestroyed()) return;
    if (started_)
        SetButtonShown(!HideTaskMarker && ButtonAllowed() && !(services_->board && services_->board->IsOpen()));
    // IsGridActive ties the check to this task's own open board: requirements met while another
    // board shows do not complete it.
    if (!IsCompleted() && !isCompleting_ && HasAllRequirements() && IsGridActive()) {
        // Once per scene: a board change before the completion's first step starts no second one.
        isCompleting_ = true;
        services_->scheduler->Start(CompleteGrid(), SelfRef<GridTaskMarker>().Lock(), "GridTaskMarker.CompleteGrid");
    }
}

// ---- Enabling --------------------------------------------------------------------------------

void GridTaskMarker::EnableTask() {
    TaskMarker::EnableTask();
    if (ShrinePrefab.Get() && services_)
        services_->scheduler->Start(ActivateShrine(), SelfRef<GridTaskMarker>().Lock(),
                                    "GridTaskMarker.ActivateShrine");
}

Async::Task<void> GridTaskMarker::ActivateShrine() {
    auto self = SelfRef<GridTaskMarker>().Lock();
    auto* shrine = ShrinePrefab.Get();
    // Both Start and EnableTask can schedule this; the flag, set before the first suspension, lets
    // only the first one play. DisableTask clears it, so a later enabling lights the shrine again.
    if (!shrine || shrineLit_) co_return;
    shrineLit_ = true;
    SetTappable(false);
    co_await shrine->ActivateShrine();
    // A task recorded while the lighting played does not get its taps back from here.
    if (!IsCompleted()) SetTappable(true);
}

void GridTaskMarker::DisableTask() {
    TaskMarker::DisableTask();
    shrineLit_ = false;
    if (auto* shrine = ShrinePrefab.Get()) shrine->DeactivateShrine();
}

void GridTaskMarker::MovePlayerToTask() {
    if (isCompleting_) TaskMarker::MovePlayerToTask();
}

// ---- Opening the board -----------------------------------------------------------------------

void GridTaskMarker::Click() {
    if (!services_ || !Data() || isCompleting_) return;
    const Pebblefen::Data::MergeGridConfig* config =
        dataLoader_ ? dataLoader_->FindGridConfig(GridIdentifier()) : nullptr;
    // Stops before either signal is fired, so neither the goal card nor the board screen reacts to
    // a task whose grid has no configuration.
    if (!config) {
        Engine::Log::Error("[GridTaskMarker] Task " + Identifier() + " names no board configuration '" +
                           GridIdentifier() + "'");
        return;
    }
    services_->signals->Fire(OpenGridSignal{this});
    services_->signals->Fire(Board::MergeArea::ShowSignal{.Config = *config, .SourceTask = Owner()->SelfRef()});
}

// ---- Completion ------------------------------------------------------------------------------

Async::Task<void> GridTaskMarker::CompleteGrid() {
    auto self = SelfRef<GridTaskMarker>().Lock();
    // UpdateSelf has set this already; it is repeated for a caller that starts this public method
    // directly.
    isCompleting_ = true;
    std::weak_ptr<GridTaskMarker> weak = self;
    auto scheduler = services_->scheduler;
    // Named before the co_await: g++ 12 destroys a capturing lambda made inside a co_await
    // expression twice, which here released one reference to this marker too many (its block was
    // then freed under a later holder, the goal card's open grid).
    std::function<void()> onComplete = [weak, scheduler] {
        // Complete starts as a scheduled task of its own, so it does not need this coroutine to be
        // still running when the command calls back.
        if (auto marker = weak.lock()) scheduler->Start(marker->Complete(true), marker, "GridTaskMarker.Complete");
    };
    co_await completeShrineGridCommand_->Invoke(GridIdentifier(), Data()->Requirements(), std::move(onComplete));
}

Async::Task<void> GridTaskMarker::Complete(bool collectRewards) {
    auto self = SelfRef<GridTaskMarker>().Lock();
    auto services = services_;
    auto data = Data();
    isCompleting_ = true;
    if (auto* shrine = ShrinePrefab.Get()) {
        SetTappable(false);
        co_await shrine->HealShrine();
        SetTappable(true);
    }
    // A task that ends the island, or has nothing to pay, needs no level-complete popup and passes
    // the caller's collectRewards on to the base.
    if (data->CompletesIsland || data->Rewards().empty()) {
        co_await TaskMarker::Complete(collectRewards);
        co_return;
    }
    // The popup pays once per claim key and then runs the completion sequence.
    std::weak_ptr<GridTaskMarker> weak = self;
    Rewards::LevelCompleteView::Data popup;
    popup.Callback = [weak]() -> Async::Task<void> {
        // False, because the popup does the paying. The call is qualified with TaskMarker since a
        // plain Complete would dispatch to this override and show the popup again.
        if (auto marker = weak.lock()) co_await marker->TaskMarker::Complete(false);
    };
    popup.Rewards = ProcessRewards(data->Rewards());
    popup.Title = services->texts ? services->texts->GetLocalString(GridTitleKey) : GridTitleKey;
    popup.ClaimKey = GridClaimKey();
    // The coroutine ends here with the task still unrecorded; the recording follows when the popup
    // runs its callback.
    services->signals->Fire(
        Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Rewards::LevelCompleteView>(), .Data = popup});
}

void GridTaskMarker::ClearGridState() {
    const std::string grid = GridIdentifier();
    if (grid == Pebblefen::Data::MergeGridState::InventoryKey) {
        Engine::Log::Error(InventoryError);
        return;
    }
    auto& record = services_->gridState;
    // The completed mark and the removal share one forced save, so the board is not saved as gone
    // without its mark.
    record->Data().AddCompletedGrid(grid);
    record->Data().Grids.erase(grid);
    record->ForceSave();
}

}  // namespace Pebblefen::Tasks
