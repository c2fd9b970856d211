/*
 * Sets OrderSetRefreshing when the otter's task is absent from the activated tasks. Otherwise the
 * flag keeps its stored value; the fix never clears it.
 */
#include "data/fixes/V001OrderRefreshFix.h"

#include <algorithm>
#include <utility>

namespace Pebblefen::Data {

V001OrderRefreshFix::V001OrderRefreshFix(std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState)
    : taskState_(std::move(taskState)) {}

void V001OrderRefreshFix::Apply(CraftingState& data) {
    const auto& activated = taskState_->Data().ActivatedTasks;
    if (std::find(activated.begin(), activated.end(), OtterTask) == activated.end()) data.OrderSetRefreshing = true;
}

}  // namespace Pebblefen::Data
