#pragma once
// A price: an amount in a currency.
#include <string>

namespace Pebblefen::Framework::Core {

struct CostData {
    std::string Currency;
    float Cost = 0.0f;

    // The cost in its shortest exact form, a space and the currency: "4.99 USD", "2 Gems".
    std::string ToString() const;
};

}  // namespace Pebblefen::Framework::Core
