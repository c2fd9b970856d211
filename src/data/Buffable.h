#pragma once
// A game value that timed buffs change. It keeps the running buffs of its attribute until the
// registry announces the next start or end of any buff, so a read every frame neither asks the
// registry nor allocates; the combination itself runs on every read.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/ActiveBuff.h"
#include "data/IBuffRegistry.h"

namespace Pebblefen::Data {

template <class T>
class Buffable {
public:
    Buffable() = default;
    Buffable(BuffType type, BuffAttribute attribute) : type_(type), attribute_(attribute) {}
    virtual ~Buffable() = default;

    // The registry the value reads (none: the base value stands). Marks the value dirty.
    void SetRegistry(std::shared_ptr<const IBuffRegistry> registry) {
        registry_ = std::move(registry);
        changes_ = registry_ ? &registry_->ActivationChanges() : nullptr;
        isDirty_ = true;
    }
    const std::shared_ptr<const IBuffRegistry>& Registry() const { return registry_; }

    BuffType Type() const { return type_; }
    BuffAttribute Attribute() const { return attribute_; }
    // Whether the next read asks the registry again.
    bool IsDirty() const { return isDirty_ || (changes_ && seenChanges_ != *changes_); }

    // `baseValue` with the running buffs of the attribute applied; `baseValue` while none runs.
    T GetValue(T baseValue) const {
        if (IsDirty()) {
            isDirty_ = false;
            if (registry_) {
                seenChanges_ = *changes_;
                hasBuffs_ = registry_->IsActive(attribute_, activeBuffs_);
            } else {
                hasBuffs_ = false;
            }
            if (!hasBuffs_) activeBuffs_.clear();
        }
        return hasBuffs_ ? GetBuffedValue(activeBuffs_) : baseValue;
    }

protected:
    virtual T GetBuffedValue(const std::vector<ActiveBuffFloat>& activeBuffs) const = 0;

private:
    BuffType type_ = BuffType::Percentage;  // carried: each running buff's own type decides
    BuffAttribute attribute_ = BuffAttribute::MovementSpeed;
    std::shared_ptr<const IBuffRegistry> registry_;
    const std::uint64_t* changes_ = nullptr;  // the registry's count, read on every read
    mutable bool isDirty_ = true;
    mutable bool hasBuffs_ = false;
    mutable std::uint64_t seenChanges_ = 0;
    mutable std::vector<ActiveBuffFloat> activeBuffs_;
};

}  // namespace Pebblefen::Data
