#pragma once
// The story data ("StoryDataLoader"): the areas in story order with their rewards, characters
// and story events, and each event's task. The task rules read the rest of each task record from
// its Source.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/AreaData.h"
#include "data/RewardData.h"
#include "data/StoryEvent.h"
#include "data/TaskRequirement.h"
#include "platform/base/Value.h"

namespace Pebblefen::Data {

class DataLoader;
class IDataFileSource;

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
    std::optional<std::set<std::string>>& LinkedTasks() override { return linkedTasks_; }
    // Every story task in story order.
    const std::vector<StoryTaskDefinition>& Tasks() const { return tasks_; }
    const std::vector<StoryTaskDefinition>& WorldTasks() const override { return worldTasks_; }
    const StoryTaskDefinition* FindTask(const std::string& taskId) const;
    // Keys that named no member.
    const std::vector<std::string>& Diagnostics() const { return diagnostics_; }

private:
    std::vector<StoryArea> areas_;
    std::vector<DialogCharacter> initialNpcs_;
    std::vector<StoryTaskDefinition> tasks_;
    std::vector<StoryTaskDefinition> worldTasks_;
    std::optional<std::set<std::string>> linkedTasks_;
    std::vector<std::string> diagnostics_;
};

}  // namespace Pebblefen::Data
