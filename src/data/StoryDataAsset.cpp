/*
 * Parses the story file into areas, events and tasks in one walk, then settles what a single
 * record cannot prove. Load puts a copy of each event's task into the flat list that FindTask
 * searches. World tasks come after the areas because they are checked against them, and
 * prerequisites wait until the task list is complete. Last, the checks that the readers left in
 * the LoadContext run against the other definitions. A structural error throws at once, while the
 * failures of those deferred checks are gathered and thrown together.
 */
#include "data/StoryDataAsset.h"

#include <algorithm>

#include "data/DataLoader.h"
#include "data/DefinitionReaders.h"

namespace Pebblefen::Data {

namespace {
// Task members that the task rules read from Source.
constexpr const char* kCarriedTaskMembers[] = {
    "TaskMarkerPositionOverride",
    "TaskMarkerPosition",
    "ZoneId",
    "TaskNameId",
    "IsSecret",
    "IsRepeatable",
    "CooldownHours",
    "RequiresActivation",
    "RandomizeRequirements",
    "RandomizeRewards",
    "Portrait",
    "CompletionDialog",
    "Grid",
};

// Source takes the whole record, so the members in kCarriedTaskMembers, which get no field of
// their own here, can still be read from it after loading.
void ReadTask(RecordReader& r, StoryTaskDefinition& out) {
    out.Source = r.Node();
    r.Required("CachedName", out.CachedName);
    r.Field("PrerequisiteTaskId", out.PrerequisiteTaskId);
    r.Field("PrerequisiteTaskId2", out.PrerequisiteTaskId2);
    r.Field("AreaNameId", out.AreaNameId);
    r.Field("TaskRequirements", out.TaskRequirements);
    r.Field("TaskRewards", out.TaskRewards);
    r.Field("IsGridTask", out.IsGridTask);
    r.Field("CompletesIsland", out.CompletesIsland);
    for (const char* key : kCarriedTaskMembers) r.Carried(key);
}

void ReadArea(RecordReader& r, Area& out) {
    r.Field("Rewards", out.Rewards);
    r.Field("AvailableNpcs", out.AvailableNpcs);
}
}  // namespace

void Read(RecordReader& r, StoryNpcState& out) {
    r.Field("Position", out.Position);
    r.Field("SortingLayerName", out.SortingLayerName);
    r.Field("OrderInLayer", out.OrderInLayer);
    r.Field("Scale", out.Scale);
}

void Read(RecordReader& r, StoryNpcLocation& out) {
    r.Field("Npc", out.Npc);
    r.Field("previewSprite", out.previewSprite);
    r.Field("NpcWorldState", out.NpcWorldState);
}

void Read(RecordReader& r, StoryEvent::TriggerPosition& out) {
    r.Field("TriggerGuid", out.TriggerGuid);
    r.Field("Location", out.Location);
}

// A linear search over the story tasks; a world task is not found here. The pointer refers into
// tasks_, so adding a task can invalidate it. Load therefore uses the result as a yes or no and
// does not keep it.
const StoryTaskDefinition* StoryDataAsset::FindTask(const std::string& taskId) const {
    for (const auto& t : tasks_)
        if (t.CachedName == taskId) return &t;
    return nullptr;
}

StoryDataAsset StoryDataAsset::Load(const IDataFileSource& files, const DataLoader& definitions) {
    const std::string path = DataLoader::AssetPath(kAddress);
    Engine::Value root = ParseDefinitionFile(files, path);
    LoadContext context;
    StoryDataAsset story;
    // node points into root, which stays alive and unchanged until the prerequisite loop has run,
    // so a failure can be reported at the value itself.
    struct Prerequisite {
        const Engine::Value* node;
        std::string key, id;
    };
    // Gathered during the walk and looked up afterwards, because a task may name a prerequisite
    // that stands later in the file.
    std::vector<Prerequisite> prerequisites;
    {
        RecordReader r(root, context, "StoryDataLoader");
        r.Field("InitialAvailableNpcs", story.initialNpcs_);
        std::vector<std::string> linked;
        // A missing list and an empty one both leave linkedTasks_ without a value, so a set that
        // is present after loading holds at least one id. Repeated ids collapse into one.
        if (r.Field("LinkedTasks", linked) && !linked.empty()) story.linkedTasks_.emplace(linked.begin(), linked.end());
        const Engine::Value& list = r.Require("StoryData");
        if (!list.IsList()) list.Fail("StoryData", "expected a list of areas");
        for (const Engine::Value& areaNode : list.Items()) {
            RecordReader ar(areaNode, context, "StoryData");
            StoryArea area;
            ar.Required("AreaLabel", area.AreaLabel);
            ar.Field("AutomaticallyPlacePlayer", area.AutomaticallyPlacePlayer);
            for (const char* key : {"linkedTasks", "unlinkedTasks", "inactiveTasks"}) ar.Carried(key);
            if (const Engine::Value* areaData = ar.Take("AreaData")) {
                RecordReader dr(*areaData, context, "Area");
                ReadArea(dr, area.AreaData);
            }
            if (const Engine::Value* events = ar.Take("StoryEvents")) {
                if (!events->IsList()) events->Fail("StoryEvents", "expected a list of story events");
                for (const Engine::Value& eventNode : events->Items()) {
                    RecordReader er(eventNode, context, "StoryEvent");
                    StoryEvent event;
                    er.Field("TaskPortraitOverride", event.TaskPortraitOverride);
                    er.Field("Npcs", event.Npcs);
                    er.Field("TriggerPositions", event.TriggerPositions);
                    const Engine::Value& taskNode = er.Require("Task");
                    RecordReader tr(taskNode, context, "TaskData");
                    StoryTaskDefinition task;
                    ReadTask(tr, task);
                    // The search must come before the push_back below, or the task would find
                    // itself. tasks_ spans the areas read so far, so an id cannot be used again in
                    // another area either.
                    if (story.FindTask(task.CachedName))
                        tr.Fail("CachedName", "task '" + task.CachedName + "' is in the story twice");
                    // AreaLabel was read before the events, so it can be compared here. The match
                    // is exact, including upper and lower case.
                    if (task.AreaNameId != area.AreaLabel)
                        tr.Fail("AreaNameId", "task '" + task.CachedName + "' names area '" + task.AreaNameId +
                                                  "' but stands in area '" + area.AreaLabel + "'");
                    // Taken from the raw node and not from task, because the later failure needs
                    // the node. A key that is not written adds nothing to look up.
                    for (const char* key : {"PrerequisiteTaskId", "PrerequisiteTaskId2"})
                        if (const Engine::Value* v = taskNode.Find(key))
                            prerequisites.push_back({v, key, v->Text(key)});
                    // Copy first, move second: the move empties task. The list and the event then
                    // hold separate copies, so a change to one does not show in the other.
                    story.tasks_.push_back(task);
                    event.Task = std::move(task);
                    area.StoryEvents.push_back(std::move(event));
                }
            }
            story.areas_.push_back(std::move(area));
        }
        // World tasks: a world object's task (an item cache's), in a story area, no story event.
        if (const Engine::Value* world = r.Take("WorldTasks")) {
            if (!world->IsList()) world->Fail("WorldTasks", "expected a list of tasks");
            for (const Engine::Value& taskNode : world->Items()) {
                RecordReader tr(taskNode, context, "TaskData");
                StoryTaskDefinition task;
                ReadTask(tr, task);
                // FindTask covers the event tasks and the scan covers the world tasks read so far;
                // together they keep an id unique across both lists.
                if (story.FindTask(task.CachedName) ||
                    std::any_of(story.worldTasks_.begin(), story.worldTasks_.end(),
                                [&](const StoryTaskDefinition& t) { return t.CachedName == task.CachedName; }))
                    tr.Fail("CachedName", "task '" + task.CachedName + "' is in the story twice");
                // Relies on the areas being in story already, which is why this list is read after
                // StoryData.
                if (!story.HasArea(task.AreaNameId))
                    tr.Fail("AreaNameId", "world task '" + task.CachedName + "' names no area of the story");
                story.worldTasks_.push_back(std::move(task));
            }
        }
    }
    // "None" and an empty id mean no prerequisite. Since FindTask sees story tasks only, naming a
    // world task as a prerequisite fails.
    for (const auto& p : prerequisites)
        if (p.id != "None" && !p.id.empty() && !story.FindTask(p.id))
            p.node->Fail(p.key, "'" + p.id + "' is not a task of the story");
    std::vector<std::string> failures = context.RunChecks(definitions);
    if (!failures.empty()) throw DataLoadError(std::move(failures));
    story.diagnostics_ = context.Warnings();
    return story;
}

}  // namespace Pebblefen::Data
