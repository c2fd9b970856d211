#pragma once
// The family of requirement processors: one per requirement kind, registered with
// PF_PLUGIN(RequirementProcessor, ...) and found by the container's scan.
#include "data/TaskRequirement.h"

namespace Pebblefen::Tasks {

class RequirementProcessor {
public:
    virtual ~RequirementProcessor() = default;
    virtual Data::RequirementType HandlesType() const = 0;
    // Takes the requirement from the player; nothing is checked first.
    virtual void RemoveRequirement(const Data::TaskRequirement& requirement, float multiplier) = 0;
};

}  // namespace Pebblefen::Tasks
