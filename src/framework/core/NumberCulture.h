#pragma once
// How a culture writes numbers: the decimal and group separators and the minus sign. Formatters
// hold one and never read the process locale, so two cultures can be used side by side:
//   Invariant().Format(1234567.5, 0, true)     -> "1,234,568"
//   DecimalComma().Format(1.5, 2, false)       -> "1,50"
// Digits come from the shortest text that reads back as the same double (1150.0 / 1000 is
// 1.15, not 1.1499999...), so cutting or rounding works on the digits a person would write.
#include <string>

namespace Pebblefen::Framework::Core {

struct NumberCulture {
    std::string DecimalSeparator = ".";
    std::string GroupSeparator = ",";
    std::string NegativeSign = "-";

    static NumberCulture Invariant() { return {}; }
    // Cultures such as German: "1.234,50".
    static NumberCulture DecimalComma() { return {",", ".", "-"}; }

    enum class Rounding {
        HalfAwayFromZero,  // 0.5 -> 1, -0.5 -> -1
        Floor,             // cut down: 1.999 -> 1.99, -1.001 -> -1.01
    };

    // value / 10^shift with exactly `decimals` decimals, digits grouped by thousands when
    // `grouped`. A result that is zero is written without a sign. NaN and infinities are written
    // "NaN", "Infinity" and "-Infinity".
    std::string Format(double value, int decimals, bool grouped, Rounding rounding = Rounding::HalfAwayFromZero,
                       int shift = 0) const;

    // The power of ten of the leading digit of a finite, non-zero value (1234.5 -> 3, 0.05 -> -2).
    static int DecimalExponent(double value);
};

}  // namespace Pebblefen::Framework::Core
