/*
 * Saves and loads the group event record with its entries per instance. The record and its entries
 * have a field list each, and the entry list is reached through the two conversion functions when
 * the map is handled.
 */
#include "data/records/CommunityEventState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<CommunityEventState::ActiveEventEntry> V>
void EntryFields(Io&& io, V& v) {
    io("GroupId", v.GroupId);
    io("Score", v.Score);
    io("NextPersonalRewardIndex", v.NextPersonalRewardIndex);
    io("CommunityRewardsClaimed", v.CommunityRewardsClaimed);
}

template <class Io, RecordJson::ConstOr<CommunityEventState> V>
void Fields(Io&& io, V& v) {
    // Inherited from the base, which declares the id but does not write it, so it has to be listed
    // here to be saved.
    io("ActiveEventInstance", v.ActiveEventInstance);
    io("ActiveEvents", v.ActiveEvents);
}

}  // namespace

// An entry is written as an object of its field names (found from the map's writer by the
// entry's namespace).
nlohmann::json ToRecordJson(const CommunityEventState::ActiveEventEntry& v) {
    // Starts as an empty object because a default json value is null.
    nlohmann::json j = nlohmann::json::object();
    EntryFields(RecordJson::Writer(j), v);
    return j;
}
void FromRecordJson(const nlohmann::json& j, CommunityEventState::ActiveEventEntry& v) {
    EntryFields(RecordJson::Reader(j), v);
}

void CommunityEventState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void CommunityEventState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
