/*
 * Keeps public profile cards and handles friend codes, friend requests, friendships and likes as
 * six callables. A card is one JSON text per player, loaded with StoredProfile and saved whole
 * with StoreProfile, apart from the user document that UserJson reads. Friend codes, friend lists
 * and like times sit in the relation records reached through SocialDirectory, which also supplies
 * the clock, the settings and the name check. A friendship takes two calls: a request by code puts
 * an entry in the other player's feed, and accepting that entry writes both friend lists. Each
 * handler refuses an empty uid first.
 */
#include "platform/backend/SocialProfiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "platform/backend/BackendErrors.h"
#include "platform/backend/DocumentRules.h"
#include "platform/backend/DocumentServer.h"
#include "platform/backend/SocialDirectory.h"
#include "platform/base/Log.h"
#include "platform/base/RandomId.h"

namespace Backend {

namespace {

using Json = nlohmann::json;

constexpr const char* Tag = "[SocialProfiles] ";
// Letters and digits that cannot be mistaken for one another when typed.
constexpr const char* CodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ";
// IssueFriendCode indexes these strings with % 24 and % 8, which are their lengths. Changing a
// string means changing its divisor: a shorter one would be read past its end, a longer one would
// leave characters unused.
constexpr const char* CodeDigits = "23456789";

// The noreturn mark lets functions with a result, such as RequestFields and IssueFriendCode, end
// in this call without a return statement.
[[noreturn]] void Fail(FunctionsErrorCode code, const std::string& message) { throw FunctionsException(code, message); }

void RequireCaller(const std::string& uid) {
    if (uid.empty()) Fail(FunctionsErrorCode::Unauthenticated, "Sign in first.");
}

// Takes an object or a string that holds one. Parsing runs with exceptions off, so broken text
// falls through to the same error as any other wrong type.
Json RequestFields(const Json& payload) {
    if (payload.is_object()) return payload;
    if (payload.is_string()) {
        auto parsed = Json::parse(payload.get<std::string>(), nullptr, false);
        if (parsed.is_object()) return parsed;
    }
    Fail(FunctionsErrorCode::InvalidArgument, "The request must be an object.");
}

// A missing key and a value of another type both read as empty text, so callers have one case to
// check.
std::string TextOf(const Json& request, const char* key) {
    auto it = request.find(key);
    return it != request.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A plain document id: no path separators, not empty, not too long.
std::string IdOf(const Json& request, const char* key) {
    // The id is joined into document paths, where a slash would add a segment and point at another
    // document. "a/b" is refused, as are "." and "..", and the longest accepted id has 128 bytes.
    std::string id = TextOf(request, key);
    if (id.empty() || id.size() > 128 || id.find('/') != std::string::npos || id == "." || id == "..")
        Fail(FunctionsErrorCode::InvalidArgument, std::string("The request names no valid ") + key + ".");
    return id;
}

// Raises InvalidArgument when the text does not parse, so callers can pass the result straight to
// the store.
DocumentPath Path(const std::string& text) {
    auto path = DocumentPath::Parse(text);
    if (!path) Fail(FunctionsErrorCode::InvalidArgument, "Not a document path: '" + text + "'");
    return *std::move(path);
}

std::string UserPath(const std::string& uid) { return std::string(DocumentRules::UsersCollection) + "/" + uid; }
// Names the collection under the user document; append "/" and an entry id to reach one entry.
std::string FeedPath(const std::string& uid) { return UserPath(uid) + "/" + DocumentRules::FeedCollection; }

std::int64_t Millis(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// What a player typed, as codes are stored: no spaces or dashes, upper case.
std::string Normalised(std::string code) {
    // "abcd-2345" and " ABCD 2345 " both become "ABCD2345". The lambdas take unsigned char because
    // isspace and toupper are undefined for negative char values.
    std::erase_if(code, [](unsigned char c) { return std::isspace(c) || c == '-'; });
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    return code;
}

// Returns a copy, empty when the key is missing or holds no map. A change to it has to be put back
// into the record with insert_or_assign and saved, or it is lost.
Fields MapOf(const Fields& fields, const char* name) {
    auto it = fields.find(name);
    const Fields* map = it == fields.end() ? nullptr : it->second.AsMap();
    return map ? *map : Fields{};
}

// Keeps the fallback for a missing key, a text or a fraction such as 12.5. Whole numbers are
// clamped as 64-bit values before the cast, so they cannot wrap: -5 becomes 0 and 5000000000
// becomes 1073741824.
std::int32_t WholeNumber(const Json& request, const char* key, std::int32_t fallback) {
    auto it = request.find(key);
    if (it == request.end() || !it->is_number_integer()) return fallback;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(it->get<std::int64_t>(), 0, 1 << 30));
}

}  // namespace

// Registers each handler through one helper that binds a member function pointer to this object.
// The registered lambda copies this and the pointer, so it does not depend on the local helper,
// but the object must stay at its address while the handlers are registered.
SocialProfiles::SocialProfiles(ICallableRegistry& callables, SocialDirectory& directory) : directory_(directory) {
    const auto add = [&](const char* name, Json (SocialProfiles::*handler)(const std::string&, const Json&)) {
        registrations_.push_back(callables.Register(
            name, [this, handler](const std::string& uid, const Json& p) -> Json { return (this->*handler)(uid, p); }));
    };
    add("updateSocialProfile", &SocialProfiles::UpdateSocialProfile);
    add("getSocialProfile", &SocialProfiles::GetSocialProfile);
    add("requestFriendWithCode", &SocialProfiles::RequestFriendWithCode);
    add("addFriend", &SocialProfiles::AddFriend);
    add("removeFriend", &SocialProfiles::RemoveFriend);
    add("likeSocialProfile", &SocialProfiles::LikeSocialProfile);
}

// The card is kept as JSON text in the single field Profile. No record, no text in that field and
// text that is not an object all give null, which callers treat as having no profile;
// UpdateSocialProfile then starts a new one.
Json SocialProfiles::StoredProfile(const std::string& uid) {
    const auto record = directory_.Documents().Store().Get(Path(std::string(ProfilesCollection) + "/" + uid));
    if (!record) return nullptr;
    auto it = record->fields.find("Profile");
    const std::string* text = it == record->fields.end() ? nullptr : it->second.AsString();
    if (!text) return nullptr;
    auto parsed = Json::parse(*text, nullptr, false);
    return parsed.is_object() ? parsed : Json(nullptr);
}

// Replaces the whole text, so pass a complete card, normally one from StoredProfile with the
// changes made in it.
void SocialProfiles::StoreProfile(const std::string& uid, const Json& profile) {
    directory_.Documents().Store().Write(Path(std::string(ProfilesCollection) + "/" + uid),
                                         DocumentStore::WriteKind::Set, Fields{{"Profile", profile.dump()}},
                                         directory_.Clock().UtcNow());
}

// Returns the id of the relation record that holds the code, or empty text when there is none or
// nothing is left after normalising. Letters and digits are not checked against the issued
// alphabet, so seed codes such as MARI00001 are found too.
std::string SocialProfiles::OwnerOfCode(const std::string& code) {
    const std::string wanted = Normalised(code);
    if (wanted.empty()) return {};
    // Codes issued before the plain form were stored as "ABCD-2345".
    std::vector<std::string> forms{wanted};
    // "ABCD2345" is looked up as it stands and then as "ABCD-2345". Since typed dashes are already
    // gone, without the second form an old code could not be found. Codes of other lengths have
    // only the plain form.
    if (wanted.size() == 8) forms.push_back(wanted.substr(0, 4) + "-" + wanted.substr(4));
    for (const auto& form : forms)
        for (const auto& record : directory_.Documents().Store().Query(Path(DocumentServer::RelationsCollection),
                                                                       DocumentFilter{"FriendCode", form}, 1))
            return record.id;
    return {};
}

// Draws a random id and turns its hex pairs into characters: four letters first, digits after. The
// pair "1b" is 27, which gives 27 % 24 = 3 and so D as a letter, or 27 % 8 = 3 and so 5 as a
// digit. A code already in use is dropped and drawn again, and after 64 tries the call fails with
// Internal.
std::string SocialProfiles::IssueFriendCode() {
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string hex = Engine::NewRandomHexId();
        std::string code;
        for (std::size_t i = 0; code.size() < FriendCodeLength && i + 1 < hex.size(); i += 2) {
            const int byte = std::stoi(hex.substr(i, 2), nullptr, 16);
            code += code.size() < 4 ? CodeLetters[byte % 24] : CodeDigits[byte % 8];
        }
        // An id too short to fill the code ends the inner loop early; the length test keeps such a
        // stump from being issued. OwnerOfCode also looks for the dashed form, so a new code
        // cannot equal an old one written differently.
        if (code.size() == FriendCodeLength && OwnerOfCode(code).empty()) return code;
    }
    Fail(FunctionsErrorCode::Internal, "No free friend code.");
}

// Lays the request over the stored card and returns the result. What the request leaves out keeps
// its stored value. The name and avatar checks come before the first write, so a refused request
// changes neither the card nor the relation record.
Json SocialProfiles::UpdateSocialProfile(const std::string& uid, const Json& payload) {
    RequireCaller(uid);
    const Json request = RequestFields(payload);
    Json stored = StoredProfile(uid);
    const bool first = stored.is_null();
    if (first) stored = Json::object();
    const auto now = directory_.Clock().UtcNow();

    // A name that is missing or not a text is ignored, while one that fails moderation ends the
    // whole request. It changes the card only; the user document's name is written by
    // SocialDirectory::UpdateProfile.
    if (auto name = request.find("Username"); name != request.end() && name->is_string()) {
        if (!directory_.AllowsName(name->get<std::string>()))
            Fail(FunctionsErrorCode::InvalidArgument, "The user name did not pass moderation.");
        stored["Username"] = *name;
    }
    stored["AvatarId"] = WholeNumber(request, "AvatarId", stored.value("AvatarId", 0));
    stored["AvatarBackgroundId"] = WholeNumber(request, "AvatarBackgroundId", stored.value("AvatarBackgroundId", 0));
    stored["XpLevel"] = WholeNumber(request, "XpLevel", stored.value("XpLevel", 0));
    // A sent Stats object replaces the stored one completely, so a statistic the client leaves out
    // disappears. Values that are not numbers, overlong keys and entries beyond MaxStats are
    // dropped without an error.
    if (auto stats = request.find("Stats"); stats != request.end() && stats->is_object()) {
        Json kept = Json::object();
        for (const auto& [key, value] : stats->items())
            if (value.is_number() && key.size() <= MaxKeyLength && kept.size() < MaxStats) kept[key] = value;
        stored["Stats"] = std::move(kept);
    } else if (!stored.contains("Stats")) {
        stored["Stats"] = Json::object();
    }
    if (auto avatar = request.find("Avatar"); avatar != request.end() && avatar->is_object()) {
        // Measured as serialised text, since that is how the avatar is stored within the card.
        if (avatar->dump().size() > MaxAvatarBytes)
            Fail(FunctionsErrorCode::InvalidArgument, "The avatar is too large.");
        stored["Avatar"] = *avatar;
    }
    // Badges: the ids come from the client, their times and values only from here.
    Json badges = stored.contains("Badges") && stored["Badges"].is_object() ? stored["Badges"] : Json::object();
    // Badges are only ever added. A badge the player already has keeps its first Created time, one
    // missing from the request stays, and whatever value the client sent is ignored in favour of
    // 1.
    if (auto asked = request.find("Badges"); asked != request.end() && asked->is_object())
        for (const auto& [id, badge] : asked->items())
            if (!badges.contains(id) && !id.empty() && id.size() <= MaxKeyLength && badges.size() < MaxBadges)
                badges[id] = {{"Value", 1}, {"Created", Millis(now)}};
    stored["Badges"] = std::move(badges);

    // The relation record holds the code that counts, as OwnerOfCode searches there; the card gets
    // a copy on each update. The code is issued once, on the first update of a player without one,
    // and saved before it is shown.
    auto relations = directory_.Relations(uid);
    auto code = relations.find("FriendCode");
    const std::string* issued = code == relations.end() ? nullptr : code->second.AsString();
    if (!issued) {
        relations.insert_or_assign("FriendCode", IssueFriendCode());
        directory_.SaveRelations(uid, relations);
        // Looked up again because the pointer was null and the text now lives in the map. It
        // points into relations, so the map must not change before the code is copied.
        issued = relations.find("FriendCode")->second.AsString();
    }
    stored["FriendCode"] = *issued;
    // Likes sent by the client are not read; the count starts at 0 here and grows in
    // LikeSocialProfile.
    if (!stored.contains("Likes")) stored["Likes"] = 0;
    if (first) stored["Created"] = Millis(now);
    stored["Updated"] = Millis(now);
    stored.erase("PseudoId");
    stored.erase("InstallId");
    StoreProfile(uid, stored);
    return stored;
}

// Reads any player's card by the lower-case key "userid". A player who never stored one gives
// NotFound, even if they have a user document.
Json SocialProfiles::GetSocialProfile(const std::string& uid, const Json& payload) {
    RequireCaller(uid);
    const std::string target = IdOf(RequestFields(payload), "userid");
    Json stored = StoredProfile(target);
    if (stored.is_null()) Fail(FunctionsErrorCode::NotFound, "No profile for that player.");
    // Only the public card leaves the server.
    Json out = Json::object();
    // A list of what may go out, so a key newly added to the stored card stays on the server until
    // it is named here too. Keys the card lacks are left out rather than sent as null.
    for (const char* key : {"Username", "AvatarId", "AvatarBackgroundId", "Created", "Updated", "XpLevel", "Badges",
                            "Stats", "Likes", "FriendCode", "Avatar"})
        if (stored.contains(key)) out[key] = stored[key];
    return out;
}

// The author comes first and the feed's owner second; swapping them puts the entry in the wrong
// feed. It writes through the store directly, not through WriteAsPlayer, so callers must have
// checked that the entry is allowed. Each call makes a new entry under a random id, with a copy of
// the author's user fields as they are now.
void SocialProfiles::WriteFeedEntry(const std::string& author, const std::string& owner, std::int64_t type) {
    auto& store = directory_.Documents().Store();
    const auto record = store.Get(Path(UserPath(author)));
    Fields copy = record ? record->fields : Fields{};
    copy.insert_or_assign("PseudoId", "");
    copy.insert_or_assign("InstallId", "");
    const auto now = directory_.Clock().UtcNow();
    store.Write(
        Path(FeedPath(owner) + "/" + Engine::NewRandomHexId()), DocumentStore::WriteKind::Create,
        Fields{{"AuthorId", author},
               {"Author", DocumentValue(std::move(copy))},
               {"Timestamp", DocumentValue::ServerTimestamp()},
               {"Type", type},
               {"Expiry", DocumentValue::Time(now + std::chrono::hours(24 * directory_.Players().FeedExpiryDays))}},
        now);
}

// Needs a user document for the caller, since the feed entry shows its fields. It only leaves a
// request; no friend list changes until the other player accepts through AddFriend. The upper-case
// messages tell the refusals apart.
Json SocialProfiles::RequestFriendWithCode(const std::string& uid, const Json& payload) {
    RequireCaller(uid);
    const Json request = RequestFields(payload);
    const auto own = directory_.Documents().Store().Get(Path(UserPath(uid)));
    if (!own) Fail(FunctionsErrorCode::FailedPrecondition, "FRIEND_REQUEST_NO_USER");
    // The author is the caller as stored: a payload naming anyone else is refused.
    if (auto author = request.find("Author"); author != request.end() && author->is_object()) {
        // Only the name is compared, and only when the payload gives one as text; a request
        // without Author goes on as the caller. The entry itself is built from the uid and the
        // stored record, never from this payload.
        auto name = own->fields.find("Username");
        const std::string* stored = name == own->fields.end() ? nullptr : name->second.AsString();
        const auto asked = author->find("Username");
        if (asked != author->end() && asked->is_string() && (!stored || *stored != asked->get<std::string>()))
            Fail(FunctionsErrorCode::PermissionDenied, "FRIEND_REQUEST_NOT_AUTHOR");
    }
    // A missing code reads as empty text, for which OwnerOfCode finds nobody, so it ends as
    // FRIEND_CODE_NOT_FOUND like an unknown one.
    const std::string target = OwnerOfCode(TextOf(request, "FriendCode"));
    if (target.empty()) Fail(FunctionsErrorCode::NotFound, "FRIEND_CODE_NOT_FOUND");
    if (target == uid) Fail(FunctionsErrorCode::InvalidArgument, "FRIEND_CODE_OWN");
    if (MapOf(directory_.Relations(uid), "Friends").count(target))
        Fail(FunctionsErrorCode::AlreadyExists, "FRIEND_ALREADY_ADDED");
    // A relation record can hold a code while its player has no user document. That case gets the
    // same answer as an unknown code.
    if (!directory_.Documents().Store().Get(Path(UserPath(target))))
        Fail(FunctionsErrorCode::NotFound, "FRIEND_CODE_NOT_FOUND");
    WriteFeedEntry(uid, target, DocumentRules::FriendRequest);
    Engine::Log::Info(std::string(Tag) + "A friend request by code went to " + target);
    return 1;
}

// Accepts a friend request that lies in the caller's own feed. The stored entry is the proof: it
// must be of type FriendRequest and written by friendId, so naming a player who never asked gives
// NotFound.
Json SocialProfiles::AddFriend(const std::string& uid, const Json& payload) {
    RequireCaller(uid);
    const Json request = RequestFields(payload);
    const std::string friendId = IdOf(request, "friendId");
    const std::string itemId = IdOf(request, "feedItemId");
    auto& store = directory_.Documents().Store();
    const auto entryPath = Path(FeedPath(uid) + "/" + itemId);
    const auto entry = store.Get(entryPath);
    // Without an entry these are empty iterators that may not be compared or read. The test below
    // checks entry first and stops there, so its order matters.
    const auto type = entry ? entry->fields.find("Type") : Fields::const_iterator{};
    const auto author = entry ? entry->fields.find("AuthorId") : Fields::const_iterator{};
    const bool isRequest = entry && type != entry->fields.end() &&
                           type->second.AsInteger() == std::int64_t{DocumentRules::FriendRequest} &&
                           author != entry->fields.end() && author->second.AsString() &&
                           *author->second.AsString() == friendId;
    // Accepting oneself is refused as well. Below, mine and theirs would be two copies of one
    // record, and the second save would overwrite the first.
    if (!isRequest || friendId == uid) Fail(FunctionsErrorCode::NotFound, "No friend request from that player.");
    auto mine = directory_.Relations(uid);
    auto theirs = directory_.Relations(friendId);
    Fields myFriends = MapOf(mine, "Friends");
    Fields theirFriends = MapOf(theirs, "Friends");
    const int max = directory_.Players().MaxFriends;
    // Both lists need room: with a limit of 50, a player with 49 friends can take one more and one
    // with 50 cannot. A pair already in the caller's list skips the limit, since accepting again
    // adds no entry there.
    if (!myFriends.count(friendId) &&
        (static_cast<int>(myFriends.size()) >= max || static_cast<int>(theirFriends.size()) >= max))
        Fail(FunctionsErrorCode::FailedPrecondition, "Maximum friends reached");
    // One time value for both sides, so the two records agree on when the friendship began.
    const auto now = DocumentValue::Time(directory_.Clock().UtcNow());
    myFriends.insert_or_assign(friendId, now);
    theirFriends.insert_or_assign(uid, now);
    mine.insert_or_assign("Friends", DocumentValue(std::move(myFriends)));
    theirs.insert_or_assign("Friends", DocumentValue(std::move(theirFriends)));
    directory_.SaveRelations(uid, mine);
    directory_.SaveRelations(friendId, theirs);
    // Removing the request makes it usable once: the same call again finds no entry and ends in
    // NotFound.
    store.Write(entryPath, DocumentStore::WriteKind::Delete, {}, directory_.Clock().UtcNow());
    // Here the caller is the author and the new friend owns the feed, the reverse of the request
    // that was just removed.
    WriteFeedEntry(uid, friendId, DocumentRules::FriendAccept);
    Json user = directory_.UserJson(friendId);
    if (user.is_null()) Fail(FunctionsErrorCode::NotFound, "That player is gone.");
    return user;
}

// Takes each player out of the other's list. The sides are handled separately, so a friendship
// recorded on one side only is cleared too.
Json SocialProfiles::RemoveFriend(const std::string& uid, const Json& payload) {
    RequireCaller(uid);
    const std::string friendId = IdOf(RequestFields(payload), "friendId");
    for (const auto& [side, other] : {std::pair{uid, friendId}, std::pair{friendId, uid}}) {
        auto relations = directory_.Relations(side);
        Fields friends = MapOf(relations, "Friends");
        // erase returns how many entries went. With 0 there is nothing to save, so removing
        // someone who is not a friend writes nothing and still replies with an empty object.
        if (!friends.erase(other)) continue;
        relations.insert_or_assign("Friends", DocumentValue(std::move(friends)));
        directory_.SaveRelations(side, relations);
    }
    return Json::object();
}

// Liking oneself, a missing profile and the waiting time are reported in the reply with success
// false and a text in error. Only a missing caller or an invalid id is thrown by the checks here.
Json SocialProfiles::LikeSocialProfile(const std::string& uid, const Json& payload) {
    RequireCaller(uid);
    const std::string target = IdOf(RequestFields(payload), "userid");
    Json reply = {{"success", false}, {"newLikeCount", 0}, {"userid", target}, {"error", ""}};
    if (target == uid) {
        reply["error"] = "A player cannot like their own profile.";
        return reply;
    }
    Json profile = StoredProfile(target);
    if (profile.is_null()) {
        reply["error"] = "No profile for that player.";
        return reply;
    }
    // Set before the waiting time is checked, so a refused like still tells the client the current
    // count.
    reply["newLikeCount"] = profile.value("Likes", 0);
    auto relations = directory_.Relations(uid);
    Fields likes = MapOf(relations, "Likes");
    const auto now = directory_.Clock().UtcNow();
    // The time of the last like sits in the liker's record, one per target. With 24 hours, a like
    // at 10:00 blocks the next until 10:00 the following day, when it is allowed again because the
    // comparison is strict. An entry without a valid time does not block.
    if (auto last = likes.find(target); last != likes.end()) {
        const auto when = last->second.AsTimestamp();
        if (when && *when + std::chrono::hours(directory_.Players().LikeCooldownHours) > now) {
            reply["error"] = "Liked recently; try again later.";
            return reply;
        }
    }
    // Two records change: the liker's relations get the new time, which replaces the old one, and
    // the target's card gets the count, for example from 4 to 5.
    likes.insert_or_assign(target, DocumentValue::Time(now));
    relations.insert_or_assign("Likes", DocumentValue(std::move(likes)));
    directory_.SaveRelations(uid, relations);
    profile["Likes"] = profile.value("Likes", 0) + 1;
    StoreProfile(target, profile);
    reply["success"] = true;
    reply["newLikeCount"] = profile["Likes"];
    return reply;
}

}  // namespace Backend
