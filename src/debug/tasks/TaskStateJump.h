#pragma once
// Rewriting the island's task progress so that a chosen task is the next one: every task before
// it in story order completed, the areas whose tasks are all completed completed, the tasks that
// need activation activated; or every completion cleared. No state of its own.
//
// Story order: an area's tasks sorted by id, the areas with tasks sorted by their first task's
// id; both sorts are stable and compare the ids byte by byte, so every machine gets one order.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/AreaData.h"

namespace Pebblefen::Data {
struct TaskState;
}

namespace Pebblefen::Debug {

struct JumpTask {
    std::string Id;
    bool RequiresActivation = false;
};

struct JumpArea {
    std::string AreaLabel;
    std::vector<JumpTask> Tasks;  // in story order
};

class TaskStateJump {
public:
    using StoryArea = Data::IStoryDataLoader::StoryArea;

    // The area's tasks in story order; none for no area or one without story events.
    static std::vector<JumpTask> OrderedTasks(const StoryArea* area);
    // The areas that have tasks, in story order, each with its ordered tasks.
    static std::vector<JumpArea> OrderAreas(const std::vector<StoryArea>& areas);
    // The ids to complete for `targetTask` of the area labelled `targetArea` to be next (or done,
    // with `includeTarget`); areas after the target are never visited.
    static std::set<std::string> ComputeTasksToComplete(const std::vector<JumpArea>& orderedAreas,
                                                        const std::string& targetArea, const std::string& targetTask,
                                                        bool includeTarget, bool includePriorAreas);
    static std::vector<std::string> ComputeCompletedAreas(const std::vector<JumpArea>& orderedAreas,
                                                          const std::set<std::string>& completed);
    static std::vector<std::string> ComputeActivatedTasks(const std::vector<JumpArea>& orderedAreas,
                                                          const std::set<std::string>& completed,
                                                          const std::string& targetArea);
    // Writes the completed tasks and markers, the completed areas, the activated tasks and a
    // completion count of 1 per completed task; nothing else of the record.
    static void Apply(Data::TaskState& state, const std::vector<JumpArea>& orderedAreas,
                      const std::set<std::string>& completed, const std::string& targetArea,
                      const std::map<std::string, std::string>& markerIds);
    // Empties the completed tasks and markers, the completed areas and the activated tasks; the
    // completion counts stay.
    static void Clear(Data::TaskState& state);
    // The id's parts from the fourth on (split at "-"), or the whole id with fewer than four.
    static std::string GetDisplayName(const std::string& id);
};

}  // namespace Pebblefen::Debug
