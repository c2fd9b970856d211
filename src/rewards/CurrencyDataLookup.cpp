#include "rewards/CurrencyDataLookup.h"

#include <stdexcept>

namespace Pebblefen::Rewards {

const Data::CurrencyData::Currency* CurrencyDataLookup::GetData(Data::ConsumeData::ConsumeType consumeType) const {
    const auto found = currencies_->FindByConsumeType(consumeType);
    return found ? found->second : nullptr;
}

const Data::CurrencyData::Currency* CurrencyDataLookup::GetData(Data::CurrencyType currency) const {
    const Data::CurrencyData::Currency* entry = currencies_->Find(currency);
    if (!entry) throw std::out_of_range("No currency data for " + Data::ToString(currency));
    return GetData(entry->ConsumeType);
}

}  // namespace Pebblefen::Rewards
