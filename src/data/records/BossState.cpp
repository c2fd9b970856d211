/*
 * Writes and reads the boss battle record through one shared field list.
 */
#include "data/records/BossState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

// The quoted keys are the saved format, so a member may be renamed freely, but a changed key no
// longer matches records already written.
template <class Io, RecordJson::ConstOr<BossState> V>
void Fields(Io&& io, V& v) {
    io("IsActive", v.IsActive);
    io("BattleStarted", v.BattleStarted);
    io("NumResourcesRemovedWhenLastBattleStarted", v.NumResourcesRemovedWhenLastBattleStarted);
    io("MaxHitpoints", v.MaxHitpoints);
    io("CurrentHitpoints", v.CurrentHitpoints);
    io("IsFinalHit", v.IsFinalHit);
}

}  // namespace

void BossState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void BossState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
