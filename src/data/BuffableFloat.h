#pragma once
// A number that timed buffs raise: its value is the product of (1 + value) over the active buffs
// of its attribute of type Percentage, times (the base + the sum of the active buffs of type
// Incremental); the base alone while none is active.
#include <utility>
#include <vector>

namespace Pebblefen::Data {

enum class BuffAttribute { MovementSpeed = 0, MergeLuck = 1 };
enum class BuffType { Percentage = 0, Incremental = 1 };

struct ActiveBuff {
    BuffAttribute Attribute = BuffAttribute::MovementSpeed;
    BuffType Type = BuffType::Percentage;
    float Value = 0;
};

class BuffableFloat {
public:
    BuffableFloat() = default;
    BuffableFloat(float base, BuffType type, BuffAttribute attribute)
        : base_(base), type_(type), attribute_(attribute) {}

    float Base() const { return base_; }
    void SetBase(float base) { base_ = base; }
    BuffType Type() const { return type_; }
    BuffAttribute Attribute() const { return attribute_; }
    // The buffs active now (read again after every activation).
    void SetActiveBuffs(std::vector<ActiveBuff> buffs) { buffs_ = std::move(buffs); }
    float Value() const {
        float product = 1, sum = 0;
        for (const auto& b : buffs_) {
            if (b.Attribute != attribute_) continue;
            if (b.Type == BuffType::Percentage)
                product *= 1 + b.Value;
            else
                sum += b.Value;
        }
        return product * (base_ + sum);
    }

private:
    float base_ = 0;
    BuffType type_ = BuffType::Percentage;
    BuffAttribute attribute_ = BuffAttribute::MovementSpeed;
    std::vector<ActiveBuff> buffs_;
};

}  // namespace Pebblefen::Data
