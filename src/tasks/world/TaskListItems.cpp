/*
 * Fills a requirement's row from the amounts needed and held, and works out how much of a task's
 * list is met.
 */
#include "tasks/world/TaskListItems.h"

#include <algorithm>

#include "orders/IRequirementsChecker.h"

namespace Pebblefen::Tasks {

TaskRequirementItem TaskRequirementItem::Create(Orders::IRequirementsChecker* checker,
                                                const Data::TaskRequirement& requirement, int quantityHave,
                                                std::function<void(const std::string& icon)> onIconLoaded) {
    TaskRequirementItem item;
    item.Requirement = requirement;
    item.QuantityNeeded = requirement.QtyNeeded();
    item.QuantityHave = quantityHave;
    item.ShowInfo = true;
    item.ShowQty = true;
    // Having exactly enough counts as met: 3 of 3 is met, 2 of 3 is not.
    item.RequirementsMet = quantityHave >= item.QuantityNeeded;
    if (checker)
        item.Icon = checker->GetIconOrPlaceholder(requirement, [onIconLoaded](const std::string& icon) {
            // The wrapper lets callers leave onIconLoaded empty.
            if (onIconLoaded) onIconLoaded(icon);
        });
    return item;
}

float TaskSetItem::MetShare() const {
    // Guards the division below. With rows, 2 met of 3 give about 0.67.
    if (RequirementsList.empty()) return 0.f;
    const auto met = std::count_if(RequirementsList.begin(), RequirementsList.end(),
                                   [](const TaskRequirementItem& r) { return r.RequirementsMet; });
    return static_cast<float>(met) / static_cast<float>(RequirementsList.size());
}

}  // namespace Pebblefen::Tasks
