#pragma once
// The board's side of a healed shrine: once every requirement of a shrine task lies on its open
// board, the task's marker asks this command to take the tiles off. The bottom bar and the card
// strip hide and the interface takes no touch; a quarter second later the goal's tiles fly, one
// after another, into the goal card's requirement views (each flight as a tile's animated
// removal lasts, then a quarter second's pause); input comes back, the shrine-complete sound
// plays and the shrine-healed overlay shows. The command ends there. When the player continues,
// the overlay goes, the board screen closes, the bottom bar comes back and the caller's
// continuation runs.
//
// Safety: every tile that will fly leaves the board (registry and saved grid) before its flight,
// and the board is recorded as a completed shrine in the same forced save that removes them, so
// a stop at any moment finds the tiles either all on the board or all gone with the board marked
// done (the shrine's marker finishes the completion at the next load).
//
//   co_await command->Invoke("PuzzleShrine-Island01", task.Requirements(), [] { ...complete the task... });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/IShrineGoal.h"
#include "board/IShrineHealedView.h"
#include "data/TaskRequirement.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Engine {
class Component;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class MergeGridState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Ui {
class AudioClips;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Board {

class IMergeTile;
class MergeGrid;

class CompleteShrineGridCommand final {
public:
    // The completion's presentation started (true) or the player continued from it (false): the
    // HUD hides and shows the bottom bar and the card strip.
    struct RunningSignal {
        bool IsRunning = false;
    };

    static constexpr double PauseSeconds = 0.25;
    static constexpr float FlightSeconds = 0.5f;
    // Where the tiles go without a goal card: this far above the centre of the board's top row.
    static constexpr float AboveBoard = 1.5f;

    struct Flight {
        std::shared_ptr<IMergeTile> Tile;
        Engine::Vec2 To;
    };

    using GridRecord = Framework::Data::ISaveManager<Data::MergeGridState>;
    using Deps =
        Di::Deps<Di::SignalBus, Async::Scheduler, MergeGrid, GridRecord, Di::Optional<IShrineGoal>,
                 Di::Optional<IShrineHealedView>, Di::Optional<Engine::UiSystem>, Di::Optional<Ui::AudioClips>>;
    CompleteShrineGridCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                              std::shared_ptr<MergeGrid> grid, std::shared_ptr<GridRecord> gridState,
                              Di::Optional<IShrineGoal> goal = {}, Di::Optional<IShrineHealedView> healedView = {},
                              Di::Optional<Engine::UiSystem> ui = {}, Di::Optional<Ui::AudioClips> audio = {});

    // Runs the presentation on the open board `gridId`; `requirements` are the task's (what the
    // goal card shows when there is none). Ends once the healed overlay shows; `onComplete` (may
    // be empty) runs when the player continues.
    Async::Task<void> Invoke(std::string gridId, std::vector<Data::TaskRequirement> requirements,
                             std::function<void()> onComplete);

    // The goal's requirement views: the goal card's, or the requirements over the board's top.
    std::vector<IShrineGoal::Slot> GoalSlots(const std::vector<Data::TaskRequirement>& requirements) const;
    // For each slot in order the first tiles of its kind and level (neither producers, boxed nor
    // bubbled), as many as it needs; a slot with too few logs "Needed {0} but only found {1}" and
    // ends the plan there.
    std::vector<Flight> PlanFlights(const std::vector<IShrineGoal::Slot>& slots) const;
    // Takes the planned tiles off the board and records the board as a completed shrine, in one
    // forced save.
    void TakeOffBoard(const std::vector<Flight>& flights, const std::string& gridId);

private:
    void SetUiInput(bool enabled);
    void Continue(const std::function<void()>& onComplete);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<MergeGrid> grid_;
    std::shared_ptr<GridRecord> gridState_;
    std::shared_ptr<IShrineGoal> goal_;
    std::shared_ptr<IShrineHealedView> healedView_;
    std::shared_ptr<Engine::UiSystem> ui_;
    std::shared_ptr<Ui::AudioClips> audio_;
    Engine::Ref<Engine::Component> disabledInput_;
};

}  // namespace Pebblefen::Board
