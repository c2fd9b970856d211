#pragma once
// The reward slots of a task list row: each with its icon and its amount (when it is a number).
//
// Children "Slot0".."Slot2", each with "Icon" (Image) and "Value" (Text).
#include <vector>

#include "platform/engine/Component.h"
#include "tasks/world/TaskListItems.h"

namespace Pebblefen::Tasks {

class TaskViewReward : public Engine::Component {
public:
    static constexpr int Slots = 3;

    std::vector<TaskRewardItem> RewardData;

    void Show();
    void Close();
    void Rebuild();
};

}  // namespace Pebblefen::Tasks
