/*
 * Copies RewardData into three fixed child slots, hiding the slots that have no reward, and draws
 * new data only when Show or Rebuild is called.
 */
#include "tasks/world/TaskViewReward.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Tasks {

PF_COMPONENT(TaskViewReward, "TaskViewReward");

void TaskViewReward::Show() {
    if (auto* owner = Owner()) owner->SetActive(true);
    Rebuild();
}

void TaskViewReward::Close() {
    if (auto* owner = Owner()) owner->SetActive(false);
}

void TaskViewReward::Rebuild() {
    auto* owner = Owner();
    if (!owner) return;
    for (int i = 0; i < Slots; ++i) {
        auto* slot = owner->Find("Slot" + std::to_string(i));
        if (!slot) continue;
        // With 1 reward, slot 0 shows and slots 1 and 2 are hidden; a fourth reward has no slot.
        const bool shown = i < static_cast<int>(RewardData.size());
        slot->SetActive(shown);
        if (!shown) continue;
        const TaskRewardItem& row = RewardData[static_cast<std::size_t>(i)];
        if (auto* icon = slot->Find("Icon"))
            if (auto* image = icon->GetComponent<Engine::Image>()) image->sprite = row.Icon;
        // A value of 0 or less writes an empty text, so a reused slot does not keep its earlier
        // amount.
        if (auto* value = slot->Find("Value"))
            if (auto* text = value->GetComponent<Engine::Text>())
                text->text = row.Value > 0 ? std::to_string(row.Value) : std::string();
    }
}

}  // namespace Pebblefen::Tasks
