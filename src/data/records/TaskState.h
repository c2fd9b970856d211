#pragma once
// Progress of the island story's tasks, one record for the whole game (slot 0).
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/TileType.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

// One requirement drawn for a repeatable task.
struct TaskRequirementState {
    TileType Type = static_cast<TileType>(0);
    int Level = 0;
    int QtyNeeded = 0;
    bool operator==(const TaskRequirementState&) const = default;
};

class TaskState final : public Framework::Data::SaveData {
public:
    using SaveTime = Framework::Data::SaveTime;
    // Reward flags a task's entry in TaskRewardsGranted starts with (reward indexes 0 to 2).
    static constexpr std::size_t RewardFlagCount = 3;

    std::set<std::string> CompletedTasksHash;
    std::set<std::string> CompletedTaskMarkersHash;
    // Task id -> granted flag per reward index; a set flag is never granted again.
    std::map<std::string, std::vector<bool>> TaskRewardsGranted;
    std::vector<std::string> CompletedTasks;        // earlier form of CompletedTasksHash
    std::vector<std::string> CompletedTaskMarkers;  // earlier form of CompletedTaskMarkersHash
    std::vector<std::string> ActivatedTasks;        // in activation order
    std::vector<std::string> ActivatedTaskMarkers;
    std::vector<std::string> CompletedAreas;
    std::map<std::string, int> TaskCompletionCount;  // under the task id and the marker id
    std::map<std::string, SaveTime> TaskCooldown;    // task id -> when its cool-down ends
    std::map<std::string, std::vector<TaskRequirementState>> RepeatTaskRequirements;
    std::map<std::string, std::vector<RewardData>> RepeatTaskRewards;
    bool UnreadPrompt = false;
    bool StoryComplete = false;

    // Whether the task's reward of that index was granted; false for a task without an entry
    // and for an index its flags do not reach.
    bool IsRewardGranted(const std::string& taskId, std::size_t rewardIndex) const;
    // Sets the reward's flag. The task's entry is made with RewardFlagCount clear flags on its
    // first grant and grows when a task has more rewards, so a later reward is tracked too.
    void MarkRewardGranted(const std::string& taskId, std::size_t rewardIndex);

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const TaskState&) const;
};

}  // namespace Pebblefen::Data
