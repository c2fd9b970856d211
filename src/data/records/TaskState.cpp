#include "data/records/TaskState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Scripts::Data {

using RecordJson::Get;
using RecordJson::Put;

void TaskState::WriteFields(nlohmann::json& out) const {
    Put(out, "CompletedTasksHash", CompletedTasksHash);
    Put(out, "CompletedTaskMarkersHash", CompletedTaskMarkersHash);
    Put(out, "TaskRewardsGranted", TaskRewardsGranted);
    Put(out, "CompletedTasks", CompletedTasks);
    Put(out, "CompletedTaskMarkers", CompletedTaskMarkers);
    Put(out, "ActivatedTasks", ActivatedTasks);
    Put(out, "ActivatedTaskMarkers", ActivatedTaskMarkers);
    Put(out, "CompletedAreas", CompletedAreas);
    Put(out, "TaskCompletionCount", TaskCompletionCount);
    Put(out, "TaskCooldown", TaskCooldown);
    Put(out, "RepeatTaskRequirements", RepeatTaskRequirements);
    Put(out, "RepeatTaskRewards", RepeatTaskRewards);
    Put(out, "UnreadPrompt", UnreadPrompt);
    Put(out, "StoryComplete", StoryComplete);
}

void TaskState::ReadFields(const nlohmann::json& in) {
    Get(in, "CompletedTasksHash", CompletedTasksHash);
    Get(in, "CompletedTaskMarkersHash", CompletedTaskMarkersHash);
    Get(in, "TaskRewardsGranted", TaskRewardsGranted);
    Get(in, "CompletedTasks", CompletedTasks);
    Get(in, "CompletedTaskMarkers", CompletedTaskMarkers);
    Get(in, "ActivatedTasks", ActivatedTasks);
    Get(in, "ActivatedTaskMarkers", ActivatedTaskMarkers);
    Get(in, "CompletedAreas", CompletedAreas);
    Get(in, "TaskCompletionCount", TaskCompletionCount);
    Get(in, "TaskCooldown", TaskCooldown);
    Get(in, "RepeatTaskRequirements", RepeatTaskRequirements);
    Get(in, "RepeatTaskRewards", RepeatTaskRewards);
    Get(in, "UnreadPrompt", UnreadPrompt);
    Get(in, "StoryComplete", StoryComplete);
}

}  // namespace Pebblefen::Scripts::Data

namespace Pebblefen::Scripts::Data {

bool TaskState::IsRewardGranted(const std::string& taskId, std::size_t rewardIndex) const {
    const auto it = TaskRewardsGranted.find(taskId);
    return it != TaskRewardsGranted.end() && rewardIndex < it->second.size() && it->second[rewardIndex];
}

void TaskState::MarkRewardGranted(const std::string& taskId, std::size_t rewardIndex) {
    auto& flags = TaskRewardsGranted.try_emplace(taskId, RewardFlagCount, false).first->second;
    if (rewardIndex >= flags.size()) flags.resize(rewardIndex + 1, false);
    flags[rewardIndex] = true;
}

bool TaskState::operator==(const TaskState& o) const {
    return SaveData::operator==(o) && CompletedTasksHash == o.CompletedTasksHash &&
           CompletedTaskMarkersHash == o.CompletedTaskMarkersHash && TaskRewardsGranted == o.TaskRewardsGranted &&
           CompletedTasks == o.CompletedTasks && CompletedTaskMarkers == o.CompletedTaskMarkers &&
           ActivatedTasks == o.ActivatedTasks && ActivatedTaskMarkers == o.ActivatedTaskMarkers &&
           CompletedAreas == o.CompletedAreas && TaskCompletionCount == o.TaskCompletionCount &&
           TaskCooldown == o.TaskCooldown && RepeatTaskRequirements == o.RepeatTaskRequirements &&
           RecordJson::Write(RepeatTaskRewards) == RecordJson::Write(o.RepeatTaskRewards) &&
           UnreadPrompt == o.UnreadPrompt && StoryComplete == o.StoryComplete;
}

}  // namespace Pebblefen::Scripts::Data
