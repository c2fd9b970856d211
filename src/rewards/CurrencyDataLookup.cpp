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
    // A material (maps, research, magic) has no consume type of its own and keeps the default,
    // which is the coins': the first entry of that type is then another currency's, and the
    // currency's own entry answers instead of showing it as coins.
    const auto found = currencies_->FindByConsumeType(entry->ConsumeType);
    if (!found || found->first != currency) return entry;
    return found->second;
}

}  // namespace Pebblefen::Rewards
