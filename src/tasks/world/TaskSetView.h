#pragma once
// One set of the task list: its name, its chapter progress (when the set has chapter rewards)
// and one row per task, each with its title, its requirements (TaskViewRequirements), its
// rewards (TaskViewReward) and a Go button.
//
// Template ("Templates/Tasks/TaskSetView"): "Header/Name" (Text), "Header/Progress" (Slider,
// with "Count" Text), "Tasks" (the rows' parent). Each row ("RowTemplate"): "Title" (Text),
// "Requirements" (TaskViewRequirements), "Rewards" (TaskViewReward), "Go" (Button), "Ready"
// (shown when every requirement is met).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "tasks/world/TaskListItems.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Tasks {

class TaskSetView : public Engine::Component {
public:
    std::vector<TaskSetItem> TaskSetData;
    std::string RowTemplate = "Templates/Tasks/TaskListRow";
    float HeaderHeight = 120;
    float RowHeight = 250;
    float RowSpacing = 12;

    // Shows a set: its header and its rows (built anew).
    void SetItem(const TaskViewItem& item, std::shared_ptr<Di::SignalBus> signals);
    void Show();
    void Close();
    // Builds the rows from TaskSetData.
    void Rebuild();
    // Redraws the rows as they are (late icons).
    void DataChanged();
    // Both run the row's go action; a row without one logs "No GO action set for " and its name.
    void Focus(int row);
    void GoClick(int row);
    float Height() const;

private:
    std::vector<Engine::Ref<Engine::GameObject>> rows_;
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Tasks
