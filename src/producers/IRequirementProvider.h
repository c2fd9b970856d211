#pragma once
// Whether the player meets a producer level's requirements (its Requirements map of requirement
// names and values), as the shop's requirement provider answers; without one every requirement
// counts as met.
#include <string>

#include "data/OrderedMap.h"

namespace Pebblefen::Producers {

class IRequirementProvider {
public:
    virtual ~IRequirementProvider() = default;
    virtual bool Accepts(const Data::OrderedMap<std::string, std::string>& requirements) const = 0;
};

}  // namespace Pebblefen::Producers
