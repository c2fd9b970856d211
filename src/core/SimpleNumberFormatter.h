#pragma once
// The formatter the game binds for INumberFormatter: the framework's durations and grouping,
// with shortening by a fixed suffix list and cutting down, never rounding up:
//   0 -> "0.00"   999.999 -> "999.99"   1000 -> "1.00K"   1999999 -> "1.99M"   2e18 -> "2.00aa"
//   ToKmb(1234, 1) -> "1.2K"   ToKmb(1999, 0) -> "1K"   -1234.567 -> "-1234.57" (never divided)
// Amounts of 10^54 and more (and infinities) have no suffix and throw std::out_of_range.
#include <memory>
#include <string>
#include <vector>

#include "core/NumberFormatter.h"

namespace Pebblefen::Core {

class SimpleNumberFormatter : public Core::NumberFormatter {
public:
    using Deps = Di::Deps<Core::ILocalizedTextProvider>;
    using Interfaces = Di::Interfaces<Framework::Core::INumberFormatter>;

    explicit SimpleNumberFormatter(
        std::shared_ptr<Core::ILocalizedTextProvider> textProvider,
        Framework::Core::NumberCulture culture = Framework::Core::NumberCulture::Invariant());

    // Fills the suffix list: "", "K", "M", "B", "T", "Q", "aa" ... "ag", "ba" ... "be".
    void Inject();

    // `detailed` has no effect here.
    std::string ToKmb(double num, int decimalPlaces = 2, bool detailed = true) const override;
    std::string ToKmb(double num, std::string& magnitude, int decimalPlaces, bool detailed = true) const override;

    std::vector<std::string> suffixes;

private:
    std::string GetSuffix(double value, std::string& magnitude, int decimalPlaces) const;
};

}  // namespace Pebblefen::Core
