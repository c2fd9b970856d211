#pragma once
// How far the player is through the island story: a story task is done once it is in the
// completed set, or, for a repeatable task (which never enters that set), once it has been
// completed at least once. The orders stop paying coins and the end-of-content event may start
// once every story task is done; both ask here, so they agree.
#include <optional>
#include <string>
#include <vector>

namespace Pebblefen::Data {

class IStoryDataLoader;
class TaskState;

class StoryProgress {
public:
    static bool IsTaskDone(const TaskState& tasks, const std::string& taskId);
    // The story tasks not done yet, in story order.
    static std::vector<std::string> IncompleteTasks(const IStoryDataLoader& story, const TaskState& tasks);
    // Every story task is done (a story without tasks is never done: there is nothing to finish).
    static bool IsStoryDone(const IStoryDataLoader& story, const TaskState& tasks);
    // The area a story task belongs to; none for a task the story does not hold.
    static std::optional<std::string> AreaOf(const IStoryDataLoader& story, const std::string& taskId);
    static bool IsStoryTask(const IStoryDataLoader& story, const std::string& taskId);
};

}  // namespace Pebblefen::Data
