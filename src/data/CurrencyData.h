#pragma once
// Display records of the currencies (the data asset "CurrencyData").
#include <optional>
#include <string>

#include "data/ConsumeData.h"
#include "data/CurrencyType.h"
#include "data/DataTypes.h"
#include "data/OrderedMap.h"

namespace Pebblefen::Data {

struct CurrencyData {
    struct Currency {
        std::string NameTag;
        std::string Icon;
        // Material currencies are listed in item storage and their rewards fly as plain
        // particles; rewards of the others fly to their HUD counter.
        bool IsMaterial = true;
        RgbaColor GlowColor;
        ConsumeData::ConsumeType ConsumeType = ConsumeData::ConsumeType::Gold;  // stands for this currency
        std::string EffectMaterial;
        bool IsStreamVfxDisabled = false;
    };

    OrderedMap<CurrencyType, Currency> Currencies;

    const Currency* Find(CurrencyType type) const { return Currencies.Find(type); }
    // The first record (in file order) whose ConsumeType matches, with its currency.
    std::optional<std::pair<CurrencyType, const Currency*>> FindByConsumeType(ConsumeData::ConsumeType type) const;
};

}  // namespace Pebblefen::Data
