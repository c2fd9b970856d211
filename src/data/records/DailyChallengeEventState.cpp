/*
 * Writes and reads the daily challenge markers through one field list.
 */
#include "data/records/DailyChallengeEventState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<DailyChallengeEventState> V>
void Fields(Io&& io, V& v) {
    // The last check and the last tab view are stored apart, so noticing a new day does not count
    // as viewing it.
    io("LastDaysUnlocked", v.LastDaysUnlocked);
    io("LastTabViewUnlocked", v.LastTabViewUnlocked);
    io("LastPlayDate", v.LastPlayDate);
}

}  // namespace

void DailyChallengeEventState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void DailyChallengeEventState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
