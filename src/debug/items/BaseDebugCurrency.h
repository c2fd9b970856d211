#pragma once
// The family of items that add an amount of one currency through the wallet (reason "Debug");
// each member is one row of the catalogue: its label, currency and amount.
#include <memory>
#include <string>

#include "data/CurrencyType.h"
#include "debug/menu/BaseDebugMenuItem.h"

namespace Pebblefen::Rewards {
class CurrencyTracker;
}

namespace Pebblefen::Debug {

class BaseDebugCurrency : public BaseDebugMenuItem {
public:
    struct Values {
        std::string Label;
        Data::CurrencyType Type{};
        float Amount = 0;
    };
    BaseDebugCurrency(std::shared_ptr<Rewards::CurrencyTracker> wallet, Values values)
        : wallet_(std::move(wallet)), values_(std::move(values)) {}

    std::string Name() const override { return values_.Label; }
    void Invoke() override;

private:
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    Values values_;
};

}  // namespace Pebblefen::Debug
