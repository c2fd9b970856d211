#include "core/SimpleNumberFormatter.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace Pebblefen::Core {

using Framework::Core::NumberCulture;

SimpleNumberFormatter::SimpleNumberFormatter(std::shared_ptr<Core::ILocalizedTextProvider> texts, NumberCulture culture)
    : NumberFormatter(std::move(texts), std::move(culture)) {
    Inject();
}

void SimpleNumberFormatter::Inject() {
    suffixes = {"", "K", "M", "B", "T", "Q", "aa", "ab", "ac", "ad", "ae", "af", "ag", "ba", "bb", "bc", "bd", "be"};
}

std::string SimpleNumberFormatter::ToKmb(double num, int decimalPlaces, bool /*detailed*/) const {
    std::string magnitude;
    return GetSuffix(num, magnitude, decimalPlaces);
}

std::string SimpleNumberFormatter::ToKmb(double num, std::string& magnitude, int decimalPlaces,
                                         bool /*detailed*/) const {
    return GetSuffix(num, magnitude, decimalPlaces);
}

// Each step of a thousand moves one suffix on. The digits are cut on the number's shortest
// decimal text rather than by multiplying doubles, so 1150 shows 1.15K and not 1.14K.
std::string SimpleNumberFormatter::GetSuffix(double value, std::string& magnitude, int decimalPlaces) const {
    if (std::isinf(value)) throw std::out_of_range("No magnitude suffix for an infinite amount");
    std::size_t index = 0;
    if (value >= 1000) index = static_cast<std::size_t>(NumberCulture::DecimalExponent(value) / 3);
    if (index >= suffixes.size())
        throw std::out_of_range("No magnitude suffix for " + NumberCulture::Invariant().Format(value, 0, false));
    magnitude = suffixes[index];
    return Culture().Format(value, decimalPlaces, false, NumberCulture::Rounding::Floor, 3 * static_cast<int>(index)) +
           suffixes[index];
}

}  // namespace Pebblefen::Core
