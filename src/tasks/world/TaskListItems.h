#pragma once
// The rows of the task list: one set of tasks (TaskViewItem) with its tasks (TaskSetItem), each
// with what it asks for (TaskRequirementItem) and what it pays (TaskRewardItem). Plain data,
// built by the list each time it is rebuilt; a row's icon may arrive later (an item's atlas
// loading), which replaces it and redraws the row.
#include <functional>
#include <string>
#include <vector>

#include "data/TaskRequirement.h"

namespace Pebblefen::Orders {
class IRequirementsChecker;
}

namespace Pebblefen::Tasks {

struct TaskRequirementItem {
    Data::TaskRequirement Requirement;
    int DisplayLevel = 0;
    std::string Icon;
    int QuantityNeeded = 0;
    int QuantityHave = 0;
    bool RequirementsMet = false;
    bool ShowInfo = true;
    bool ShowQty = true;

    // A requirement's row with what the player has; its icon from the checker (a placeholder
    // until the real one arrives, which then replaces it and calls onIconLoaded). Without a
    // checker the icon stays empty.
    static TaskRequirementItem Create(Orders::IRequirementsChecker* checker, const Data::TaskRequirement& requirement,
                                      int quantityHave, std::function<void(const std::string& icon)> onIconLoaded = {});
};

struct TaskRewardItem {
    std::string Icon;
    int Value = 0;  // the reward's amount text as a number; 0 when it is not one
    std::string Name;
};

struct TaskSetItem {
    std::string Name;
    std::string Title;
    bool AllRequirementsMet = false;
    std::function<void()> GoAction;  // runs the card's go and closes the list; may be empty
    std::vector<TaskRequirementItem> RequirementsList;
    std::vector<TaskRewardItem> RewardList;

    // The share of requirement rows that are met (0 without rows).
    float MetShare() const;
};

struct TaskViewItem {
    std::string Name;   // the set's name id
    std::string Title;  // the set's name as shown
    bool SetHasRewards = false;
    float SetProgress = 0;
    std::string SetProgressText;  // "completed / total"
    int SetTotal = 0;
    std::vector<TaskSetItem> TaskSetList;
};

}  // namespace Pebblefen::Tasks
