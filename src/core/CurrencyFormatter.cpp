/*
 * Picks the number style by an exact, case-sensitive match on the currency name and leaves the
 * digits to the injected formatter, so "gems" throws just as an unknown name does.
 */
#include "core/CurrencyFormatter.h"

#include <stdexcept>
#include <utility>

namespace Pebblefen::Core {

CurrencyFormatter::CurrencyFormatter(std::shared_ptr<Framework::Core::INumberFormatter> formatter)
    : numberFormatter(std::move(formatter)) {}

std::string CurrencyFormatter::FormatCurrency(float value, const std::string& currency) const {
    if (currency == "Gems") return numberFormatter->DecimalFormat(value);
    if (currency == "Hearts") return numberFormatter->ToKmb(value, 2, true);
    throw std::invalid_argument("Currency not supported: " + currency);
}

}  // namespace Pebblefen::Core
