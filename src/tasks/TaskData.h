#pragma once
// One island task: what it asks for, what it pays, when it may be done and what plays when it
// completes. Built once per task from the story data's record (its Source holds the fields the
// definition side leaves to the task rules) and shared by everything that runs the task: every
// marker of a task id sees the same requirement and reward overrides.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/RewardData.h"
#include "data/StoryEvent.h"
#include "data/TaskRequirement.h"

namespace Pebblefen::Tasks {

class TaskData {
public:
    static constexpr const char* NoPrerequisite = "None";

    // Throws Engine::DataError naming the field for a value of the wrong kind.
    explicit TaskData(const Data::StoryTaskDefinition& definition);

    bool TaskMarkerPositionOverride = false;
    Data::Float3 TaskMarkerPosition;
    std::string PrerequisiteTaskId;
    std::string PrerequisiteTaskId2 = NoPrerequisite;
    std::vector<Data::TaskRequirement> TaskRequirements;
    std::vector<Data::RewardData> TaskRewards;
    std::string ZoneId;
    std::string AreaNameId;  // names the task set; an area label of the story data
    std::string TaskNameId;
    bool IsSecret = false;
    bool IsRepeatable = false;
    int CooldownHours = 0;
    bool RequiresActivation = false;
    bool RandomizeRequirements = false;
    bool RandomizeRewards = false;
    std::string Portrait;  // empty: the game data's default portrait
    bool CompletesIsland = false;
    bool IsGridTask = false;
    std::string CompletionDialog;  // a knot of the dialog story
    std::string Grid;              // a grid task's board

    // The task id.
    const std::string& CachedName() const { return cachedName_; }
    // The overrides when they hold anything, else the authored lists. The requirements are one
    // list object for the task's life, changed in place when overrides are set, so whoever keeps
    // it (a task's card) follows a repeatable task's draws.
    const std::vector<Data::TaskRequirement>& Requirements() const { return requirements_; }
    void SetRequirements(std::vector<Data::TaskRequirement> requirements);
    const std::vector<Data::RewardData>& Rewards() const;
    void SetRewards(std::vector<Data::RewardData> rewards) { overrideRewards_ = std::move(rewards); }
    // Asks for Magic, as currency or as the Magic or MagicShard items.
    bool HasSpecialRequirements() const;

private:
    std::string cachedName_;
    std::vector<Data::TaskRequirement> overrideRequirements_;
    std::vector<Data::TaskRequirement> requirements_;
    std::optional<std::vector<Data::RewardData>> overrideRewards_;
};

}  // namespace Pebblefen::Tasks
