/*
 * Fills the currency display records and finds the currency that a consume type stands for.
 */
#include "data/CurrencyData.h"

#include "data/DefinitionReaders.h"

namespace Pebblefen::Data {

std::optional<std::pair<CurrencyType, const CurrencyData::Currency*>> CurrencyData::FindByConsumeType(
    ConsumeData::ConsumeType type) const {
    // Linear scan by reference, so the returned pointer refers to the record inside Currencies and
    // not to a copy. It must not outlive that map, and a type without a record gives nullopt.
    for (const auto& [currency, record] : Currencies)
        if (record.ConsumeType == type) return std::make_pair(currency, &record);
    return std::nullopt;
}

void Read(RecordReader& r, CurrencyData::Currency& out) {
    r.Field("NameTag", out.NameTag);
    r.Field("Icon", out.Icon);
    r.Field("IsMaterial", out.IsMaterial);
    r.Field("GlowColor", out.GlowColor);
    r.Field("ConsumeType", out.ConsumeType);
    r.Field("EffectMaterial", out.EffectMaterial);
    r.Field("IsStreamVfxDisabled", out.IsStreamVfxDisabled);
}

void Read(RecordReader& r, CurrencyData& out) { r.Field("Currencies", out.Currencies); }

}  // namespace Pebblefen::Data
