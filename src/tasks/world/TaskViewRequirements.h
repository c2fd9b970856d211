#pragma once
// The requirement slots of a task list row: each with its icon, "have/needed" and a tick when it
// is met. A tap on an item's slot opens its merge chain; a currency's slot does nothing.
//
// Children "Slot0".."Slot3", each with "Icon" (Image), "Qty" (Text), "Check" and a Button.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "tasks/world/TaskListItems.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Tasks {

class TaskViewRequirements : public Engine::Component {
public:
    static constexpr int Slots = 4;

    std::vector<TaskRequirementItem> RequirementData;
    std::shared_ptr<Di::SignalBus> Signals;

    void Show();
    void Close();
    void Rebuild();
    void OnClick(int row);
    void Start() override;

private:
    bool wired_ = false;
};

}  // namespace Pebblefen::Tasks
