#pragma once
// The marker of a grid task: a task done on a board of its own, a shrine puzzle. Tapping it
// opens the task's board (GridIdentifier, from the task's Grid); while that board is open and
// every requirement lies on it, the board's completion takes the tiles off and shows the
// shrine-healed overlay, and when the player continues the shrine heals, the rewards pay
// through the level-complete popup (once per claim key "level:grid:{task id}") and the marker's
// completion sequence records the task. The finished board's saved state is removed once the
// task is recorded. The shrine (ShrinePrefab, optional) follows: slimed, lit once the task is
// enabled, healed when done, healed at once at a load after it.
//
// A grid task has no card and is not counted among the island's markers: it starts itself when
// its scene starts. Its button shows unless another marker holds the task focus or its
// completion has begun.
//
// Safety: the board's completion records the board in CompletedGrids in the same forced save
// that takes the tiles off. A marker that finds its board there with its task unrecorded (the
// game stopped between the two) resumes the completion at load; one that finds its task
// recorded and its board still saved removes the board.
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"
#include "tasks/ShrineTarget.h"
#include "tasks/TaskMarker.h"

namespace Pebblefen::Board {
class CompleteShrineGridCommand;
}  // namespace Pebblefen::Board
namespace Pebblefen::Data {
class DataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

class IAdventureTasks;

class GridTaskMarker : public TaskMarker {
public:
    // Tapped: the goal card shows this task's requirements.
    struct OpenGridSignal {
        GridTaskMarker* Task = nullptr;
    };

    static constexpr const char* GridTitleKey = "LEVEL_COMPLETE_GRID_TITLE";
    static constexpr const char* InventoryError =
        "We entered the Complete Shrine flow with the player's inventory.  This can't happen!";

    Engine::Ref<ShrineTarget> ShrinePrefab;

    void Construct(std::shared_ptr<TaskMarkerServices> services,
                   std::shared_ptr<Board::CompleteShrineGridCommand> completeShrineGridCommand,
                   std::shared_ptr<Pebblefen::Data::DataLoader> dataLoader,
                   Di::Optional<IAdventureTasks> adventures = {});
    // The marker's own start at load, then the shrine's look and a completion left unfinished.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The task's board; the main board's key for a task that names none.
    std::string GridIdentifier() const;
    // The task's board is the one the open board screen shows.
    bool IsGridActive() const;
    bool IsCompleting() const { return isCompleting_; }
    // Whether the button shows: unless another marker holds the task focus or the completion has
    // begun.
    bool ButtonAllowed() const;

    void UpdateSelf() override;
    void EnableTask() override;
    void DisableTask() override;
    void Click() override;
    // Only for its completion: the island's own start spot holds at a load.
    void MovePlayerToTask() override;
    Async::Task<void> Complete(bool collectRewards) override;
    Async::Task<void> CompleteGrid();
    // Records the board as completed (once) and removes its saved state, with a forced save;
    // refused, with the error above, for the main board.
    void ClearGridState();
    // The level-complete popup's claim key: "level:grid:{task id}".
    std::string GridClaimKey() const;

private:
    Async::Task<void> ActivateShrine();
    Async::Task<void> Resume();

    std::shared_ptr<Board::CompleteShrineGridCommand> completeShrineGridCommand_;
    std::shared_ptr<Pebblefen::Data::DataLoader> dataLoader_;
    std::shared_ptr<IAdventureTasks> adventures_;
    bool isCompleting_ = false;
    bool gridStarted_ = false;
    bool shrineLit_ = false;
    Di::Subscription recorded_;
};

}  // namespace Pebblefen::Tasks
