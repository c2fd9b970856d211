#include "rewards/CurrencyDataLookup.h"

#include <stdexcept>

namespace Pebblefen::Rewards {

const CurrencyData::Currency* CurrencyDataLookup::GetData(ConsumeData::ConsumeType consumeType) const {
    const auto found = currencies_->FindByConsumeType(consumeType);
    return found ? found->second : nullptr;
}

const CurrencyData::Currency* CurrencyDataLookup::GetData(CurrencyType currency) const {
    const CurrencyData::Currency* entry = currencies_->Find(currency);
    if (!entry) throw std::out_of_range("No currency data for " + ToString(currency));
    return GetData(entry->ConsumeType);
}

}  // namespace Pebblefen::Rewards
