/*
 * Converts the duel record and its nested values to and from JSON, and starts the record over for
 * a new event instance. There is one field list per type, run with a writer or a reader. The
 * record's list reaches duels and results through the conversion functions, and a duel's list
 * reaches its opponent the same way. Backend duels use the same path as saved ones.
 */
#include "data/records/DuelEventState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<DuelOpponent> V>
void OpponentFields(Io&& io, V& v) {
    io("type", v.type);
    io("source", v.source);
    io("username", v.username);
    io("uid", v.uid);
    io("avatar", v.avatar);
    io("avatarId", v.avatarId);
    io("avatarBackgroundId", v.avatarBackgroundId);
    io("scoreDocPath", v.scoreDocPath);
    io("startedAtMs", v.startedAtMs);
    io("id", v.id);
    io("avatarSeed", v.avatarSeed);
    io("ghostDurationMs", v.ghostDurationMs);
    io("ghostCheckpointsMs", v.ghostCheckpointsMs);
    io("ghostBreaksMs", v.ghostBreaksMs);
}

template <class Io, RecordJson::ConstOr<DuelInfo> V>
void InfoFields(Io&& io, V& v) {
    // These lower-case keys are the backend's as well as the save's, so changing one affects both
    // the parsing of replies and the reading of stored duels.
    io("round", v.round);
    io("goal", v.goal);
    io("attempt", v.attempt);
    io("duelStartMs", v.duelStartMs);
    io("finishedAtMs", v.finishedAtMs);
    io("opponent", v.opponent);
}

template <class Io, RecordJson::ConstOr<DuelResult> V>
void ResultFields(Io&& io, V& v) {
    io("EventInstance", v.EventInstance);
    io("Round", v.Round);
    io("Attempt", v.Attempt);
    io("Won", v.Won);
    io("MyTimeMs", v.MyTimeMs);
    io("OpponentTimeMs", v.OpponentTimeMs);
    io("OpponentName", v.OpponentName);
    io("OpponentWasGhost", v.OpponentWasGhost);
    io("FinishedUtc", v.FinishedUtc);
}

template <class Io, RecordJson::ConstOr<DuelEventState> V>
void Fields(Io&& io, V& v) {
    // The base class only declares this id, so the record has to list it itself.
    io("ActiveEventInstance", v.ActiveEventInstance);
    io("Round", v.Round);
    io("Attempt", v.Attempt);
    io("RoundAttempts", v.RoundAttempts);
    io("RoundAttemptsRound", v.RoundAttemptsRound);
    io("Wins", v.Wins);
    io("Score", v.Score);
    io("GroupId", v.GroupId);
    io("Duel", v.Duel);
    io("MyFinishMs", v.MyFinishMs);
    io("OpponentFinishMs", v.OpponentFinishMs);
    io("Completed", v.Completed);
    io("History", v.History);
    io("PendingResult", v.PendingResult);
    io("Goals", v.Goals);
    io("Tokens", v.Tokens);
    io("PersonalRewardsClaimed", v.PersonalRewardsClaimed);
    io("ShowMatchmakingOnMergeOpen", v.ShowMatchmakingOnMergeOpen);
}

}  // namespace

// The nested values are written as objects of their field names (found from the writer by the
// values' namespace).
nlohmann::json ToRecordJson(const DuelOpponent& v) {
    // This function and its overloads stay outside the unnamed namespace: argument-dependent
    // lookup searches the value's own namespace and would not find them inside it.
    nlohmann::json j = nlohmann::json::object();
    OpponentFields(RecordJson::Writer(j), v);
    return j;
}
void FromRecordJson(const nlohmann::json& j, DuelOpponent& v) { OpponentFields(RecordJson::Reader(j), v); }

nlohmann::json ToRecordJson(const DuelInfo& v) {
    nlohmann::json j = nlohmann::json::object();
    InfoFields(RecordJson::Writer(j), v);
    return j;
}
void FromRecordJson(const nlohmann::json& j, DuelInfo& v) { InfoFields(RecordJson::Reader(j), v); }

nlohmann::json ToRecordJson(const DuelResult& v) {
    nlohmann::json j = nlohmann::json::object();
    ResultFields(RecordJson::Writer(j), v);
    return j;
}
void FromRecordJson(const nlohmann::json& j, DuelResult& v) { ResultFields(RecordJson::Reader(j), v); }

DuelInfo DuelInfoFromJson(const nlohmann::json& j) {
    // Starts from the member defaults, so nothing carries over from an earlier duel.
    DuelInfo duel;
    FromRecordJson(j, duel);
    return duel;
}
nlohmann::json DuelInfoToJson(const DuelInfo& duel) { return ToRecordJson(duel); }

void DuelEventState::ResetForInstance(const std::optional<std::string>& instance) {
    // Goals is the one field left untouched. A new field that belongs to a single instance needs a
    // line in this method, or its old value leaks into the next event.
    ActiveEventInstance = instance;
    // Rounds count from 1, while Goals counts from 0: round 1 has its goal at index 0.
    Round = 1;
    Attempt = RoundAttempts = RoundAttemptsRound = 0;
    Score = Tokens = PersonalRewardsClaimed = 0;
    // Setting 0 also ends the state with no value, in which wins are counted from History.
    Wins = 0;
    GroupId.reset();
    Duel.reset();
    // An unclaimed result is dropped here, so a caller that still needs it must take it before the
    // reset.
    PendingResult.reset();
    // With the duel gone too, IsRacing is false until a new duel is stored.
    MyFinishMs.reset();
    OpponentFinishMs.reset();
    Completed = false;
    ShowMatchmakingOnMergeOpen = false;
    History.clear();
}

void DuelEventState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void DuelEventState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
