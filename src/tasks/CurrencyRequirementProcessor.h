#pragma once
// Takes a currency requirement from the wallet, scaled by the multiplier like its check; with
// too small a balance it takes nothing and logs a warning.
#include <memory>

#include "platform/di/Deps.h"
#include "tasks/RequirementProcessor.h"

namespace Pebblefen::Rewards {
class CurrencyTracker;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Tasks {

class CurrencyRequirementProcessor final : public RequirementProcessor {
public:
    static constexpr const char* Reason = "Completed task";

    using Deps = Di::Deps<Rewards::CurrencyTracker>;
    explicit CurrencyRequirementProcessor(std::shared_ptr<Rewards::CurrencyTracker> wallet);

    Data::RequirementType HandlesType() const override { return Data::RequirementType::Currency; }
    void RemoveRequirement(const Data::TaskRequirement& requirement, float multiplier) override;

private:
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
};

}  // namespace Pebblefen::Tasks
