/*
 * Maps each requirement kind to its one processor at construction, then handles a list in two
 * passes: the first finds a processor for every entry, the second does the taking.
 */
#include "tasks/RequirementsProcessor.h"

#include <stdexcept>

#include "tasks/RequirementProcessor.h"

namespace Pebblefen::Tasks {

RequirementsProcessor::RequirementsProcessor(Di::All<RequirementProcessor> processors) {
    for (auto& processor : processors) {
        if (!processor) continue;
        const Data::RequirementType kind = processor->HandlesType();
        if (!processors_.emplace(kind, processor).second)
            throw std::logic_error("Two requirement processors handle " + Data::ToString(kind) + " requirements");
    }
}

void RequirementsProcessor::RemoveRequirements(const std::vector<Data::TaskRequirement>& requirements,
                                               float multiplier) {
    // Holds one processor per requirement at the same index; raw pointers are enough because
    // processors_ owns them.
    std::vector<RequirementProcessor*> chosen;
    chosen.reserve(requirements.size());
    // If the lookup were part of the taking loop, an unknown kind in third place would throw after
    // the first two had been taken.
    for (const auto& requirement : requirements) {
        auto it = processors_.find(requirement.Requirement());
        if (it == processors_.end())
            throw std::out_of_range("No requirement processor handles " + Data::ToString(requirement.Requirement()) +
                                    " requirements");
        chosen.push_back(it->second.get());
    }
    for (std::size_t i = 0; i < requirements.size(); ++i) chosen[i]->RemoveRequirement(requirements[i], multiplier);
}

}  // namespace Pebblefen::Tasks
