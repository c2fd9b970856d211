/*
 * Takes score uploads for event instances, sorts players into groups of limited size and fills
 * each group up with simulated players. RecordListing stores an instance's run when the feed lists
 * it, and UpdateEventScore accepts uploads only for instances recorded that way. A checked upload
 * goes either to DuelMatches or through PlaceInGroup into the player's score document. Groups,
 * memberships and scores live in the document store, so writers that race each other are settled
 * there: a write checks that the value it read still stands, and is tried again if not. Bot scores
 * are computed from the time, on uploads and in RefreshLoop.
 */
#include "platform/backend/EventLeaderboards.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/async/Scheduler.h"
#include "platform/backend/ActiveEventsFeed.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentPath.h"
#include "platform/backend/DocumentStore.h"
#include "platform/backend/DuelMatches.h"
#include "platform/backend/SeededDraw.h"
#include "platform/base/Log.h"
#include "platform/base/Value.h"

namespace Backend {

namespace {

// Limits each of the retry loops: writing a score, finding a group and giving a place back.
constexpr int MaxWriteAttempts = 8;
// Bounds the recursion of ValueOf on client input. The avatar map itself is depth 0, so values at
// depth 8 pass and those at depth 9 are refused.
constexpr int MaxAvatarDepth = 8;

[[noreturn]] void Invalid(const std::string& message) {
    throw FunctionsException(FunctionsErrorCode::InvalidArgument, message);
}

nlohmann::json RequestFields(const nlohmann::json& payload) {
    if (payload.is_object()) return payload;
    if (payload.is_string()) {
        auto parsed = nlohmann::json::parse(payload.get<std::string>(), nullptr, false);
        if (parsed.is_object()) return parsed;
    }
    Invalid("The request must be an object.");
}

// Throws InvalidArgument for a text that is no path, so a call also serves as a check of the names
// put into it.
DocumentPath PathOf(const std::string& text) {
    auto path = DocumentPath::Parse(text);
    if (!path) Invalid("Not a path of plain names: '" + text + "'");
    return *std::move(path);
}

// Score documents nest as instance, group, user. The member record lies directly under the
// instance, so a player's group can be looked up before it is known.
std::string InstancePath(const std::string& id) {
    return std::string(EventLeaderboards::InstancesCollection) + "/" + id;
}
std::string GroupsPath(const std::string& id) { return InstancePath(id) + "/" + EventLeaderboards::GroupsCollection; }
std::string GroupPath(const std::string& id, const std::string& group) { return GroupsPath(id) + "/" + group; }
std::string UsersPath(const std::string& id, const std::string& group) {
    return GroupPath(id, group) + "/" + EventLeaderboards::UsersCollection;
}
std::string MemberPath(const std::string& id, const std::string& uid) {
    return InstancePath(id) + "/" + EventLeaderboards::MembersCollection + "/" + uid;
}

// A missing member and one of another type both give the fallback, so a damaged record reads as 0
// instead of failing.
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
std::optional<Engine::UtcTime> TimeOf(const Fields& fields, const char* name) {
    auto it = fields.find(name);
    const auto value = it == fields.end() ? std::nullopt : it->second.AsTimestamp();
    if (!value) return std::nullopt;
    return Engine::UtcTime(std::chrono::duration_cast<Engine::UtcTime::duration>(value->time_since_epoch()));
}

// A 32-bit signed integer member, or the reason it is not one.
std::int32_t Int32Member(const nlohmann::json& fields, const char* name, bool nonNegative) {
    auto it = fields.find(name);
    // A number written with a fraction, such as 3.0, is parsed as floating point and refused here.
    if (it == fields.end() || !it->is_number_integer())
        Invalid(std::string("\"") + name + "\" must be a whole number.");
    const auto value = it->get<std::int64_t>();
    // Unsigned values are checked in their own type first: 18446744073709551615 would read as -1
    // in 64 signed bits and pass the range check below.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int32_t>::max()})
        Invalid(std::string("\"") + name + "\" is out of range.");
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        Invalid(std::string("\"") + name + "\" is out of range.");
    if (nonNegative && value < 0) Invalid(std::string("\"") + name + "\" must not be negative.");
    return static_cast<std::int32_t>(value);
}

DocumentValue ValueOf(const nlohmann::json& json, int depth) {
    if (depth > MaxAvatarDepth) Invalid("\"Avatar\" nests too deep.");
    switch (json.type()) {
        case nlohmann::json::value_t::null: return nullptr;
        case nlohmann::json::value_t::boolean: return json.get<bool>();
        case nlohmann::json::value_t::number_integer: return json.get<std::int64_t>();
        // The parser stores non-negative whole numbers as unsigned, so ordinary avatar ids arrive
        // here. Values above the signed 64-bit maximum are refused because the conversion would
        // turn them negative.
        case nlohmann::json::value_t::number_unsigned:
            if (json.get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int64_t>::max()})
                Invalid("\"Avatar\" holds a number out of range.");
            return json.get<std::int64_t>();
        case nlohmann::json::value_t::number_float: return json.get<double>();
        case nlohmann::json::value_t::string: return json.get<std::string>();
        case nlohmann::json::value_t::array: {
            DocumentValue::Array items;
            for (const auto& item : json) items.push_back(ValueOf(item, depth + 1));
            return items;
        }
        case nlohmann::json::value_t::object: {
            Fields map;
            for (const auto& [key, item] : json.items()) map.emplace(key, ValueOf(item, depth + 1));
            return map;
        }
        default: Invalid("\"Avatar\" holds a value of no known kind.");
    }
}

// RefreshGroupBots draws each bot anew on every pass instead of storing the draws, so equal
// arguments have to give equal results, within 0 to 1.
double Draw(std::uint64_t seed, const std::string& a, const std::string& b, int k) {
    return SeededDraw::Chance(seed, a, b, k);
}

}  // namespace

// The file is read and parsed before the other constructor runs, so broken settings throw before
// any function or observer is registered.
EventLeaderboards::EventLeaderboards(ICallableRegistry& callables, DocumentStore& documents,
                                     const std::filesystem::path& settingsFile, const Engine::IClock& clock,
                                     ActiveEventsFeed* feed, Async::Scheduler* scheduler)
    : EventLeaderboards(callables, documents, ParseSettings(Engine::LoadYamlFile(settingsFile.string())), clock, feed,
                        scheduler) {}

EventLeaderboards::EventLeaderboards(ICallableRegistry& callables, DocumentStore& documents, Settings settings,
                                     const Engine::IClock& clock, ActiveEventsFeed* feed, Async::Scheduler* scheduler)
    : store_(documents), settings_(std::move(settings)), clock_(clock), feed_(feed), scheduler_(scheduler) {
    registration_ = callables.Register(FunctionName, [this](const std::string& uid, const nlohmann::json& payload) {
        return nlohmann::json(UpdateEventScore(uid, payload));
    });
    if (feed_)
        feed_->SetListingObserver([this](const std::string& id, Engine::UtcTime start, Engine::UtcTime end) {
            RecordListing(id, start, end);
        });
    // The loop gets a weak reference to alive_, which expires with this object, and so learns when
    // to stop.
    if (scheduler_) scheduler_->Start(RefreshLoop(alive_), std::weak_ptr<int>(alive_), "EventLeaderboards.RefreshBots");
}

EventLeaderboards::~EventLeaderboards() {
    // The observer captures this, so it is taken back here; the feed therefore has to outlive this
    // object.
    if (feed_) feed_->SetListingObserver({});
}

// Keys that are absent keep the defaults of Settings, and the checks at the end run on the merged
// result, so they cover defaults as well.
EventLeaderboards::Settings EventLeaderboards::ParseSettings(const Engine::Value& root) {
    Settings s;
    s.GroupSize = static_cast<int>(root.GetInt("GroupSize", s.GroupSize));
    s.ClockSkewSeconds = root.GetDouble("ClockSkewSeconds", 0.0);
    if (const auto* bots = root.Find("Bots")) {
        s.BotsPerGroup = static_cast<int>(bots->GetInt("PerGroup", s.BotsPerGroup));
        s.BotMinFinalScore = bots->GetInt("MinFinalScore", s.BotMinFinalScore);
        s.BotMaxFinalScore = bots->GetInt("MaxFinalScore", s.BotMaxFinalScore);
        s.Seed = static_cast<std::uint64_t>(bots->GetInt("Seed", static_cast<std::int64_t>(s.Seed)));
        if (const auto* names = bots->Find("Names"))
            for (const auto& name : names->Items()) s.BotNames.push_back(name.Text("Names"));
    }
    if (s.GroupSize < 1) root.Fail("GroupSize", "a group holds at least one player");
    // PlaceInGroup gives players GroupSize minus PerGroup places. With a size of 10, 9 bots leave
    // one place and 10 would leave none.
    if (s.BotsPerGroup < 0 || s.BotsPerGroup >= s.GroupSize)
        root.Fail("Bots", "bots leave no room for a player: PerGroup must be below GroupSize");
    if (s.BotsPerGroup > 0 && s.BotNames.empty()) root.Fail("Bots", "bots need names");
    // Also keeps the span in RefreshGroupBots from going negative, so its remainder by span + 1
    // never divides by zero.
    if (s.BotMinFinalScore < 0 || s.BotMaxFinalScore < s.BotMinFinalScore ||
        s.BotMaxFinalScore > std::numeric_limits<std::int32_t>::max())
        root.Fail("Bots", "expected 0 <= MinFinalScore <= MaxFinalScore within 32 bits");
    return s;
}

Engine::UtcTime EventLeaderboards::ServerNow() const {
    return clock_.UtcNow() + std::chrono::duration_cast<Engine::UtcTime::duration>(
                                 std::chrono::duration<double>(settings_.ClockSkewSeconds));
}

// Called by the feed for a listing. The stored run is replaced only by one with a later start:
// with a start of 100 on record, a listing from 100 changes nothing, not even the end, and one
// from 200 takes over both dates.
void EventLeaderboards::RecordListing(const std::string& instanceId, Engine::UtcTime start, Engine::UtcTime end) {
    const auto path = DocumentPath::Parse(InstancePath(instanceId));
    if (!path || !path->IsDocument()) return;  // an id that names no single document is never accepted
    try {
        if (const auto known = store_.Get(*path)) {
            const auto knownStart = TimeOf(known->fields, "StartDate");
            if (knownStart && !(*knownStart < start)) return;
        }
        store_.Write(*path, DocumentStore::WriteKind::Merge,
                     {{"StartDate", DocumentValue::Time(start)}, {"EndDate", DocumentValue::Time(end)}}, ServerNow());
    } catch (const DocumentException& e) {
        // A store failure is logged and goes no further, so it does not break the feed's own work.
        Engine::Log::Warning("[EventLeaderboards] could not record the listing of " + instanceId + ": " + e.what());
    }
}

// A record without both dates counts as not listed, which UpdateEventScore answers with NotFound.
std::optional<EventLeaderboards::Run> EventLeaderboards::ListedRun(const std::string& instanceId) {
    const auto record = store_.Get(PathOf(InstancePath(instanceId)));
    if (!record) return std::nullopt;
    const auto start = TimeOf(record->fields, "StartDate");
    const auto end = TimeOf(record->fields, "EndDate");
    if (!start || !end) return std::nullopt;
    return Run{*start, *end};
}

// All fields are checked before the store is first read, so a malformed request leaves no trace.
// After that the duel form leaves early, an ended run only reports the group, and a running one
// places the player, writes the score and refreshes the group's bots.
std::string EventLeaderboards::UpdateEventScore(const std::string& callerUid, const nlohmann::json& payload) {
    if (callerUid.empty()) throw FunctionsException(FunctionsErrorCode::Unauthenticated, "Sign in first.");
    const nlohmann::json fields = RequestFields(payload);

    const auto idMember = fields.find("EventId");
    if (idMember == fields.end() || !idMember->is_string()) Invalid("\"EventId\" must be a text.");
    const std::string instanceId = idMember->get<std::string>();
    const auto one = DocumentPath::Parse(instanceId);
    // Exactly one segment is required because the id becomes part of longer paths; "a/b" would
    // point to a different level of the store.
    if (!one || one->segments.size() != 1) Invalid("\"EventId\" must be one plain name: '" + instanceId + "'");
    const std::int32_t score = Int32Member(fields, "Score", true);

    std::string username;
    if (auto it = fields.find("Username"); it != fields.end() && !it->is_null()) {
        if (!it->is_string()) Invalid("\"Username\" must be a text.");
        username = it->get<std::string>();
        // The limit counts bytes, so a name in a multi-byte script reaches it with fewer
        // characters.
        if (username.size() > MaxNameBytes) Invalid("\"Username\" is too long.");
    }
    // Absent means 0, but an explicit null is refused as no whole number, unlike a null "Username"
    // or "Avatar".
    const std::int32_t avatarId = fields.contains("AvatarId") ? Int32Member(fields, "AvatarId", false) : 0;
    const std::int32_t backgroundId =
        fields.contains("AvatarBackgroundId") ? Int32Member(fields, "AvatarBackgroundId", false) : 0;
    DocumentValue avatar;
    if (auto it = fields.find("Avatar"); it != fields.end() && !it->is_null()) {
        if (!it->is_object()) Invalid("\"Avatar\" must be a map or null.");
        avatar = ValueOf(*it, 0);
    }
    std::optional<DuelMatches::Upload> duel;
    // The presence of "Attempt" alone selects the duel form, and "Round" is then required.
    if (fields.contains("Attempt")) {
        duel.emplace();
        duel->attempt = Int32Member(fields, "Attempt", true);
        duel->round = Int32Member(fields, "Round", false);
        // Called for its refusal only: a "Goal" that is no 32-bit integer fails the request, and a
        // good one is dropped.
        if (fields.contains("Goal")) Int32Member(fields, "Goal", false);  // the server's goals decide
    }

    const auto run = ListedRun(instanceId);
    if (!run) throw FunctionsException(FunctionsErrorCode::NotFound, "No such event instance: '" + instanceId + "'");
    PathOf(MemberPath(instanceId, callerUid));  // the caller's id is one plain name

    if (duel) {
        // duels_ stays null where nothing has taken over the duel form.
        if (!duels_) throw FunctionsException(FunctionsErrorCode::Unavailable, "Duels are not served here.");
        duel->instanceId = instanceId;
        duel->score = score;
        duel->username = username;
        duel->avatarId = avatarId;
        duel->avatarBackgroundId = backgroundId;
        duel->avatar = avatar;
        const auto avatarMember = fields.find("Avatar");
        // AsMap gives a map only if "Avatar" was present and an object, so avatarMember is
        // dereferenced only when it points to a member.
        duel->avatarJson = avatar.AsMap() ? avatarMember->dump() : "null";
        return duels_->UpdateEventScore(callerUid, *duel, run->end);
    }

    const Engine::UtcTime now = ServerNow();
    // The run ends at the very moment of its end date. From then on the score is not stored, and a
    // player who was never placed gets an empty group.
    if (!(now < run->end)) {
        const auto member = store_.Get(PathOf(MemberPath(instanceId, callerUid)));
        return nlohmann::json{{"group", member ? TextOf(member->fields, "Group") : std::string()}}.dump();
    }

    const std::string group = PlaceInGroup(instanceId, callerUid, *run);
    const DocumentPath record = PathOf(UsersPath(instanceId, group) + "/" + callerUid);
    for (int attempt = 0;; ++attempt) {
        const auto stored = store_.Get(record);
        // -1 marks a missing record, which keeps it apart from a stored score of 0 in the
        // comparison before the write.
        const std::int64_t storedScore = stored ? IntegerOf(stored->fields, "Score") : -1;
        // The name and avatar follow the latest upload while the score keeps the maximum: with 120
        // stored, an upload of 90 writes 120 again.
        const Fields after{{"Username", username},
                           {"AvatarId", avatarId},
                           {"Avatar", avatar},
                           {"AvatarBackgroundId", backgroundId},
                           {"UserId", callerUid},
                           {"Group", group},
                           {"Score", std::max<std::int64_t>(storedScore, score)},
                           {"Updated", DocumentValue::Time(now)}};
        try {
            // Written only over the score read, so that an upload racing it never lowers the score.
            store_.Write(record, DocumentStore::WriteKind::Set, after, now,
                         [storedScore](const StoredDocument* before, const Fields*) {
                             const std::int64_t was = before ? IntegerOf(before->fields, "Score") : -1;
                             if (was != storedScore)
                                 throw DocumentException(DocumentErrorCode::Aborted, "the score moved meanwhile");
                         });
            break;
        } catch (const DocumentException& e) {
            // Only a moved score is worth another round. Any other store error, and the last
            // failed attempt, reach the client as Aborted.
            if (e.Code() != DocumentErrorCode::Aborted || attempt + 1 >= MaxWriteAttempts)
                throw FunctionsException(FunctionsErrorCode::Aborted, "The score could not be written; try again.");
        }
    }
    // Brings the bots up to the same moment, so the group the client reads next is current.
    RefreshGroupBots(instanceId, group, *run, now);
    return nlohmann::json{{"group", group}}.dump();
}

// The member record decides where a player belongs. A place is counted in a group first and the
// record created second, so stopping in between can leave a place empty but not overfill a group.
std::string EventLeaderboards::PlaceInGroup(const std::string& instanceId, const std::string& uid, const Run& run) {
    const DocumentPath member = PathOf(MemberPath(instanceId, uid));
    if (const auto known = store_.Get(member)) {
        const std::string group = TextOf(known->fields, "Group");
        if (DocumentPath::Parse(group)) return group;
    }
    // "Members" counts real players only: with a GroupSize of 50 and 20 bots per group, a group is
    // full at 30.
    const int room = settings_.GroupSize - settings_.BotsPerGroup;
    for (int attempt = 0; attempt < MaxWriteAttempts; ++attempt) {
        // Take a place: the oldest group with room counts one member more, written only over the
        // count read, so that two servers filling one group at once never overfill it.
        std::string group;
        for (const auto& g : store_.Query(PathOf(GroupsPath(instanceId)), std::nullopt)) {
            const std::int64_t members = IntegerOf(g.fields, "Members");
            if (members >= room) continue;
            try {
                store_.Write(PathOf(g.path), DocumentStore::WriteKind::Update, {{"Members", members + 1}}, ServerNow(),
                             [members](const StoredDocument* before, const Fields*) {
                                 if (!before || IntegerOf(before->fields, "Members") != members)
                                     throw DocumentException(DocumentErrorCode::Aborted, "the group filled meanwhile");
                             });
                group = g.id;
                break;
            } catch (const DocumentException& e) {
                // The count moved under this write, so the search goes on with the next group
                // instead of trying this one again.
                if (e.Code() != DocumentErrorCode::Aborted) throw;
            }
        }
        // A new group starts with this player already counted, so no further update is needed.
        if (group.empty()) group = NewGroup(instanceId, run);
        try {
            // Create fails if the record exists, which lets exactly one of two simultaneous
            // uploads of a player decide the group.
            store_.Write(member, DocumentStore::WriteKind::Create, {{"Group", group}}, ServerNow());
            return group;
        } catch (const DocumentException& e) {
            if (e.Code() != DocumentErrorCode::AlreadyExists) throw;
            // Another upload of the same player placed it first: give the place back, keep that one.
            for (int undo = 0; undo < MaxWriteAttempts; ++undo) {
                // Read afresh on each try, because the count to lower may have moved since the
                // last one.
                const auto g = store_.Get(PathOf(GroupPath(instanceId, group)));
                if (!g) break;
                const std::int64_t members = IntegerOf(g->fields, "Members");
                try {
                    store_.Write(PathOf(g->path), DocumentStore::WriteKind::Update,
                                 {{"Members", std::max<std::int64_t>(0, members - 1)}}, ServerNow(),
                                 [members](const StoredDocument* before, const Fields*) {
                                     if (!before || IntegerOf(before->fields, "Members") != members)
                                         throw DocumentException(DocumentErrorCode::Aborted, "moved");
                                 });
                    break;
                } catch (const DocumentException& again) {
                    if (again.Code() != DocumentErrorCode::Aborted) throw;
                }
            }
            // The group of the upload that came first is returned, so both uploads write into the
            // same group.
            if (const auto known = store_.Get(member)) return TextOf(known->fields, "Group");
        }
    }
    throw FunctionsException(FunctionsErrorCode::Aborted, "No group could be joined; try again.");
}

std::string EventLeaderboards::NewGroup(const std::string& instanceId, const Run& run) {
    const Engine::UtcTime now = ServerNow();
    // The number of bots is stored with the group, so a later change of the settings leaves
    // existing groups at their size. "Settled" has to be written as false from the start because
    // RefreshBots selects groups by that value.
    const std::string group = store_.Add(PathOf(GroupsPath(instanceId)),
                                         {{"Members", 1}, {"Bots", settings_.BotsPerGroup}, {"Settled", false}}, now);
    RefreshGroupBots(instanceId, group, run, now);
    return group;
}

// The share of the run gone by, raised to the pace, gives the share of the final score. A quarter
// into the run, a final score of 1000 gives 500 at pace 0.5 and 125 at pace 1.5, so a low pace
// scores early and a high one late.
std::int64_t EventLeaderboards::BotScore(std::int64_t finalScore, double pace, Engine::UtcTime start,
                                         Engine::UtcTime end, Engine::UtcTime now) {
    if (finalScore <= 0 || !(start < now)) return 0;
    // Together with the check above this leaves start before now and now before end, so the run's
    // length below is never zero.
    if (!(now < end)) return finalScore;
    const double progress =
        std::chrono::duration<double>(now - start).count() / std::chrono::duration<double>(end - start).count();
    const double share = std::pow(std::clamp(progress, 0.0, 1.0), std::clamp(pace, 0.25, 4.0));
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(share * static_cast<double>(finalScore))), 0,
                                    finalScore);
}

// Works out each bot's score for the given time from repeatable draws and stores it if it has
// risen. Calling it again for the same time changes nothing, which lets uploads and the refresh
// loop both call it.
void EventLeaderboards::RefreshGroupBots(const std::string& instanceId, const std::string& groupId, const Run& run,
                                         Engine::UtcTime now) {
    const auto group = store_.Get(PathOf(GroupPath(instanceId, groupId)));
    if (!group) return;
    // A missing flag or one that is no boolean counts as not settled.
    if (auto settled = group->fields.find("Settled");
        settled != group->fields.end() && settled->second.AsBool() == true)
        return;
    // At most 100 bots use the draws 0 to 199, which keeps them clear of draw 201 for the first
    // name.
    const int bots = static_cast<int>(std::clamp<std::int64_t>(IntegerOf(group->fields, "Bots"), 0, 100));
    // The group's bots take consecutive names from a drawn start, so no two share one while the
    // list has names enough.
    const std::size_t firstName =
        settings_.BotNames.empty()
            ? 0
            : static_cast<std::size_t>(Draw(settings_.Seed, instanceId, groupId, 2 * 100 + 1) * 1e6) %
                  settings_.BotNames.size();
    // With 30 names, a draw of 0.25 gives 250000 % 30 = 10, so the bots take names 10, 11 and on,
    // starting again at 0 after 29. Without names no bot is written.
    for (int k = 0; k < bots && !settings_.BotNames.empty(); ++k) {
        // Built from the group and the position, so each pass finds the same document again.
        const std::string botId = "bot-" + groupId + "-" + std::to_string(k + 1);
        const double a = Draw(settings_.Seed, instanceId, groupId, 2 * k);
        const double b = Draw(settings_.Seed, instanceId, groupId, 2 * k + 1);
        const std::int64_t span = settings_.BotMaxFinalScore - settings_.BotMinFinalScore;
        // For final scores from 100 to 199 the span is 99, and a draw of 0.5 gives 100 + 50 = 150.
        // The remainder covers a draw of exactly 1, which would otherwise give 200.
        const std::int64_t finalScore =
            settings_.BotMinFinalScore + static_cast<std::int64_t>(a * (span + 1)) % (span + 1);
        // Lies between 0.6 and 1.5, inside the limits BotScore sets.
        const double pace = 0.6 + 0.9 * b;
        const std::int64_t score = BotScore(finalScore, pace, run.start, run.end, now);
        const DocumentPath path = PathOf(UsersPath(instanceId, groupId) + "/" + botId);
        const auto stored = store_.Get(path);
        // A bot's score never drops, even if the settings now give a lower one, and an unchanged
        // score costs no write. A bot without a document is written even at 0.
        if (stored && IntegerOf(stored->fields, "Score") >= score) continue;
        store_.Write(
            path, DocumentStore::WriteKind::Set,
            {{"Username", settings_.BotNames[(firstName + static_cast<std::size_t>(k)) % settings_.BotNames.size()]},
             {"AvatarId", static_cast<int>(b * 6)},
             {"Avatar", nullptr},
             {"AvatarBackgroundId", static_cast<int>(a * 3)},
             {"UserId", botId},
             {"Group", groupId},
             {"Score", score},
             {"Simulated", true},
             {"Updated", DocumentValue::Time(now)}},
            now);
    }
    // Has to follow the loop: at the end BotScore returns the final scores, and once the flag is
    // set this group is not touched again.
    if (!(now < run.end))
        store_.Write(PathOf(GroupPath(instanceId, groupId)), DocumentStore::WriteKind::Update, {{"Settled", true}},
                     now);
}

void EventLeaderboards::RefreshBots() {
    const Engine::UtcTime now = ServerNow();
    for (const auto& instance : store_.Query(PathOf(InstancesCollection), std::nullopt)) {
        const auto start = TimeOf(instance.fields, "StartDate");
        const auto end = TimeOf(instance.fields, "EndDate");
        // Ended instances are not skipped, since their groups still need one pass to reach the
        // final scores and be settled.
        if (!start || !end || now < *start) continue;
        // Settled groups drop out in the query, so old instances cost little more than the lookup.
        for (const auto& group : store_.Query(PathOf(GroupsPath(instance.id)), DocumentFilter{"Settled", false}))
            RefreshGroupBots(instance.id, group.id, Run{*start, *end}, now);
    }
}

// The weak reference is a parameter by value and lives in the coroutine itself, so it can be
// tested after the object is gone.
Async::Task<void> EventLeaderboards::RefreshLoop(std::weak_ptr<int> alive) {
    while (!alive.expired()) {
        co_await scheduler_->Delay(BotRefreshSeconds);
        // The object may have been destroyed during the wait, so this is tested before any member
        // is used again.
        if (alive.expired()) co_return;
        try {
            RefreshBots();
        } catch (const std::exception& e) {
            // An exception that left the loop would end the refreshing for good; caught here, it
            // costs one round.
            Engine::Log::Warning(std::string("[EventLeaderboards] bots not refreshed: ") + e.what());
        }
    }
}

}  // namespace Backend
