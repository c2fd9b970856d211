/*
 * Finds the factor that scales a task's requirements, either stored or worked out to reach a
 * target coin cost. The overload with a shipped cost asks TryGetCost first and falls back on the
 * stored multiplier. TryGetCost fills its map on the first call, so CostOverrides must be complete
 * by then.
 */
#include "data/TaskRequirementOverrideData.h"

#include <cmath>
#include <limits>

#include "data/DefinitionReaders.h"

namespace Pebblefen::Data {

float TaskRequirementOverrideData::GetMultiplier(const std::string& taskId) const {
    const auto* entry = multipliers.Find(taskId);
    return entry ? entry->second : 1.0f;
}

bool TaskRequirementOverrideData::TryGetCost(const std::string& taskId, int& cost) const {
    if (!costCache_) {
        costCache_.emplace();
        for (const auto& o : CostOverrides) (*costCache_)[o.TaskId] = o.Cost;  // the last one counts
    }
    auto it = costCache_->find(taskId);
    if (it == costCache_->end()) return false;
    cost = it->second;
    return true;
}

float TaskRequirementOverrideData::GetMultiplier(const std::string& taskId, int shippedCost) const {
    int cost = 0;
    if (shippedCost < 1 || !TryGetCost(taskId, cost)) return GetMultiplier(taskId);
    const float shipped = static_cast<float>(shippedCost);
    // With a shipped cost of 100 and a target of 250 this gives 2.5, and the first pass below
    // accepts it. A target of 0 gives 0, which also passes at once.
    float m = static_cast<float>(cost) / shipped;
    // Single-precision rounding can leave shipped * m just under the target; step up to the
    // smallest float that reaches it after truncation.
    for (;;) {
        // volatile makes the product a stored float, so the test sees single-precision rounding
        // and not a wider intermediate value.
        volatile float product = shipped * m;
        if (static_cast<long long>(product) >= cost) break;
        m = std::nextafter(m, std::numeric_limits<float>::infinity());
    }
    return m;
}

void Read(RecordReader& r, TaskRequirementOverrideData::TaskCostOverride& out) {
    r.Required("TaskId", out.TaskId);
    r.Required("Cost", out.Cost);
}

// `multipliers` is written as task id -> [int, multiplier].
void Read(RecordReader& r, TaskRequirementOverrideData& out) {
    // Read by hand because each value is a list of exactly two different kinds of number. Failures
    // carry the task id as the field name.
    if (const Engine::Value* m = r.Take("multipliers")) {
        if (!m->IsMap()) m->Fail("multipliers", "expected a mapping of task ids");
        for (const auto& [taskId, pair] : m->Entries()) {
            if (!pair.IsList() || pair.Items().size() != 2) pair.Fail(taskId, "expected [whole number, multiplier]");
            int tag = 0;
            float multiplier = 1.0f;
            ReadValue(pair.Items()[0], taskId, tag, r.Context());
            ReadValue(pair.Items()[1], taskId, multiplier, r.Context());
            out.multipliers.Insert(taskId, {tag, multiplier});
        }
    }
    r.Field("Overrides", out.Overrides);
    r.Field("CostOverrides", out.CostOverrides);
    r.Carried("taskList");
}

}  // namespace Pebblefen::Data
