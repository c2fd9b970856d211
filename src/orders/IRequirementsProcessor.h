#pragma once
// What orders ask of the task requirements to take items or currency away (the requirements
// processor of the tasks implements it): tiles from the board first, then from storage; currency
// from the wallet. It checks nothing first: callers check before they consume.
#include <vector>

#include "data/TaskRequirement.h"

namespace Pebblefen::Orders {

class IRequirementsProcessor {
public:
    virtual ~IRequirementsProcessor() = default;
    virtual void RemoveRequirements(const std::vector<Data::TaskRequirement>& requirements, float multiplier) = 0;
};

}  // namespace Pebblefen::Orders
