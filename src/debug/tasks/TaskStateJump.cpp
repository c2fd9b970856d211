/*
 * Turns story data and a chosen task into a consistent task record. OrderAreas builds the sorted
 * list that the other steps share, ComputeTasksToComplete walks it up to the target, and Apply
 * derives areas, activations, markers and counts from the resulting set of ids. The functions keep
 * nothing between calls, so the caller must pass the same ordered list to the computation and to
 * Apply.
 */
#include "debug/tasks/TaskStateJump.h"

#include <algorithm>

#include "data/records/TaskState.h"
#include "tasks/TaskData.h"

namespace Pebblefen::Debug {

std::vector<JumpTask> TaskStateJump::OrderedTasks(const StoryArea* area) {
    std::vector<JumpTask> tasks;
    if (!area) return tasks;
    for (const auto& event : area->StoryEvents) {
        // An event without a task name has no id to complete, so it gets no entry.
        if (event.Task.CachedName.empty()) continue;
        tasks.push_back({event.Task.CachedName, Tasks::TaskData(event.Task).RequiresActivation});
    }
    // Ids compare as text, not as numbers: "task-10" sorts before "task-9" because '1' is less
    // than '9'.
    std::stable_sort(tasks.begin(), tasks.end(), [](const JumpTask& a, const JumpTask& b) { return a.Id < b.Id; });
    return tasks;
}

std::vector<JumpArea> TaskStateJump::OrderAreas(const std::vector<StoryArea>& areas) {
    std::vector<JumpArea> ordered;
    for (const auto& area : areas) {
        auto tasks = OrderedTasks(&area);
        // Areas left without tasks are dropped here, which the sort below relies on when it calls
        // front() on each task list.
        if (!tasks.empty()) ordered.push_back({area.AreaLabel, std::move(tasks)});
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const JumpArea& a, const JumpArea& b) { return a.Tasks.front().Id < b.Tasks.front().Id; });
    return ordered;
}

std::set<std::string> TaskStateJump::ComputeTasksToComplete(const std::vector<JumpArea>& orderedAreas,
                                                            const std::string& targetArea,
                                                            const std::string& targetTask, bool includeTarget,
                                                            bool includePriorAreas) {
    // With areas A {a1, a2} and B {b1, b2, b3}, target b2 in B gives {a1, a2, b1}; includeTarget
    // adds b2, and without includePriorAreas a1 and a2 are left out. A target id that is not in
    // its area completes the whole area, and a label that matches no area completes every area
    // when prior ones are included.
    std::set<std::string> completed;
    for (const auto& area : orderedAreas) {
        if (area.AreaLabel != targetArea) {
            if (includePriorAreas)
                for (const auto& task : area.Tasks) completed.insert(task.Id);
            continue;
        }
        for (const auto& task : area.Tasks) {
            if (task.Id == targetTask) {
                if (includeTarget) completed.insert(task.Id);
                break;
            }
            completed.insert(task.Id);
        }
        // Stops at the first area with the target's label; this is what makes the areas passed so
        // far the prior ones.
        break;
    }
    return completed;
}

std::vector<std::string> TaskStateJump::ComputeCompletedAreas(const std::vector<JumpArea>& orderedAreas,
                                                              const std::set<std::string>& completed) {
    std::vector<std::string> areas;
    // all_of is true for an empty list, so the explicit check keeps an area without tasks from
    // counting as completed.
    for (const auto& area : orderedAreas)
        if (!area.Tasks.empty() && std::all_of(area.Tasks.begin(), area.Tasks.end(),
                                               [&](const JumpTask& t) { return completed.count(t.Id) > 0; }))
            areas.push_back(area.AreaLabel);
    return areas;
}

std::vector<std::string> TaskStateJump::ComputeActivatedTasks(const std::vector<JumpArea>& orderedAreas,
                                                              const std::set<std::string>& completed,
                                                              const std::string& targetArea) {
    std::vector<std::string> activated;
    for (const auto& area : orderedAreas)
        for (const auto& task : area.Tasks)
            if (task.RequiresActivation && (completed.count(task.Id) || area.AreaLabel == targetArea))
                activated.push_back(task.Id);
    return activated;
}

void TaskStateJump::Apply(Data::TaskState& state, const std::vector<JumpArea>& orderedAreas,
                          const std::set<std::string>& completed, const std::string& targetArea,
                          const std::map<std::string, std::string>& markerIds) {
    state.CompletedTasksHash = completed;
    // The markers are rebuilt from empty, so those of tasks beyond the target do not survive a
    // jump backwards. A completed id without an entry in markerIds adds no marker.
    state.CompletedTaskMarkersHash.clear();
    for (const auto& id : completed)
        if (auto it = markerIds.find(id); it != markerIds.end()) state.CompletedTaskMarkersHash.insert(it->second);
    state.CompletedAreas = ComputeCompletedAreas(orderedAreas, completed);
    state.ActivatedTasks = ComputeActivatedTasks(orderedAreas, completed, targetArea);
    state.TaskCompletionCount.clear();
    for (const auto& id : completed) state.TaskCompletionCount[id] = 1;
}

void TaskStateJump::Clear(Data::TaskState& state) {
    state.CompletedTasksHash.clear();
    state.CompletedTaskMarkersHash.clear();
    state.CompletedAreas.clear();
    state.ActivatedTasks.clear();
}

std::string TaskStateJump::GetDisplayName(const std::string& id) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = id.find('-', start);
        parts.push_back(id.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    // "a-b-c-d-e" splits into five parts and gives "d-e", while "a-b-c" has three and comes back
    // whole. Adjacent dashes produce an empty part, which counts too.
    if (parts.size() < 4) return id;
    std::string label = parts[3];
    for (std::size_t i = 4; i < parts.size(); ++i) label += "-" + parts[i];
    return label;
}

}  // namespace Pebblefen::Debug
