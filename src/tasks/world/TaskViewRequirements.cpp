/*
 * Fills four fixed child slots from RequirementData and turns a tap on a slot into a request for
 * its item's merge chain. Start wires the buttons once; a tap passes only its slot index, and
 * OnClick looks the row up afresh, so the list can change without rewiring. Nothing here watches
 * the list, so new data appears only after Show or Rebuild.
 */
#include "tasks/world/TaskViewRequirements.h"

#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "producers/effects/MergeChainView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Tasks {

PF_COMPONENT(TaskViewRequirements, "TaskViewRequirements");

void TaskViewRequirements::Start() {
    auto* owner = Owner();
    // wired_ keeps a repeated Start from adding second listeners, which would handle one tap
    // twice. It is set only once there is an owner.
    if (!owner || wired_) return;
    wired_ = true;
    for (int i = 0; i < Slots; ++i)
        if (auto* slot = owner->Find("Slot" + std::to_string(i)))
            if (auto* button = slot->GetComponent<Engine::Button>())
                button->onClick.AddListener([this, i] { OnClick(i); }, Lifetime());
}

void TaskViewRequirements::Show() {
    if (auto* owner = Owner()) owner->SetActive(true);
    Rebuild();
}

void TaskViewRequirements::Close() {
    if (auto* owner = Owner()) owner->SetActive(false);
}

void TaskViewRequirements::Rebuild() {
    auto* owner = Owner();
    if (!owner) return;
    for (int i = 0; i < Slots; ++i) {
        auto* slot = owner->Find("Slot" + std::to_string(i));
        if (!slot) continue;
        // With 2 requirements, slots 0 and 1 show and slots 2 and 3 are hidden; a fifth
        // requirement has no slot.
        const bool shown = i < static_cast<int>(RequirementData.size());
        slot->SetActive(shown);
        if (!shown) continue;
        const TaskRequirementItem& row = RequirementData[static_cast<std::size_t>(i)];
        if (auto* icon = slot->Find("Icon"))
            if (auto* image = icon->GetComponent<Engine::Image>()) image->sprite = row.Icon;
        // The held count is capped at the needed one: 7 held of 5 needed reads "5/5".
        if (auto* qty = slot->Find("Qty")) {
            qty->SetActive(row.ShowQty);
            if (auto* text = qty->GetComponent<Engine::Text>())
                text->text = std::to_string(std::min(row.QuantityHave, row.QuantityNeeded)) + "/" +
                             std::to_string(row.QuantityNeeded);
        }
        if (auto* check = slot->Find("Check")) check->SetActive(row.RequirementsMet);
    }
}

void TaskViewRequirements::OnClick(int row) {
    // The list may have shrunk since the buttons were wired, so the index is checked on each tap.
    if (row < 0 || row >= static_cast<int>(RequirementData.size()) || !Signals) return;
    const TaskRequirementItem& item = RequirementData[static_cast<std::size_t>(row)];
    // Only an item has a merge chain to show; a currency or a portrait does nothing.
    if (!item.ShowInfo || !item.Requirement.IsTile()) return;
    if (!Signals->IsDeclared<Ui::SignalView::ShowViewSignal>()) return;
    Producers::MergeChainView::Show(*Signals, item.Requirement.Type(), item.Requirement.Level());
}

}  // namespace Pebblefen::Tasks
