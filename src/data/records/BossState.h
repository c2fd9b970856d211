#pragma once
// The boss battle of an earlier design. No feature holds or saves it; it stays so that every
// record type the game ever wrote can still be read.
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class BossState final : public Framework::Data::SaveData {
public:
    bool IsActive = false;
    Framework::Data::SaveTime BattleStarted = Framework::Data::SaveTime::min();
    int NumResourcesRemovedWhenLastBattleStarted = 0;
    double MaxHitpoints = 1000;
    double CurrentHitpoints = 1000;
    bool IsFinalHit = false;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const BossState&) const = default;
};

}  // namespace Pebblefen::Data
