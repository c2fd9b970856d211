#pragma once
// Takes lists of requirements from the player, each through the processor of its kind (one
// plug-in per kind, found by the container's scan), in list order. It checks nothing first:
// callers check with the requirements checker before they consume.
#include <map>
#include <memory>
#include <vector>

#include "orders/IRequirementsProcessor.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Tasks {

class RequirementProcessor;

class RequirementsProcessor final : public Orders::IRequirementsProcessor {
public:
    using Interfaces = Di::Interfaces<Orders::IRequirementsProcessor>;
    using Deps = Di::Deps<Di::All<RequirementProcessor>>;
    // Throws std::logic_error when two processors handle one kind.
    explicit RequirementsProcessor(Di::All<RequirementProcessor> processors);

    // Throws std::out_of_range for a kind no processor handles (before anything of the list
    // is taken).
    void RemoveRequirements(const std::vector<Data::TaskRequirement>& requirements, float multiplier) override;

private:
    std::map<Data::RequirementType, std::shared_ptr<RequirementProcessor>> processors_;
};

}  // namespace Pebblefen::Tasks
