#pragma once
// Whether lists of requirements are met, how many of an item the player holds and which icon a
// requirement shows: each requirement goes to the checker of its kind (one plug-in per kind,
// found by the container's scan).
//
//   checker.IsMet(task.Requirements(), 1.5f);   // coin requirements scaled by 1.5, items not
//
// Two requirements of one list that name the same item at the same level (or the same currency)
// share what the player holds: the earlier position takes its share first, so with 4 of an item
// and a list asking for 3 and then 2, the second sees 1 (GetCurrentCount with a list).
#include <map>
#include <memory>
#include <vector>

#include "orders/IRequirementsChecker.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Tasks {

class RequirementChecker;

class RequirementsChecker final : public Orders::IRequirementsChecker {
public:
    using Interfaces = Di::Interfaces<Orders::IRequirementsChecker>;
    using Deps = Di::Deps<Di::All<RequirementChecker>>;
    // Throws std::logic_error when two checkers handle one kind.
    explicit RequirementsChecker(Di::All<RequirementChecker> checkers);

    bool IsMet(const std::vector<Data::TaskRequirement>& requirements, float multiplier) override;
    const std::vector<int>& CountCurrentRequirementsMet(const std::vector<Data::TaskRequirement>& requirements,
                                                        float multiplier) override;
    bool CurrentRequirementMet(const Data::TaskRequirement& requirement, float multiplier) override;
    int GetCurrentCount(const Data::TaskRequirement& requirement) override;
    int GetCurrentCount(const std::vector<Data::TaskRequirement>& requirements, int index,
                        const std::vector<int>* completed) override;
    void SetIcon(Engine::Image& target, const Data::TaskRequirement& requirement) override;
    std::string GetIconOrPlaceholder(const Data::TaskRequirement& requirement, SpriteCallback onLoaded) override;

    // Whether two requirements name one thing: the same item kind and level, or the same currency.
    static bool SameThing(const Data::TaskRequirement& a, const Data::TaskRequirement& b);

private:
    // Throws std::out_of_range "No requirement checker handles {kind}".
    RequirementChecker& For(const Data::TaskRequirement& requirement) const;

    std::map<Data::RequirementType, std::shared_ptr<RequirementChecker>> checkers_;
    std::vector<int> requirementsMet_;
};

}  // namespace Pebblefen::Tasks
