#pragma once
// Amounts of a currency as the question pop-up shows its cost.
#include <string>

namespace TeskCore::Core::Util {

class ICurrencyFormatter {
public:
    virtual ~ICurrencyFormatter() = default;
    virtual std::string FormatCurrency(float value, const std::string& currency) const = 0;
};

}  // namespace TeskCore::Core::Util
