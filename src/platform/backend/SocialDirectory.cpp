/*
 * Seeds the backend's own players, answers the profile name, push token and friend pool callables,
 * and lends its record helpers to SocialProfiles. Construction loads the seed settings, installs
 * the name check in the document server, writes missing seed players and registers the handlers.
 * Each handler refuses an empty uid, checks its payload, then reads and writes through the
 * document server's store. State about relations lives in one record per player, which is loaded
 * whole with Relations, changed in memory and saved whole with SaveRelations. Other players are
 * shown through UserJson, which blanks their device ids.
 */
#include "platform/backend/SocialDirectory.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/backend/BackendErrors.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentRules.h"
#include "platform/backend/DocumentServer.h"
#include "platform/backend/SocialProfiles.h"
#include "platform/base/Log.h"
#include "platform/base/RandomId.h"
#include "platform/base/Value.h"

namespace Backend {

namespace {

// Accepts a JSON object or a string that holds one. The last parse argument turns exceptions off,
// so broken text gives a discarded value that is not an object and ends in the same
// InvalidArgument as a number or a list.
nlohmann::json RequestFields(const nlohmann::json& payload) {
    if (payload.is_object()) return payload;
    if (payload.is_string()) {
        auto parsed = nlohmann::json::parse(payload.get<std::string>(), nullptr, false);
        if (parsed.is_object()) return parsed;
    }
    throw FunctionsException(FunctionsErrorCode::InvalidArgument, "The request must be an object.");
}

// Called first by each handler, so the paths built after it never get an empty uid.
void RequireCaller(const std::string& uid) {
    if (uid.empty()) throw FunctionsException(FunctionsErrorCode::Unauthenticated, "Sign in first.");
}

// Folds case byte by byte. The lambda takes unsigned char because std::tolower has undefined
// behaviour for a negative char, which bytes above 127 can be. ParseSeed and AllowsName must both
// use it, or blocked words and names would not compare alike.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string UserPath(const std::string& uid) { return std::string(DocumentRules::UsersCollection) + "/" + uid; }

// Turns a path that does not parse into an InvalidArgument for the caller. The value is moved out
// of the local result, which is not used again.
DocumentPath Path(const std::string& text) {
    auto path = DocumentPath::Parse(text);
    if (!path) throw FunctionsException(FunctionsErrorCode::InvalidArgument, "Not a user id: '" + text + "'");
    return *std::move(path);
}

// A null pointer or a value that is not a timestamp gives 0, so a reply always carries a number.
// Fractions of a millisecond are cut off.
std::int64_t Millis(const DocumentValue* value) {
    const auto time = value ? value->AsTimestamp() : std::nullopt;
    if (!time) return 0;
    return std::chrono::duration_cast<std::chrono::milliseconds>(time->time_since_epoch()).count();
}

// Null means the key is missing or holds no map. Callers copy the map or finish reading it before
// they replace a key in the record it came from, since the replacement can end the old value's
// life.
const Fields* MapField(const Fields& fields, const char* name) {
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : it->second.AsMap();
}

}  // namespace

// The file is loaded and parsed before the other constructor runs, so a seed that throws leaves
// nothing registered and no document written.
SocialDirectory::SocialDirectory(ICallableRegistry& callables, DocumentServer& documents,
                                 const std::filesystem::path& seedFile, const Engine::IClock& clock)
    : SocialDirectory(callables, documents, ParseSeed(Engine::LoadYamlFile(seedFile.string())), clock) {}

SocialDirectory::SocialDirectory(ICallableRegistry& callables, DocumentServer& documents, Seed seed,
                                 const Engine::IClock& clock)
    : documents_(documents), seed_(std::move(seed)), clock_(clock) {
    // The document server asks the same AllowsName as the callables, so a name is judged alike
    // whichever way it arrives. The lambda keeps this object's address, as do the handlers below.
    documents_.SetNameModeration([this](std::string_view name) { return AllowsName(name); });
    WriteSeedPlayers();
    // The handlers return JSON as text, which becomes a JSON string here. A client therefore gets
    // a string to parse, unlike the SocialProfiles callables, which return JSON values.
    registrations_.push_back(callables.Register(
        UpdateProfileFunction,
        [this](const std::string& uid, const nlohmann::json& p) -> nlohmann::json { return UpdateProfile(uid, p); }));
    registrations_.push_back(callables.Register(
        RegisterTokenFunction,
        [this](const std::string& uid, const nlohmann::json& p) -> nlohmann::json { return RegisterToken(uid, p); }));
    registrations_.push_back(callables.Register(
        RefreshFriendsFunction,
        [this](const std::string& uid, const nlohmann::json& p) -> nlohmann::json { return RefreshFriends(uid, p); }));
    // Made last because it receives this object, whose store, seed and clock it uses. As the last
    // member it is also destroyed first, while those are still alive.
    profiles_ = std::make_unique<SocialProfiles>(callables, *this);
}

// Defined here, where SocialProfiles is a complete type. The header only declares that class, and
// a unique_ptr cannot delete an incomplete type.
SocialDirectory::~SocialDirectory() = default;

// Starts from the defaults in Seed and overrides those the file names. Players, and the Id,
// Username and FriendCode of each, are fetched with At rather than with a default; the avatar
// numbers fall back to 0.
SocialDirectory::Seed SocialDirectory::ParseSeed(const Engine::Value& root) {
    Seed seed;
    if (const auto* handout = root.Find("Handout")) {
        seed.PoolSize = static_cast<int>(handout->GetInt("PoolSize", seed.PoolSize));
        seed.ExpiryDays = static_cast<int>(handout->GetInt("ExpiryDays", seed.ExpiryDays));
        // A pool of 0 is valid and hands out nobody, while 0 days is refused because every handout
        // would expire at the moment it was made.
        if (seed.PoolSize < 0) handout->Fail("PoolSize", "expected 0 or more friends");
        if (seed.ExpiryDays < 1) handout->Fail("ExpiryDays", "expected 1 or more days");
    }
    seed.FeedExpiryDays = static_cast<int>(root.GetInt("FeedExpiryDays", seed.FeedExpiryDays));
    seed.MaxFriends = static_cast<int>(root.GetInt("MaxFriends", seed.MaxFriends));
    seed.LikeCooldownHours = static_cast<int>(root.GetInt("LikeCooldownHours", seed.LikeCooldownHours));
    if (seed.MaxFriends < 0) root.Fail("MaxFriends", "expected 0 or more friends");
    if (seed.LikeCooldownHours < 0) root.Fail("LikeCooldownHours", "expected 0 or more hours");
    // Stored in lower case, because AllowsName searches a lower-case copy of the name: a word kept
    // as "Idiot" would never match.
    if (const auto* words = root.Find("BlockedWords"))
        for (const auto& word : words->Items()) seed.BlockedWords.push_back(Lower(word.Text("BlockedWords")));
    for (const auto& item : root.At("Players").Items()) {
        SeedPlayer p;
        p.Id = item.At("Id").Text("Id");
        // The id becomes one segment of users/{id} and social/{id}. A slash parses as a path but
        // would point at another level, so it is checked separately.
        if (!DocumentPath::Parse(p.Id) || p.Id.find('/') != std::string::npos) item.Fail("Id", "a plain user id");
        p.Username = item.At("Username").Text("Username");
        p.AvatarId = static_cast<int>(item.GetInt("AvatarId", 0));
        p.AvatarBackgroundId = static_cast<int>(item.GetInt("AvatarBackgroundId", 0));
        p.FriendCode = item.At("FriendCode").Text("FriendCode");
        // Compares with the players read so far, so the later of two equal entries is the one
        // reported. Codes must differ too, as a friend code has to lead to one player.
        for (const auto& other : seed.Players)
            if (other.Id == p.Id || other.FriendCode == p.FriendCode) item.Fail("Id", "seed players are unique");
        seed.Players.push_back(std::move(p));
    }
    return seed;
}

// Size is counted in bytes: 24 pass, 25 do not. A blocked word matches anywhere in the name, so
// "idiot" refuses "MyIdiot7". Empty blocked words are skipped because an empty string is found in
// every name and would refuse them all.
bool SocialDirectory::AllowsName(std::string_view name) const {
    if (name.empty() || name.size() > MaxNameLength) return false;
    const std::string lower = Lower(name);
    return std::none_of(seed_.BlockedWords.begin(), seed_.BlockedWords.end(), [&](const std::string& word) {
        return !word.empty() && lower.find(word) != std::string::npos;
    });
}

// Runs at each construction and adds only what is missing. A player whose user document exists is
// left alone entirely, so a changed name, avatar or friend code in the seed does not reach a store
// that already has that player.
void SocialDirectory::WriteSeedPlayers() {
    auto& store = documents_.Store();
    const auto now = clock_.UtcNow();
    for (const auto& p : seed_.Players) {
        const auto path = Path(UserPath(p.Id));
        if (store.Get(path)) continue;
        store.Write(path, DocumentStore::WriteKind::Set,
                    Fields{{"Username", p.Username},
                           {"AvatarId", p.AvatarId},
                           {"AvatarBackgroundId", p.AvatarBackgroundId},
                           {"Created", DocumentValue::ServerTimestamp()},
                           {"Updated", DocumentValue::ServerTimestamp()},
                           {"PseudoId", ""},
                           {"InstallId", ""}},
                    now);
        // Loaded before the code is added, so that a record which already holds a pool or friends
        // keeps them.
        auto relations = Relations(p.Id);
        relations.insert_or_assign("FriendCode", p.FriendCode);
        SaveRelations(p.Id, relations);
    }
}

// A player without a record gets an empty map, so callers can add keys without asking whether the
// record exists. The result is a copy: changes last only after SaveRelations.
Fields SocialDirectory::Relations(const std::string& uid) {
    const auto record = documents_.Store().Get(Path(std::string(DocumentServer::RelationsCollection) + "/" + uid));
    return record ? record->fields : Fields{};
}

// Writes the map as the whole record. Pass the map that Relations returned with your change in it,
// not just the changed key.
void SocialDirectory::SaveRelations(const std::string& uid, const Fields& fields) {
    documents_.Store().Write(Path(std::string(DocumentServer::RelationsCollection) + "/" + uid),
                             DocumentStore::WriteKind::Set, fields, clock_.UtcNow());
}

// Gives JSON null for a missing user document, which callers test to leave that player out. Within
// a document, a missing or mistyped text becomes null and a missing or mistyped number or time
// becomes 0, so the keys are the same for each player.
nlohmann::json SocialDirectory::UserJson(const std::string& uid) {
    const auto record = documents_.Store().Get(Path(UserPath(uid)));
    if (!record) return nullptr;
    const Fields& f = record->fields;
    auto text = [&](const char* name) -> nlohmann::json {
        auto it = f.find(name);
        const std::string* value = it == f.end() ? nullptr : it->second.AsString();
        return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    };
    auto number = [&](const char* name) {
        auto it = f.find(name);
        return it == f.end() ? 0 : it->second.AsInteger().value_or(0);
    };
    auto time = [&](const char* name) {
        auto it = f.find(name);
        return Millis(it == f.end() ? nullptr : &it->second);
    };
    // Device ids never leave the server with another player's record.
    return {{"Username", text("Username")},
            {"AvatarId", number("AvatarId")},
            {"AvatarBackgroundId", number("AvatarBackgroundId")},
            {"Created", time("Created")},
            {"Updated", time("Updated")},
            {"PseudoId", ""},
            {"InstallId", ""}};
}

// A refused name is a normal reply, not an exception: "idiot" gives allowed false with sum and
// confidence 1, an accepted name gives true with 0. Exceptions are left for a missing caller or a
// request without a Username text.
std::string SocialDirectory::UpdateProfile(const std::string& uid, const nlohmann::json& payload) {
    RequireCaller(uid);
    const auto request = RequestFields(payload);
    auto name = request.find("Username");
    if (name == request.end() || !name->is_string())
        throw FunctionsException(FunctionsErrorCode::InvalidArgument, "The request names no Username.");
    const std::string username = name->get<std::string>();
    const bool allowed = AllowsName(username);
    const double score = allowed ? 0.0 : 1.0;
    if (allowed) {
        // Merge names just the two changed fields, so avatar and creation time stay. Without a
        // user document nothing is written, though the reply still says the name is allowed.
        const auto path = Path(UserPath(uid));
        if (documents_.Store().Get(path))
            documents_.Store().Write(path, DocumentStore::WriteKind::Merge,
                                     Fields{{"Username", username}, {"Updated", DocumentValue::ServerTimestamp()}},
                                     clock_.UtcNow());
    }
    nlohmann::json reply = {{"allowed", allowed},
                            {"sum", score},
                            {"scores", nlohmann::json::array({{{"name", "blocked_words"}, {"confidence", score}}})}};
    return reply.dump();
}

// The payload is the token itself, so RequestFields is not used. The type is tested before the
// text is read, since get throws on another type. A new token replaces the old one, and the reply
// is the JSON text null.
std::string SocialDirectory::RegisterToken(const std::string& uid, const nlohmann::json& payload) {
    RequireCaller(uid);
    if (!payload.is_string() || payload.get<std::string>().empty())
        throw FunctionsException(FunctionsErrorCode::InvalidArgument, "The push token is a text.");
    auto relations = Relations(uid);
    relations.insert_or_assign("PushToken", payload.get<std::string>());
    SaveRelations(uid, relations);
    return "null";
}

// Sorts the client's listed friends into refresh and expired, drops old handouts, fills the free
// places and saves the pool. The record's Pool decides, not the client's list: an id that was
// never handed out comes back as expired.
std::string SocialDirectory::RefreshFriends(const std::string& uid, const nlohmann::json& payload) {
    RequireCaller(uid);
    const auto request = RequestFields(payload);
    std::vector<std::string> active;
    if (auto it = request.find("friends"); it != request.end() && it->is_array())
        for (const auto& id : *it)
            if (id.is_string()) active.push_back(id.get<std::string>());
    auto relations = Relations(uid);
    Fields pool;
    if (const Fields* kept = MapField(relations, "Pool")) pool = *kept;
    const auto now = clock_.UtcNow();
    // With 3 days this is 72 hours. The comparisons use <=, so a handout made at noon on day 1 is
    // expired from exactly noon on day 4.
    const auto expiry = std::chrono::hours(24 * seed_.ExpiryDays);

    nlohmann::json reply = {{"newFriends", nlohmann::json::object()},
                            {"refresh", nlohmann::json::object()},
                            {"savedFriends", nlohmann::json::object()},
                            {"expiredFriends", nlohmann::json::array()}};
    for (const auto& id : active) {
        auto handed = pool.find(id);
        const auto when = handed == pool.end() ? std::nullopt : handed->second.AsTimestamp();
        if (!when || *when + expiry <= now) {
            reply["expiredFriends"].push_back(id);
            // Erasing frees the place for the filling below. The iterator must not be used after
            // this, hence the continue.
            if (handed != pool.end()) pool.erase(handed);
            continue;
        }
        // The handout time is not renewed here, so listing a friend again does not make the
        // handout last longer.
        if (auto user = UserJson(id); !user.is_null()) reply["refresh"][id] = std::move(user);
    }
    // Handouts that ran out while the client did not list them go too.
    std::erase_if(pool, [&](const auto& entry) {
        const auto when = entry.second.AsTimestamp();
        return !when || *when + expiry <= now;
    });
    // Other players who have a user document come first, then the seed players.
    std::vector<std::string> candidates;
    // Seed players have user documents too, so they are taken out of the query result here and
    // appended once at the end.
    for (const auto& document : documents_.Store().Query(Path(DocumentRules::UsersCollection), std::nullopt))
        if (std::none_of(seed_.Players.begin(), seed_.Players.end(),
                         [&](const auto& p) { return p.Id == document.id; }))
            candidates.push_back(document.id);
    for (const auto& p : seed_.Players) candidates.push_back(p.Id);
    // Only adds: a pool already above a lowered PoolSize shrinks by expiry alone. With size 8 and
    // 6 kept, two places are filled. Ids in active are skipped even when they have just expired,
    // so one reply never lists a player as both expired and new.
    for (const auto& id : candidates) {
        if (static_cast<int>(pool.size()) >= seed_.PoolSize) break;
        if (id == uid || pool.count(id) || std::find(active.begin(), active.end(), id) != active.end()) continue;
        auto user = UserJson(id);
        if (user.is_null()) continue;
        pool.insert_or_assign(id, DocumentValue::Time(now));
        reply["newFriends"][id] = std::move(user);
    }
    // Reads through a pointer into relations, so it has to finish before Pool is replaced in the
    // same map.
    if (const Fields* friends = MapField(relations, "Friends"))
        for (const auto& [id, since] : *friends)
            if (auto user = UserJson(id); !user.is_null()) reply["savedFriends"][id] = std::move(user);
    relations.insert_or_assign("Pool", DocumentValue(std::move(pool)));
    SaveRelations(uid, relations);
    return reply.dump();
}

// Checks that the id belongs to the seed and has a user document, then writes with WriteAsPlayer
// under the seed player's id. Errors are DocumentException, unlike the FunctionsException of the
// callables.
std::string SocialDirectory::WriteAsSeed(const std::string& seedId, const std::string& targetUid, std::int64_t type) {
    const bool known =
        std::any_of(seed_.Players.begin(), seed_.Players.end(), [&](const SeedPlayer& p) { return p.Id == seedId; });
    if (!known) throw DocumentException(DocumentErrorCode::InvalidArgument, "No seed player '" + seedId + "'.");
    const auto record = documents_.Store().Get(Path(UserPath(seedId)));
    if (!record) throw DocumentException(DocumentErrorCode::NotFound, "Seed player '" + seedId + "' has no record.");
    // The like has to be in the seed player's record before the feed write, because the document
    // rules read that record. A second like for the same target replaces the time instead of
    // adding an entry.
    if (type == DocumentRules::ProfileLike) {
        auto relations = Relations(seedId);
        Fields likes;
        if (const Fields* kept = MapField(relations, "Likes")) likes = *kept;
        likes.insert_or_assign(targetUid, DocumentValue::Time(clock_.UtcNow()));
        relations.insert_or_assign("Likes", DocumentValue(std::move(likes)));
        SaveRelations(seedId, relations);
    }
    // The entry carries a copy of the author's user fields as they are now, with the device ids
    // blanked because the entry lands in another player's feed.
    Fields author = record->fields;
    author.insert_or_assign("PseudoId", "");
    author.insert_or_assign("InstallId", "");
    const std::string id = Engine::NewRandomHexId();
    // Timestamp is left to the server, while Expiry is worked out from the injected clock: 7 days
    // give now plus 168 hours.
    documents_.WriteAsPlayer(
        seedId, UserPath(targetUid) + "/" + DocumentRules::FeedCollection + "/" + id,
        Fields{{"AuthorId", seedId},
               {"Author", DocumentValue(std::move(author))},
               {"Timestamp", DocumentValue::ServerTimestamp()},
               {"Type", type},
               {"Expiry", DocumentValue::Time(clock_.UtcNow() + std::chrono::hours(24 * seed_.FeedExpiryDays))}});
    Engine::Log::Info("[SocialDirectory] " + seedId + " wrote a feed entry of type " + std::to_string(type) + " to " +
                      targetUid);
    return id;
}

}  // namespace Backend
