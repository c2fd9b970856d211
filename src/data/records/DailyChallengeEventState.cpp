#include "data/records/DailyChallengeEventState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Scripts::Data {

using RecordJson::Get;
using RecordJson::Put;

void DailyChallengeEventState::WriteFields(nlohmann::json& out) const {
    Put(out, "LastDaysUnlocked", LastDaysUnlocked);
    Put(out, "LastTabViewUnlocked", LastTabViewUnlocked);
    Put(out, "LastPlayDate", LastPlayDate);
}

void DailyChallengeEventState::ReadFields(const nlohmann::json& in) {
    Get(in, "LastDaysUnlocked", LastDaysUnlocked);
    Get(in, "LastTabViewUnlocked", LastTabViewUnlocked);
    Get(in, "LastPlayDate", LastPlayDate);
}

}  // namespace Pebblefen::Scripts::Data
