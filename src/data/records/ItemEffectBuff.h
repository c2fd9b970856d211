#pragma once
// A buff of an earlier design: an item effect running from its activation time. No feature holds
// or saves it.
#include <chrono>
#include <string>

#include "data/LegacyItemData.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class ItemEffectBuff final : public Framework::Data::SaveData {
public:
    Framework::Data::SaveTime ActivationTime = Framework::Data::SaveTime::min();
    ItemEffect Effect;
    bool IsPassive = false;

    const std::string& Sprite() const { return Effect.sprite; }
    const std::string& Description() const { return Effect.description; }
    const ItemEffectBuff& Self() const { return *this; }
    // Activation time plus the effect's duration minus `now` (the local time); zero or less once
    // the buff ran out. The views show it with NumberFormatter::FormatDurationShort.
    std::chrono::milliseconds TimeRemaining(Framework::Data::SaveTime now) const;
    bool IsExpired(Framework::Data::SaveTime now) const { return TimeRemaining(now).count() <= 0; }

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const ItemEffectBuff& other) const;
};

}  // namespace Pebblefen::Data
