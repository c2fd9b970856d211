/*
 * Runs the duels of an event: an upload with a new attempt opens a duel against a waiting player,
 * a simulated one or a ghost, and later uploads of that attempt raise its score. The duelist
 * record is the authority; a separate score document, which opponents are allowed to read, is
 * brought up to it afterwards. Records are changed by read, compute and checked write, and a check
 * that fails sends the upload round again from the read. Simulated players have no process of
 * their own: their score is worked out from elapsed time, at uploads and in a background loop.
 */
#include "platform/backend/DuelMatches.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/async/Scheduler.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentPath.h"
#include "platform/backend/DocumentStore.h"
#include "platform/backend/EventLeaderboards.h"
#include "platform/backend/SeededDraw.h"
#include "platform/base/Log.h"
#include "platform/base/Value.h"

namespace Backend {

namespace {

constexpr int MaxWriteAttempts = 8;
constexpr const char* InstancesCollection = "event_instances";

// Ids from callers end up in paths, so text that does not parse becomes an InvalidArgument for the
// caller.
DocumentPath PathOf(const std::string& text) {
    auto path = DocumentPath::Parse(text);
    if (!path)
        throw FunctionsException(FunctionsErrorCode::InvalidArgument, "Not a path of plain names: '" + text + "'");
    return *std::move(path);
}

// The tree below an instance is duelist, then that duelist's duels by attempt number, then the
// readers of each duel. ScoreDocPath and AllowReader add the lower levels.
std::string DuelistsPath(const std::string& instanceId) {
    return std::string(InstancesCollection) + "/" + instanceId + "/" + DuelMatches::DuelistsCollection;
}
std::string DuelistPath(const std::string& instanceId, const std::string& uid) {
    return DuelistsPath(instanceId) + "/" + uid;
}

std::int64_t MsOf(Engine::UtcTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}
Engine::UtcTime TimeOfMs(std::int64_t ms) {
    return Engine::UtcTime(std::chrono::duration_cast<Engine::UtcTime::duration>(std::chrono::milliseconds(ms)));
}

// A missing field and one of another kind both give the fallback. The double 5.0 is another kind
// here, so numbers must be stored as integers.
std::int64_t IntegerOf(const Fields& fields, const char* name, std::int64_t fallback = 0) {
    auto it = fields.find(name);
    const auto value = it == fields.end() ? std::nullopt : it->second.AsInteger();
    return value.value_or(fallback);
}
std::string TextOf(const Fields& fields, const char* name) {
    auto it = fields.find(name);
    const std::string* text = it == fields.end() ? nullptr : it->second.AsString();
    return text ? *text : std::string();
}
bool FlagOf(const Fields& fields, const char* name) {
    auto it = fields.find(name);
    return it != fields.end() && it->second.AsBool() == true;
}

// A write that goes through only while the fields named still hold the values read.
DocumentStore::WriteCheck Unchanged(std::vector<std::pair<const char*, std::int64_t>> expected) {
    // The values are moved into the check because it runs later, inside the write's transaction. A
    // missing document counts as 0 in each field, which lets a first duel expect Attempt 0 where
    // no record exists yet. Aborted is the code that UpdateEventScore retries on and
    // PairWithWaitingPlayer takes as "try the next one".
    return [expected = std::move(expected)](const StoredDocument* before, const Fields*) {
        for (const auto& [name, value] : expected)
            if ((before ? IntegerOf(before->fields, name, 0) : 0) != value)
                throw DocumentException(DocumentErrorCode::Aborted, std::string(name) + " moved meanwhile");
    };
}

nlohmann::json Reply(const std::string& group, const nlohmann::json* duel, Engine::UtcTime now,
                     const std::vector<int>& goals) {
    nlohmann::json reply{{"group", group}};
    // Without a duel the key is left out altogether instead of being sent as null.
    if (duel) reply["duel"] = *duel;
    reply["updatedMs"] = MsOf(now);
    reply["goals"] = goals;
    return reply;
}

std::string GroupOf(std::int64_t attempt) { return "duel-" + std::to_string(attempt); }

}  // namespace

// The server's record of one duelist in one instance.
struct DuelMatches::Duelist {
    std::int64_t attempt = 0;
    std::int64_t score = 0;
    nlohmann::json duel;  // null while none
    bool finished = false;

    static Duelist From(const Fields& fields) {
        Duelist d;
        d.attempt = IntegerOf(fields, "Attempt");
        d.score = IntegerOf(fields, "Score");
        const std::string text = TextOf(fields, "Duel");
        // Parsing without exceptions gives a discarded value for broken text. That, and JSON that
        // is not an object, then counts as no duel.
        if (!text.empty()) d.duel = nlohmann::json::parse(text, nullptr, false);
        if (d.duel.is_discarded() || !d.duel.is_object()) d.duel = nullptr;
        // The finish is read from the time stamped into the duel, not worked out from score and
        // goal, so the first finish time is kept.
        d.finished = d.duel.is_object() && d.duel.contains("finishedAtMs");
        return d;
    }
    std::int64_t Goal() const { return duel.is_object() ? duel.value("goal", std::int64_t{0}) : 0; }
};

DuelMatches::DuelMatches(EventLeaderboards& leaderboards, DocumentStore& documents,
                         const std::filesystem::path& settingsFile, const Engine::IClock& clock,
                         Async::Scheduler* scheduler)
    : DuelMatches(leaderboards, documents, ParseSettings(Engine::LoadYamlFile(settingsFile.string())), clock,
                  scheduler) {}

DuelMatches::DuelMatches(EventLeaderboards& leaderboards, DocumentStore& documents, Settings settings,
                         const Engine::IClock& clock, Async::Scheduler* scheduler)
    : leaderboards_(leaderboards),
      store_(documents),
      settings_(std::move(settings)),
      clock_(clock),
      scheduler_(scheduler) {
    // The leaderboards hold a plain pointer to this object until the destructor clears it, so they
    // must outlive it.
    leaderboards_.SetDuelForm(this);
    // The loop gets only a weak hold on alive_ and so doesn't keep it alive. Without a scheduler
    // no loop runs, and a simulated opponent moves only when its player uploads.
    if (scheduler_) scheduler_->Start(RefreshLoop(alive_), std::weak_ptr<int>(alive_), "DuelMatches.RefreshBots");
}

DuelMatches::~DuelMatches() { leaderboards_.SetDuelForm(nullptr); }

// Settings left out of the file keep their defaults. A given DuelEvents or RoundGoals list
// replaces the default list whole. The checks at the end look at the result, so they cover
// defaults as well as values from the file.
DuelMatches::Settings DuelMatches::ParseSettings(const Engine::Value& root) {
    Settings s;
    if (const auto* events = root.Find("DuelEvents")) {
        s.DuelEvents.clear();
        for (const auto& name : events->Items()) s.DuelEvents.push_back(name.Text("DuelEvents"));
    }
    if (const auto* goals = root.Find("RoundGoals")) {
        s.RoundGoals.clear();
        for (const auto& goal : goals->Items()) {
            const std::int64_t value = goal.AsInt("RoundGoals");
            // The upper bound keeps the cast to int below from changing the number.
            if (value < 1 || value > std::numeric_limits<std::int32_t>::max())
                root.Fail("RoundGoals", "every round's goal is a whole number of points from 1 up");
            s.RoundGoals.push_back(static_cast<int>(value));
        }
    }
    s.ClockSkewSeconds = root.GetDouble("ClockSkewSeconds", s.ClockSkewSeconds);
    s.LiveWaitSeconds = root.GetDouble("LiveWaitSeconds", s.LiveWaitSeconds);
    s.LiveBotShare = root.GetDouble("LiveBotShare", s.LiveBotShare);
    if (const auto* ghosts = root.Find("Ghosts")) {
        s.Ghosts.SecondsPerPoint = ghosts->GetDouble("SecondsPerPoint", s.Ghosts.SecondsPerPoint);
        s.Ghosts.Spread = ghosts->GetDouble("Spread", s.Ghosts.Spread);
        s.Ghosts.BreakChance = ghosts->GetDouble("BreakChance", s.Ghosts.BreakChance);
        // The seed passes through a signed 64-bit integer, so a negative number in the file stands
        // for the unsigned seed with the same bits.
        s.Seed = static_cast<std::uint64_t>(ghosts->GetInt("Seed", static_cast<std::int64_t>(s.Seed)));
        if (const auto* names = ghosts->Find("Names"))
            for (const auto& name : names->Items()) s.Ghosts.Names.push_back(name.Text("Names"));
    }
    if (s.DuelEvents.empty()) root.Fail("DuelEvents", "name at least one duel definition");
    if (s.RoundGoals.empty()) root.Fail("RoundGoals", "a duel has at least one round");
    // The conditions are written as "not in range" so that NaN, for which every comparison is
    // false, is refused too.
    if (!(s.Ghosts.SecondsPerPoint > 0.0)) root.Fail("Ghosts", "SecondsPerPoint must be above 0");
    if (!(s.Ghosts.Spread >= 0.0)) root.Fail("Ghosts", "Spread must not be negative");
    if (!(s.LiveBotShare >= 0.0 && s.LiveBotShare <= 1.0)) root.Fail("LiveBotShare", "a share from 0 to 1");
    if (!(s.LiveWaitSeconds >= 0.0)) root.Fail("LiveWaitSeconds", "must not be negative");
    if (s.Ghosts.Names.empty()) root.Fail("Ghosts", "ghosts need names");
    return s;
}

// Duel times are taken from this skewed clock; mixing in the plain clock would shift starts and
// finishes against each other by ClockSkewSeconds.
Engine::UtcTime DuelMatches::ServerNow() const {
    return clock_.UtcNow() + std::chrono::duration_cast<Engine::UtcTime::duration>(
                                 std::chrono::duration<double>(settings_.ClockSkewSeconds));
}

bool DuelMatches::IsDuelInstance(const std::string& instanceId) const {
    // The definition's name is what stands before the first "__": "abc__12" belongs to "abc". An
    // id without the separator is no duel.
    const auto split = instanceId.find("__");
    if (split == std::string::npos) return false;
    const std::string prefix = instanceId.substr(0, split);
    return std::find(settings_.DuelEvents.begin(), settings_.DuelEvents.end(), prefix) != settings_.DuelEvents.end();
}

std::string DuelMatches::ScoreDocPath(const std::string& instanceId, const std::string& uid, std::int64_t attempt) {
    return DuelistPath(instanceId, uid) + "/" + DuelsCollection + "/" + std::to_string(attempt);
}

int DuelMatches::GoalForRound(int round) const {
    const int count = static_cast<int>(settings_.RoundGoals.size());
    // Rounds past either end take the nearest goal: with goals 10, 20 and 30, round 0 gives 10 and
    // round 7 gives 30. The list must not be empty, which ParseSettings checks.
    return settings_.RoundGoals[static_cast<std::size_t>(std::clamp(round, 1, count) - 1)];
}

std::optional<DuelMatches::Duelist> DuelMatches::ReadDuelist(const std::string& instanceId, const std::string& uid) {
    const auto record = store_.Get(PathOf(DuelistPath(instanceId, uid)));
    if (!record) return std::nullopt;
    return Duelist::From(record->fields);
}

// Sorts an upload by its attempt number. A higher one than the record's opens a duel while the
// event runs; a lower one, or any after the end, gets the stored duel back unchanged; the same one
// can raise the score. Each try reads the record anew, because its writes are checked against what
// was read.
std::string DuelMatches::UpdateEventScore(const std::string& callerUid, const Upload& upload, Engine::UtcTime end) {
    if (!IsDuelInstance(upload.instanceId))
        throw FunctionsException(FunctionsErrorCode::InvalidArgument,
                                 "\"Attempt\" is sent only for a duel event: '" + upload.instanceId + "'");
    // Called only for its exception, before anything is read or written.
    PathOf(DuelistPath(upload.instanceId, callerUid));  // the caller's id is one plain name
    const Engine::UtcTime now = ServerNow();
    const bool running = now < end;

    for (int tries = 0; tries < MaxWriteAttempts; ++tries) {
        const auto known = ReadDuelist(upload.instanceId, callerUid);
        // No record reads as attempt 0 with score 0, so any attempt from 1 up opens the first
        // duel.
        const Duelist current = known.value_or(Duelist{});
        try {
            if (upload.attempt > current.attempt) {
                if (!running) return Reply("", nullptr, now, settings_.RoundGoals).dump();
                // The upload's score is not used here: a new duel starts at 0.
                const auto duel = OpenDuel(upload.instanceId, callerUid, upload, current.attempt, upload.round, now);
                return Reply(GroupOf(upload.attempt), &duel, now, settings_.RoundGoals).dump();
            }
            if (!current.duel.is_object()) return Reply("", nullptr, now, settings_.RoundGoals).dump();
            if (upload.attempt < current.attempt || !running)
                return Reply(GroupOf(current.attempt), &current.duel, now, settings_.RoundGoals).dump();

            // The same duel: a simulated opponent first catches up to now, so that a finish the
            // player reads after this reply is already in its document.
            const nlohmann::json opponent = current.duel.value("opponent", nlohmann::json::object());
            if (opponent.value("source", std::string()) == "bot")
                AdvanceBot(upload.instanceId, opponent.value("uid", std::string()), now);
            const std::int64_t goal = current.Goal();
            // The score never falls and never passes the goal. With goal 10 and 6 stored, an
            // upload of 4 keeps 6, 8 gives 8 and 14 gives 10.
            const std::int64_t score =
                std::max(current.score, std::clamp<std::int64_t>(upload.score, 0, std::max<std::int64_t>(0, goal)));
            nlohmann::json duel = current.duel;
            if (score > current.score) {
                if (score >= goal && !current.finished) duel["finishedAtMs"] = MsOf(now);
                Fields changed{{"Score", score}, {"Duel", duel.dump()}};
                // A finished run must not be offered to the next player as a live opponent.
                if (duel.contains("finishedAtMs")) changed.emplace("WaitingRound", 0);
                // If uploads of 5 and 7 both read 3 and 7 is written first, the check refuses 5.
                // The next try reads 7, keeps it and writes nothing to the record.
                store_.Write(PathOf(DuelistPath(upload.instanceId, callerUid)), DocumentStore::WriteKind::Update,
                             changed, now, Unchanged({{"Attempt", current.attempt}, {"Score", current.score}}));
            }
            // The record decides; its document follows it, also when an earlier upload stopped
            // between the two.
            SyncScoreDoc(upload, callerUid, duel, score, now);
            return Reply(GroupOf(current.attempt), &duel, now, settings_.RoundGoals).dump();
        } catch (const DocumentException& e) {
            // Aborted also comes from a database that stayed busy; both causes are worth another
            // try. Other codes go to the caller.
            if (e.Code() != DocumentErrorCode::Aborted) throw;
        }
    }
    throw FunctionsException(FunctionsErrorCode::Aborted, "The duel could not be written; try again.");
}

// Picks the opponent, stores the record, then writes the score document. The record goes first
// because it settles which of several racing uploads opened the attempt; the loser's next try
// finds that attempt and returns its duel.
nlohmann::json DuelMatches::OpenDuel(const std::string& instanceId, const std::string& uid, const Upload& upload,
                                     std::int64_t knownAttempt, int round, Engine::UtcTime now) {
    const int rounds = static_cast<int>(settings_.RoundGoals.size());
    round = std::clamp(round, 1, rounds);
    const int goal = GoalForRound(round);
    const std::int64_t attempt = upload.attempt;

    nlohmann::json opponent;
    // A waiting player comes before any drawn opponent; a ghost or simulated player is drawn only
    // when none can be taken.
    const bool live = PairWithWaitingPlayer(opponent, instanceId, uid, round, now);
    if (!live) {
        // The seed depends on the instance, player and attempt, not on the time, so opening the
        // same attempt again after an aborted write draws the same run.
        const auto run = DuelGhostGenerator::Draw(
            settings_.Ghosts, SeededDraw::Hash(settings_.Seed, instanceId, uid, static_cast<std::int32_t>(attempt)),
            goal);
        // The negated attempt gives this choice a key of its own, apart from the one that seeds
        // the run.
        if (SeededDraw::Chance(settings_.Seed, instanceId, uid, -static_cast<std::int32_t>(attempt)) <
            settings_.LiveBotShare) {
            opponent = StartBot(instanceId, uid, attempt, goal, run, now);
        } else {
            opponent = {{"type", "ghost"},
                        {"source", "ghost"},
                        {"username", run.username},
                        {"avatarId", run.avatarId},
                        {"avatarBackgroundId", run.avatarBackgroundId},
                        {"id", run.id},
                        {"avatarSeed", run.avatarSeed},
                        {"ghostDurationMs", run.durationMs},
                        {"ghostCheckpointsMs", run.checkpointsMs}};
            // The key is present only for a run that pauses.
            if (!run.breaksMs.empty()) opponent["ghostBreaksMs"] = run.breaksMs;
        }
    }
    const nlohmann::json duel{{"round", round},
                              {"goal", goal},
                              {"attempt", attempt},
                              {"duelStartMs", MsOf(now)},
                              {"opponent", std::move(opponent)}};

    // A player racing someone who is not a player waits for one: the next player of the same
    // round races this run live.
    const Fields record{{"Attempt", attempt},
                        {"Score", 0},
                        {"Round", round},
                        {"Duel", duel.dump()},
                        {"DuelStartMs", MsOf(now)},
                        {"WaitingRound", live ? 0 : round},
                        {"Username", upload.username},
                        {"AvatarId", upload.avatarId},
                        {"AvatarBackgroundId", upload.avatarBackgroundId},
                        {"AvatarJson", upload.avatarJson}};
    // Set replaces the whole record, so PairedWith and the score of the previous duel go. The
    // check lets it through only while the attempt is still the one read, or while there is no
    // record and that was 0.
    store_.Write(PathOf(DuelistPath(instanceId, uid)), DocumentStore::WriteKind::Set, record, now,
                 Unchanged({{"Attempt", knownAttempt}}));
    SyncScoreDoc(upload, uid, duel, 0, now);
    // The other half of the pairing: PairWithWaitingPlayer let this player read the opponent's
    // score, and this lets the opponent read this player's.
    if (live) AllowReader(ScoreDocPath(instanceId, uid, attempt), duel["opponent"]["uid"].get<std::string>(), now);
    return duel;
}

bool DuelMatches::PairWithWaitingPlayer(nlohmann::json& opponent, const std::string& instanceId, const std::string& uid,
                                        int round, Engine::UtcTime now) {
    // With a wait of 60 seconds, a run that started more than 60000 ms ago is passed over, since
    // the newcomer would be too far behind it.
    const std::int64_t oldest = MsOf(now) - static_cast<std::int64_t>(settings_.LiveWaitSeconds * 1000.0);
    // Candidates come in id order and the first one that can be claimed is taken. The opponent is
    // filled in only on success.
    for (const auto& other :
         store_.Query(PathOf(DuelistsPath(instanceId)), DocumentFilter{"WaitingRound", std::int64_t{round}})) {
        // The player's own record can still be waiting from an earlier attempt.
        if (other.id == uid || FlagOf(other.fields, "Bot")) continue;
        const std::int64_t startedAt = IntegerOf(other.fields, "DuelStartMs");
        if (startedAt < oldest) continue;
        const std::int64_t theirAttempt = IntegerOf(other.fields, "Attempt");
        try {
            // This write is the claim. Two newcomers may both see WaitingRound 2; the first sets
            // it to 0, and the second's check then finds 0 and is refused. Attempt is checked as
            // well, so a player who has since begun another duel isn't paired on the old one.
            store_.Write(PathOf(other.path), DocumentStore::WriteKind::Update,
                         {{"WaitingRound", 0}, {"PairedWith", uid}}, now,
                         Unchanged({{"WaitingRound", round}, {"Attempt", theirAttempt}}));
        } catch (const DocumentException& e) {
            if (e.Code() != DocumentErrorCode::Aborted) throw;
            continue;  // taken by another player meanwhile
        }
        const std::string scorePath = ScoreDocPath(instanceId, other.id, theirAttempt);
        AllowReader(scorePath, uid, now);
        auto avatar = nlohmann::json::parse(TextOf(other.fields, "AvatarJson"), nullptr, false);
        if (avatar.is_discarded() || !avatar.is_object()) avatar = nullptr;
        opponent = {{"type", "live"},
                    {"source", "player"},
                    {"username", TextOf(other.fields, "Username")},
                    {"uid", other.id},
                    {"avatarId", IntegerOf(other.fields, "AvatarId")},
                    {"avatarBackgroundId", IntegerOf(other.fields, "AvatarBackgroundId")},
                    {"scoreDocPath", scorePath},
                    {"startedAtMs", startedAt}};
        if (avatar.is_object()) opponent["avatar"] = std::move(avatar);  // none: the client's default
        return true;
    }
    return false;
}

nlohmann::json DuelMatches::StartBot(const std::string& instanceId, const std::string& uid, std::int64_t attempt,
                                     int goal, const DuelGhostGenerator::Run& run, Engine::UtcTime now) {
    // The attempt is part of the id, so each duel has its own simulated player: "bot-u1-3" for
    // attempt 3 of u1. That player's own score document is always number 1.
    const std::string botId = "bot-" + uid + "-" + std::to_string(attempt);
    const std::string scorePath = ScoreDocPath(instanceId, botId, 1);
    // The record has no WaitingRound, so the pairing query doesn't match it. Settled false is what
    // RefreshBots searches for.
    store_.Write(PathOf(DuelistPath(instanceId, botId)), DocumentStore::WriteKind::Set,
                 {{"Bot", true},
                  {"Settled", false},
                  {"Owner", uid},
                  {"Goal", goal},
                  {"DuelStartMs", MsOf(now)},
                  {"DurationMs", run.durationMs},
                  {"Username", run.username}},
                 now);
    store_.Write(PathOf(scorePath), DocumentStore::WriteKind::Set,
                 {{"Score", 0}, {"Updated", DocumentValue::Time(now)}, {"Username", run.username}}, now);
    AllowReader(scorePath, uid, now);
    return {{"type", "live"},
            {"source", "bot"},
            {"username", run.username},
            {"uid", botId},
            {"avatarId", run.avatarId},
            {"avatarBackgroundId", run.avatarBackgroundId},
            {"scoreDocPath", scorePath},
            {"startedAtMs", MsOf(now)}};
}

// Works the score out from the stored start and duration instead of adding to it, so it doesn't
// matter how often or how late it is called. An id that names no unsettled simulated player is
// passed over without an error.
void DuelMatches::AdvanceBot(const std::string& instanceId, const std::string& botId, Engine::UtcTime now) {
    const auto path = DocumentPath::Parse(DuelistPath(instanceId, botId));
    if (!path || !path->IsDocument()) return;
    const auto bot = store_.Get(*path);
    if (!bot || !FlagOf(bot->fields, "Bot") || FlagOf(bot->fields, "Settled")) return;
    const std::int64_t goal = IntegerOf(bot->fields, "Goal");
    const std::int64_t started = IntegerOf(bot->fields, "DuelStartMs");
    // At least 1, because the progress below divides by it.
    const std::int64_t duration = std::max<std::int64_t>(1, IntegerOf(bot->fields, "DurationMs"));
    const std::int64_t elapsed = MsOf(now) - started;
    const bool finished = elapsed >= duration;
    // Steady progress, the goal only once its time is up.
    const std::int64_t score = finished ? goal
                                        : std::clamp<std::int64_t>(goal * std::max<std::int64_t>(0, elapsed) / duration,
                                                                   0, std::max<std::int64_t>(0, goal - 1));
    const DocumentPath scorePath = PathOf(ScoreDocPath(instanceId, botId, 1));
    const auto stored = store_.Get(scorePath);
    // Nothing is written while the score stands still. A finish always goes on, even with the goal
    // already stored, because Settled may still have to be set.
    if (!finished && stored && IntegerOf(stored->fields, "Score") >= score) return;
    Fields doc{{"Score", score},
               {"Updated", DocumentValue::Time(finished ? TimeOfMs(started + duration) : now)},
               {"Username", TextOf(bot->fields, "Username")}};
    // The finish is stamped with the time the run was due to end, not the time it was noticed, so
    // a late pass doesn't make the opponent slower.
    if (finished) doc.emplace("FinishedAt", DocumentValue::Time(TimeOfMs(started + duration)));
    store_.Write(scorePath, DocumentStore::WriteKind::Set, doc, now);
    // Settled comes last: if the score write throws, the record stays unsettled and a later call
    // tries again.
    if (finished) store_.Write(*path, DocumentStore::WriteKind::Update, {{"Settled", true}}, now);
}

// Brings the score document up to the record and leaves it alone when it is already there, so it
// can be called after every upload.
void DuelMatches::SyncScoreDoc(const Upload& upload, const std::string& uid, const nlohmann::json& duel,
                               std::int64_t score, Engine::UtcTime now) {
    const DocumentPath path = PathOf(ScoreDocPath(upload.instanceId, uid, duel.value("attempt", std::int64_t{0})));
    // -1: not finished
    const std::int64_t finishedAt = duel.value("finishedAtMs", std::int64_t{-1});
    if (const auto stored = store_.Get(path)) {
        // A document without a score reads as -1 and so is behind even a score of 0. The second
        // test catches one that has the final score but not yet the finish.
        const bool behind =
            IntegerOf(stored->fields, "Score", -1) < score || (finishedAt >= 0 && !stored->fields.count("FinishedAt"));
        if (!behind) return;
    }
    Fields doc{{"Score", score}, {"Updated", DocumentValue::Time(now)}, {"Username", upload.username}};
    // An avatar that isn't a map is left out, and since Set replaces the document, none remains
    // from before.
    if (upload.avatar.AsMap()) doc.emplace("Avatar", upload.avatar);
    if (finishedAt >= 0) doc.emplace("FinishedAt", DocumentValue::Time(TimeOfMs(finishedAt)));
    // Never over a higher score an upload racing this one wrote.
    store_.Write(path, DocumentStore::WriteKind::Set, doc, now, [score](const StoredDocument* before, const Fields*) {
        // The read above and this write are separate transactions, so the score is tested again
        // here. An equal score passes, which lets a missing FinishedAt be added; a higher one
        // sends the upload back to the loop in UpdateEventScore.
        if (before && IntegerOf(before->fields, "Score", -1) > score)
            throw DocumentException(DocumentErrorCode::Aborted, "the score moved meanwhile");
    });
}

// The permission is a document named after the reader, so granting it twice leaves a single one.
void DuelMatches::AllowReader(const std::string& scorePath, const std::string& reader, Engine::UtcTime now) {
    store_.Write(PathOf(scorePath + "/" + ReadersCollection + "/" + reader), DocumentStore::WriteKind::Set,
                 {{"Reader", reader}}, now);
}

void DuelMatches::RefreshBots() {
    const Engine::UtcTime now = ServerNow();
    for (const auto& instance : store_.Query(PathOf(InstancesCollection), std::nullopt)) {
        if (!IsDuelInstance(instance.id)) continue;
        // Players' records have no Settled field, so this finds just the simulated players still
        // racing. An exception ends the whole pass; the loop logs it and starts another after the
        // delay.
        for (const auto& bot : store_.Query(PathOf(DuelistsPath(instance.id)), DocumentFilter{"Settled", false}))
            if (FlagOf(bot.fields, "Bot")) AdvanceBot(instance.id, bot.id, now);
    }
}

// The weak pointer is a parameter and so lives in the coroutine's own frame, where it can be
// tested after the object has gone.
Async::Task<void> DuelMatches::RefreshLoop(std::weak_ptr<int> alive) {
    while (!alive.expired()) {
        co_await scheduler_->Delay(BotRefreshSeconds);
        // The object may be destroyed during the delay, so this test comes before any member is
        // used again.
        if (alive.expired()) co_return;
        try {
            RefreshBots();
        } catch (const std::exception& e) {
            // A failed pass must not end the loop, or simulated players would stand still until
            // their own player uploads.
            Engine::Log::Warning(std::string("[DuelMatches] simulated duelists not moved on: ") + e.what());
        }
    }
}

}  // namespace Backend
