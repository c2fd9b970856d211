/*
 * Folds a list of active buffs into one number and turns the buff enums to and from their text
 * names. Each TryParse compares against what ToString returns, so both directions share one
 * spelling.
 */
#include "data/BuffableFloat.h"

#include <sstream>

#include "platform/base/Log.h"

namespace Pebblefen::Data {

const char* ToString(BuffType type) {
    switch (type) {
        case BuffType::Percentage: return "Percentage";
        case BuffType::Incremental: return "Incremental";
    }
    // Reached for a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

const char* ToString(BuffAttribute attribute) {
    switch (attribute) {
        case BuffAttribute::MovementSpeed: return "MovementSpeed";
        case BuffAttribute::MergeLuck: return "MergeLuck";
    }
    return "Unknown";
}

bool TryParse(std::string_view text, BuffType& out) {
    // A new buff type must join this list too, or its name would not parse. On failure out keeps
    // its old value.
    for (BuffType type : {BuffType::Percentage, BuffType::Incremental})
        if (text == ToString(type)) {
            out = type;
            return true;
        }
    return false;
}

bool TryParse(std::string_view text, BuffAttribute& out) {
    for (BuffAttribute attribute : {BuffAttribute::MovementSpeed, BuffAttribute::MergeLuck})
        if (text == ToString(attribute)) {
            out = attribute;
            return true;
        }
    return false;
}

float BuffableFloat::GetBuffedValue(const std::vector<ActiveBuffFloat>& activeBuffs) const {
    float factor = 1, sum = 0;
    for (const auto& buff : activeBuffs) {
        switch (buff.Type) {
            case BuffType::Percentage: factor *= 1 + buff.Value; break;
            case BuffType::Incremental: sum += buff.Value; break;
            default:
                Engine::Log::Error("Buff type " + std::to_string(static_cast<int>(buff.Type)) + " not supported");
                break;
        }
    }
    // Additions come before the factor whatever the order of the list: base 10 with Incremental 5
    // and Percentage 0.5 and 0.2 gives 1.5 x 1.2 x 15 = 27.
    return factor * (sum + value_);
}

std::string BuffableFloat::ToString() const {
    std::ostringstream out;
    out << Value();
    return out.str();
}

}  // namespace Pebblefen::Data
