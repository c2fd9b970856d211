#pragma once
// What the buffable values need of the timed buffs: the running buffs of one attribute, and a
// count of the activation changes so far, so that a value reads the list again only after a buff
// started or ended. The buff registry serves it; where none runs a buffable value is its base.
#include <cstdint>
#include <vector>

#include "data/ActiveBuff.h"

namespace Pebblefen::Data {

class IBuffRegistry {
public:
    virtual ~IBuffRegistry() = default;
    // Every running buff of `attribute` in start order into `activeBuffs` (replacing what it
    // held); whether there was one.
    virtual bool IsActive(BuffAttribute attribute, std::vector<ActiveBuffFloat>& activeBuffs) const = 0;
    // Raised by one before each activation change is announced; starts at 0. The reference
    // stays valid as long as the registry (a buffable value keeps its address).
    virtual const std::uint64_t& ActivationChanges() const = 0;
};

}  // namespace Pebblefen::Data
