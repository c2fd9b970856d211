#pragma once
// The story data as the definition side reads it ("StoryDataLoader"): the areas in story order
// with their rewards and characters, and each area's tasks. The task rules read the rest of each
// task record from its Source.
#include <string>
#include <vector>

#include "data/AreaData.h"
#include "data/RewardData.h"
#include "data/TaskRequirement.h"
#include "platform/base/Value.h"

namespace Pebblefen {

class DataLoader;
class IDataFileSource;

struct StoryTaskDefinition {
    std::string CachedName;  // the task id
    std::string PrerequisiteTaskId = "None";
    std::string PrerequisiteTaskId2 = "None";
    std::string AreaNameId;
    std::vector<TaskRequirement> TaskRequirements;
    std::vector<RewardData> TaskRewards;
    bool IsGridTask = false;
    bool CompletesIsland = false;
    Engine::Value Source;  // the whole task record as written
};

class StoryDataAsset final : public IStoryDataLoader {
public:
    static constexpr const char* kAddress = "StoryDataLoader";

    // Reads the story data and checks it against the loaded definitions: every requirement and
    // reward names real items and currencies, every task sits in the area it names, and every
    // prerequisite is "None" or a task of the story. Throws Engine::DataError or DataLoadError
    // naming file, line and field.
    static StoryDataAsset Load(const IDataFileSource& files, const DataLoader& definitions);

    const std::vector<StoryArea>& StoryData() const override { return areas_; }
    const std::vector<DialogCharacter>& InitialAvailableNpcs() const override { return initialNpcs_; }
    // Every story task in story order.
    const std::vector<StoryTaskDefinition>& Tasks() const { return tasks_; }
    const StoryTaskDefinition* FindTask(const std::string& taskId) const;
    // Keys that named no member.
    const std::vector<std::string>& Diagnostics() const { return diagnostics_; }

private:
    std::vector<StoryArea> areas_;
    std::vector<DialogCharacter> initialNpcs_;
    std::vector<StoryTaskDefinition> tasks_;
    std::vector<std::string> diagnostics_;
};

}  // namespace Pebblefen
