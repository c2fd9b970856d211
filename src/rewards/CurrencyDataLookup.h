#pragma once
// The display data of a currency (name tag, icon, glow, effect, consume type): the first entry of
// the currency definitions with that consume type. The live events that bring their own points
// currency (orders, producer and track tiles, the pass, cosmetic events) come later and will
// answer first for their consume types.
#include <memory>

#include "data/ConsumeData.h"
#include "data/CurrencyData.h"
#include "data/CurrencyType.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Rewards {

class CurrencyDataLookup {
public:
    using Deps = Di::Deps<Data::CurrencyData>;
    explicit CurrencyDataLookup(std::shared_ptr<Data::CurrencyData> currencies) : currencies_(std::move(currencies)) {}

    // Null when no entry has that consume type.
    const Data::CurrencyData::Currency* GetData(Data::ConsumeData::ConsumeType consumeType) const;
    // Through the currency's own consume type; a currency whose consume type belongs to another
    // currency (a material, which has none of its own) answers with its own entry. Throws
    // std::out_of_range for a currency without an entry.
    const Data::CurrencyData::Currency* GetData(Data::CurrencyType currency) const;

private:
    std::shared_ptr<Data::CurrencyData> currencies_;
};

}  // namespace Pebblefen::Rewards
