#pragma once
// Currency requirements: an amount of one currency in the wallet. The amount asked is the
// requirement's quantity times the multiplier (a task's cost scaling), in single precision,
// truncated toward zero.
#include <memory>

#include "platform/di/Deps.h"
#include "tasks/RequirementChecker.h"

namespace Pebblefen::Data {
struct CurrencyData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class CurrencyTracker;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Tasks {

class CurrencyRequirementChecker final : public RequirementChecker {
public:
    using Deps = Di::Deps<Rewards::CurrencyTracker, Data::CurrencyData>;
    CurrencyRequirementChecker(std::shared_ptr<Rewards::CurrencyTracker> wallet,
                               std::shared_ptr<Data::CurrencyData> currencies);

    // The whole amount that `multiplier` scales the quantity to; never undefined for odd
    // multipliers (clamped to the int range, 0 for one that is not a number).
    static int ScaledAmount(const Data::TaskRequirement& requirement, float multiplier);

    Data::RequirementType HandlesType() const override { return Data::RequirementType::Currency; }
    bool CurrentRequirementMet(const Data::TaskRequirement& requirement, float multiplier) override;
    // The balance truncated to a whole number.
    int GetCurrentCount(const Data::TaskRequirement& requirement) override;
    void SetIcon(Engine::Image& target, const Data::TaskRequirement& requirement) override;
    // The currency's icon; `onLoaded` is never called.
    std::string GetIconOrPlaceholder(const Data::TaskRequirement& requirement, SpriteCallback onLoaded) override;

private:
    std::string Icon(const Data::TaskRequirement& requirement) const;

    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Data::CurrencyData> currencies_;
};

}  // namespace Pebblefen::Tasks
