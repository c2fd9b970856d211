#pragma once
// Tuning that scales the cost of island tasks without editing each task.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/OrderedMap.h"

namespace Pebblefen::Data {

class TaskRequirementOverrideData {
public:
    struct TaskCostOverride {
        std::string TaskId;  // the task's asset name
        int Cost = 0;        // the task's new coin cost
    };

    // Per-task requirement multiplier: only the float is read.
    OrderedMap<std::string, std::pair<int, float>> multipliers;
    OrderedMap<std::string, float> Overrides;  // editor table; carried
    std::vector<TaskCostOverride> CostOverrides;

    // The task's multiplier, 1.0 when it has none.
    float GetMultiplier(const std::string& taskId) const;
    // The overridden coin cost; the last override of a task in list order counts.
    bool TryGetCost(const std::string& taskId, int& cost) const;
    // The smallest single-precision multiplier m for which trunc(shippedCost * m) reaches the
    // overridden cost; the plain multiplier when shippedCost < 1 or the task has no override.
    float GetMultiplier(const std::string& taskId, int shippedCost) const;

private:
    // Built on first TryGetCost and never rebuilt.
    mutable std::optional<std::map<std::string, int>> costCache_;
};

}  // namespace Pebblefen::Data
