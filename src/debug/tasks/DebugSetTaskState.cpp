/*
 * Drives a two-level button grid that rewrites the saved task progress and then restarts the game.
 * Invoke takes a fresh ordered copy of the story areas, and the area and task screens address it
 * by index. A tap on a task goes through Jump, which lets TaskStateJump work out and write the new
 * record; the clear button empties the record instead. Both paths finish in Restart, which saves,
 * closes the menu and restarts in that order.
 */
#include "debug/tasks/DebugSetTaskState.h"

#include "data/records/TaskState.h"
#include "debug/menu/IDebugMenuView.h"
#include "debug/menu/IGameRestart.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneManager.h"
#include "tasks/TaskData.h"
#include "tasks/TaskMarker.h"

namespace Pebblefen::Debug {

DebugSetTaskState::DebugSetTaskState(std::shared_ptr<Data::GameData> gameData,
                                     std::shared_ptr<DebugMenuCatalog> catalog,
                                     std::shared_ptr<Data::IStoryDataLoader> story,
                                     std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks,
                                     std::shared_ptr<IGameRestart> restart, MarkerSource markers)
    : DebugGridMenuItem(std::move(gameData), std::move(catalog)),
      story_(std::move(story)),
      tasks_(std::move(tasks)),
      restart_(std::move(restart)),
      markers_(std::move(markers)) {}

DebugSetTaskState::MarkerMap DebugSetTaskState::SceneMarkers(const Engine::SceneManager& scenes) {
    MarkerMap map;
    // The key is the task's cached name, the same string JumpTask keeps as its Id, so Apply can
    // look up a completed task's marker directly.
    for (auto* marker : scenes.FindObjectsOfType<Tasks::TaskMarker>(true))
        if (marker->Data() && marker->UseMarkerIdentifier)
            map[marker->Data()->CachedName()] = marker->MarkerIdentifier();
    return map;
}

void DebugSetTaskState::Invoke() {
    orderedAreas_ = TaskStateJump::OrderAreas(story_->StoryData());
    // Disarmed before ShowAreas, which picks the clear button's label from this flag.
    clearArmed_ = false;
    ShowAreas();
}

void DebugSetTaskState::ShowAreas() {
    Clear();
    AddButton("Back", [this] { ResetGrid(); });
    AddButton(clearArmed_ ? "Clear All Tasks\n(tap to confirm)" : "Clear All Tasks", [this] { ClearTasks(); });
    const auto& done = tasks_->Data().CompletedTasksHash;
    for (std::size_t i = 0; i < orderedAreas_.size(); ++i) {
        const JumpArea& area = orderedAreas_[i];
        std::size_t completed = 0;
        // The count adds 0 or 1 per task, so an area with 2 of 5 tasks completed shows "2/5" and
        // one with 5 of 5 shows "done". OrderAreas drops areas without tasks, so "0/0" cannot be
        // mistaken for done.
        for (const auto& task : area.Tasks) completed += done.count(task.Id);
        const std::string progress = completed == area.Tasks.size()
                                         ? std::string("done")
                                         : std::to_string(completed) + "/" + std::to_string(area.Tasks.size());
        AddButton(area.AreaLabel + "\n(" + progress + ")", [this, i] { ShowTasks(i); });
    }
    SetStatus("Pick an area.");
}

void DebugSetTaskState::ShowTasks(std::size_t index) {
    Clear();
    AddButton("Back", [this] { ShowAreas(); });
    const JumpArea& area = orderedAreas_[index];
    const auto& done = tasks_->Data().CompletedTasksHash;
    for (const auto& task : area.Tasks) {
        std::string label = TaskStateJump::GetDisplayName(task.Id);
        if (done.count(task.Id)) label += "\n(done)";
        // The button owns a copy of the id and finds its area by index, so it holds no reference
        // into orderedAreas_.
        AddButton(label, [this, index, id = task.Id] { Jump(index, id, false); });
    }
    // Completing the last task inclusively covers the whole area; back() needs the list to be
    // non-empty.
    if (!area.Tasks.empty())
        AddButton("Complete whole area", [this, index, id = area.Tasks.back().Id] { Jump(index, id, true); });
    SetStatus("Tap a task to make it the next one; everything before it is completed.");
}

void DebugSetTaskState::Jump(std::size_t index, const std::string& task, bool includeTask) {
    const std::string area = orderedAreas_[index].AreaLabel;
    const auto completed = TaskStateJump::ComputeTasksToComplete(orderedAreas_, area, task, includeTask, true);
    // Without a marker source the map is empty, and the jump then leaves no completed markers in
    // the record.
    TaskStateJump::Apply(tasks_->Data(), orderedAreas_, completed, area, markers_ ? markers_() : MarkerMap{});
    Engine::Log::Info("[SetTaskState] Jumped to " + task + ": " + std::to_string(completed.size()) +
                      " tasks completed.");
    Restart();
}

void DebugSetTaskState::ClearTasks() {
    // The first tap only arms the button and redraws the grid with the confirming label; the
    // second gets past this block.
    if (!clearArmed_) {
        clearArmed_ = true;
        ShowAreas();
        return;
    }
    TaskStateJump::Clear(tasks_->Data());
    Engine::Log::Info("[SetTaskState] Cleared all completed tasks.");
    Restart();
}

void DebugSetTaskState::Restart() {
    // Saved before the restart is requested, because the new boot has to start from the rewritten
    // progress.
    tasks_->ForceSave();
    CloseMenu();
    restart_->Restart();
}

}  // namespace Pebblefen::Debug
