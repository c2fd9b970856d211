#pragma once
// Amounts of a currency as the question pop-up shows its cost.
#include <string>

namespace Pebblefen::Framework::Core {

class ICurrencyFormatter {
public:
    virtual ~ICurrencyFormatter() = default;
    virtual std::string FormatCurrency(float value, const std::string& currency) const = 0;
};

}  // namespace Pebblefen::Framework::Core
