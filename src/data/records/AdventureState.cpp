#include "data/records/AdventureState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Scripts::Adventures {

using RecordJson::Get;
using RecordJson::Put;

void AdventureState::WriteFields(nlohmann::json& out) const {
    Put(out, "ActiveAdventureId", ActiveAdventureId);
    Put(out, "CompletedAdventures", CompletedAdventures);
}

void AdventureState::ReadFields(const nlohmann::json& in) {
    Get(in, "ActiveAdventureId", ActiveAdventureId);
    Get(in, "CompletedAdventures", CompletedAdventures);
}

}  // namespace Pebblefen::Scripts::Adventures
