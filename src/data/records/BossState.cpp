#include "data/records/BossState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

using RecordJson::Get;
using RecordJson::Put;

void BossState::WriteFields(nlohmann::json& out) const {
    Put(out, "IsActive", IsActive);
    Put(out, "BattleStarted", BattleStarted);
    Put(out, "NumResourcesRemovedWhenLastBattleStarted", NumResourcesRemovedWhenLastBattleStarted);
    Put(out, "MaxHitpoints", MaxHitpoints);
    Put(out, "CurrentHitpoints", CurrentHitpoints);
    Put(out, "IsFinalHit", IsFinalHit);
}

void BossState::ReadFields(const nlohmann::json& in) {
    Get(in, "IsActive", IsActive);
    Get(in, "BattleStarted", BattleStarted);
    Get(in, "NumResourcesRemovedWhenLastBattleStarted", NumResourcesRemovedWhenLastBattleStarted);
    Get(in, "MaxHitpoints", MaxHitpoints);
    Get(in, "CurrentHitpoints", CurrentHitpoints);
    Get(in, "IsFinalHit", IsFinalHit);
}

}  // namespace Pebblefen::Data
