/*
 * Works out progress by walking the story events and asking the player's task state about each
 * one, keeping no state of its own. IncompleteTasks and IsStoryDone share the test in IsTaskDone,
 * so they cannot disagree about a task.
 */
#include "data/StoryProgress.h"

#include "data/AreaData.h"
#include "data/records/TaskState.h"

namespace Pebblefen::Data {

bool StoryProgress::IsTaskDone(const TaskState& tasks, const std::string& taskId) {
    if (tasks.CompletedTasksHash.count(taskId) != 0) return true;
    auto it = tasks.TaskCompletionCount.find(taskId);
    return it != tasks.TaskCompletionCount.end() && it->second >= 1;
}

std::vector<std::string> StoryProgress::IncompleteTasks(const IStoryDataLoader& story, const TaskState& tasks) {
    std::vector<std::string> left;
    for (const StoryEvent* event : story.StoryEvents())
        if (!IsTaskDone(tasks, event->TaskId())) left.push_back(event->TaskId());
    return left;
}

bool StoryProgress::IsStoryDone(const IStoryDataLoader& story, const TaskState& tasks) {
    const auto events = story.StoryEvents();
    // Without this test an empty story would pass the loop and count as done.
    if (events.empty()) return false;
    for (const StoryEvent* event : events)
        if (!IsTaskDone(tasks, event->TaskId())) return false;
    return true;
}

// Searches the story events, so a task without one, such as a world task, gives nullopt, and
// IsStoryTask is then false.
std::optional<std::string> StoryProgress::AreaOf(const IStoryDataLoader& story, const std::string& taskId) {
    for (const StoryEvent* event : story.StoryEvents())
        if (event->TaskId() == taskId) return event->Task.AreaNameId;
    return std::nullopt;
}

bool StoryProgress::IsStoryTask(const IStoryDataLoader& story, const std::string& taskId) {
    return AreaOf(story, taskId).has_value();
}

}  // namespace Pebblefen::Data
