/*
 * Writes and reads the reward entries as an object keyed by instance id. Both directions of an
 * entry share one field list, so a new field needs just one line there.
 */
#include "data/records/RankedRewardState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<RankedRewardState::Entry> V>
void EntryFields(Io&& io, V& v) {
    io("Kind", v.Kind);
    io("InstanceId", v.InstanceId);
    io("UserId", v.UserId);
    io("GroupId", v.GroupId);
    io("Score", v.Score);
    io("EndDate", v.EndDate);
    io("Status", v.Status);
    io("RankRewardClaimed", v.RankRewardClaimed);
    io("FinalRank", v.FinalRank);
    io("FailedLookups", v.FailedLookups);
}

}  // namespace

// This pair stays outside the unnamed namespace: the generic Write and Read in RecordJson.h find
// it through Entry's namespace, and that lookup doesn't see into an unnamed one.
nlohmann::json ToRecordJson(const RankedRewardState::Entry& v) {
    nlohmann::json j = nlohmann::json::object();
    EntryFields(RecordJson::Writer(j), v);
    return j;
}
void FromRecordJson(const nlohmann::json& j, RankedRewardState::Entry& v) { EntryFields(RecordJson::Reader(j), v); }

void RankedRewardState::WriteFields(nlohmann::json& out) const {
    RecordJson::Writer writer(out);
    writer("Entries", Entries);
}

void RankedRewardState::ReadFields(const nlohmann::json& in) {
    RecordJson::Reader reader(in);
    reader("Entries", Entries);
}

}  // namespace Pebblefen::Data
