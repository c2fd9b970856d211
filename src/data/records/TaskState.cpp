/*
 * Turns the task progress into JSON and back, keeps the grant flags of each task's rewards and
 * compares two records. Writing and reading run the same field list, so a member left out of it
 * would be neither saved nor restored. The flags live in TaskRewardsGranted, which IsRewardGranted
 * only reads and MarkRewardGranted extends on demand.
 */
#include "data/records/TaskState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<TaskState> V>
void Fields(Io&& io, V& v) {
    io("CompletedTasksHash", v.CompletedTasksHash);
    io("CompletedTaskMarkersHash", v.CompletedTaskMarkersHash);
    io("TaskRewardsGranted", v.TaskRewardsGranted);
    io("CompletedTasks", v.CompletedTasks);
    io("CompletedTaskMarkers", v.CompletedTaskMarkers);
    io("ActivatedTasks", v.ActivatedTasks);
    io("ActivatedTaskMarkers", v.ActivatedTaskMarkers);
    io("CompletedAreas", v.CompletedAreas);
    io("TaskCompletionCount", v.TaskCompletionCount);
    io("TaskCooldown", v.TaskCooldown);
    io("RepeatTaskRequirements", v.RepeatTaskRequirements);
    io("RepeatTaskRewards", v.RepeatTaskRewards);
    io("UnreadPrompt", v.UnreadPrompt);
    io("StoryComplete", v.StoryComplete);
}

}  // namespace

void TaskState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void TaskState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data

namespace Pebblefen::Data {

bool TaskState::IsRewardGranted(const std::string& taskId, std::size_t rewardIndex) const {
    const auto it = TaskRewardsGranted.find(taskId);
    // The order matters: the first two tests keep an unknown task or an index past the flags from
    // being read out of bounds.
    return it != TaskRewardsGranted.end() && rewardIndex < it->second.size() && it->second[rewardIndex];
}

void TaskState::MarkRewardGranted(const std::string& taskId, std::size_t rewardIndex) {
    // try_emplace leaves an existing entry alone, so flags set by earlier grants survive.
    auto& flags = TaskRewardsGranted.try_emplace(taskId, RewardFlagCount, false).first->second;
    // Index 4 on the three starting flags resizes to 5: indexes 3 and 4 begin clear and the old
    // flags keep their values.
    if (rewardIndex >= flags.size()) flags.resize(rewardIndex + 1, false);
    flags[rewardIndex] = true;
}

// RepeatTaskRewards is compared by what RecordJson::Write makes of each side. The list is written
// out rather than defaulted, so a new member must be added here too, or a difference in it goes
// unseen.
bool TaskState::operator==(const TaskState& o) const {
    return Framework::Data::SaveData::operator==(o) && CompletedTasksHash == o.CompletedTasksHash &&
           CompletedTaskMarkersHash == o.CompletedTaskMarkersHash && TaskRewardsGranted == o.TaskRewardsGranted &&
           CompletedTasks == o.CompletedTasks && CompletedTaskMarkers == o.CompletedTaskMarkers &&
           ActivatedTasks == o.ActivatedTasks && ActivatedTaskMarkers == o.ActivatedTaskMarkers &&
           CompletedAreas == o.CompletedAreas && TaskCompletionCount == o.TaskCompletionCount &&
           TaskCooldown == o.TaskCooldown && RepeatTaskRequirements == o.RepeatTaskRequirements &&
           RecordJson::Write(RepeatTaskRewards) == RecordJson::Write(o.RepeatTaskRewards) &&
           UnreadPrompt == o.UnreadPrompt && StoryComplete == o.StoryComplete;
}

}  // namespace Pebblefen::Data
