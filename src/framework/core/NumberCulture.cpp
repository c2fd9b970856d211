#include "framework/core/NumberCulture.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace Pebblefen::Framework::Core {
namespace {

// |value| as a digit string and the power of ten of its first digit, from the shortest text
// that reads back as the same double: 1234.5 -> {"12345", 3}.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits ShortestDigits(double magnitude) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    Digits out;
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') out.digits += text[i];
    out.exponent = std::atoi(text.c_str() + e + 1);
    return out;
}

// Adds one unit in the last place of a string of decimal digits ("199" -> "200", "99" -> "100").
void Increment(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

int NumberCulture::DecimalExponent(double value) { return ShortestDigits(std::fabs(value)).exponent; }

std::string NumberCulture::Format(double value, int decimals, bool grouped, Rounding rounding, int shift) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? NegativeSign + "Infinity" : "Infinity";
    if (decimals < 0) decimals = 0;

    const bool negative = std::signbit(value);
    std::string whole;  // digits of value / 10^shift rounded to `decimals` decimals, as one integer
    if (value != 0) {
        const Digits d = ShortestDigits(std::fabs(value));
        // Position of the decimal point inside d.digits after the shift, counted from the left.
        const int point = d.exponent - shift + 1;
        const int keep = point + decimals;  // digits that stay
        std::string kept, dropped;
        if (keep <= 0) {
            dropped = std::string(static_cast<std::size_t>(-keep), '0') + d.digits;
        } else if (keep >= static_cast<int>(d.digits.size())) {
            kept = d.digits + std::string(static_cast<std::size_t>(keep) - d.digits.size(), '0');
        } else {
            kept = d.digits.substr(0, static_cast<std::size_t>(keep));
            dropped = d.digits.substr(static_cast<std::size_t>(keep));
        }
        if (kept.empty()) kept = "0";
        const bool anyDropped = dropped.find_first_not_of('0') != std::string::npos;
        const bool up =
            rounding == Rounding::HalfAwayFromZero ? (!dropped.empty() && dropped[0] >= '5') : (negative && anyDropped);
        if (up) Increment(kept);
        whole = kept;
    }
    if (static_cast<int>(whole.size()) <= decimals)
        whole.insert(whole.begin(), static_cast<std::size_t>(decimals + 1) - whole.size(), '0');
    // Leading zeros of the integer part go, one stays.
    std::size_t intLength = whole.size() - static_cast<std::size_t>(decimals);
    std::size_t firstDigit = 0;
    while (firstDigit + 1 < intLength && whole[firstDigit] == '0') ++firstDigit;
    std::string intPart = whole.substr(firstDigit, intLength - firstDigit);
    const std::string fracPart = whole.substr(intLength);

    std::string out;
    if (negative && whole.find_first_not_of('0') != std::string::npos) out += NegativeSign;
    for (std::size_t i = 0; i < intPart.size(); ++i) {
        if (grouped && i > 0 && (intPart.size() - i) % 3 == 0) out += GroupSeparator;
        out += intPart[i];
    }
    if (decimals > 0) out += DecimalSeparator + fracPart;
    return out;
}

}  // namespace Pebblefen::Framework::Core
