#pragma once
// A number that timed buffs raise: the product of (1 + value) over the running Percentage buffs
// of its attribute, times (the base + the sum of the running Incremental buffs); the base alone
// while none runs. Percentage buffs compound: two of 0.5 on a base of 2 give 2.25 x 2 = 4.5.
#include <string>
#include <vector>

#include "data/Buffable.h"

namespace Pebblefen::Data {

class BuffableFloat final : public Buffable<float> {
public:
    BuffableFloat() = default;
    BuffableFloat(float base, BuffType type, BuffAttribute attribute) : Buffable(type, attribute), value_(base) {}

    float Base() const { return value_; }
    void SetBase(float base) { value_ = base; }
    // The buffed value.
    float Value() const { return GetValue(value_); }
    operator float() const { return Value(); }
    // The buffed value in the default number format.
    std::string ToString() const;

    // The combination over `buffs` in their order with this value's base (a type other than the
    // two known ones is logged and skipped).
    float Combine(const std::vector<ActiveBuffFloat>& buffs) const { return GetBuffedValue(buffs); }

protected:
    float GetBuffedValue(const std::vector<ActiveBuffFloat>& activeBuffs) const override;

private:
    float value_ = 0;
};

}  // namespace Pebblefen::Data
