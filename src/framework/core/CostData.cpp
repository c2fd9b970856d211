/*
 * Formats the float itself, so 4.99f gives "4.99" and not its longer double digits.
 */
#include "framework/core/CostData.h"

#include <charconv>

namespace Pebblefen::Framework::Core {

std::string CostData::ToString() const {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, Cost);
    return std::string(text, result.ptr) + " " + Currency;
}

}  // namespace Pebblefen::Framework::Core
