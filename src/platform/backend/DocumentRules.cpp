/*
 * Decides whether a caller may read or write a path, throwing PermissionDenied on refusal and
 * returning silently otherwise. CheckRead and CheckWrite let support through first, then recognise
 * the kind of path by its segment count and fixed names and apply the rules for that kind; a path
 * that fits no rule is refused. Nothing here reads the database: the stored document, the fields a
 * write would leave and the facts about other players are all passed in.
 */
#include "platform/backend/DocumentRules.h"

#include <array>

#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentStore.h"

namespace Backend {

namespace {

// Marked noreturn because the checks go on to dereference pointers that a Deny above has ruled out
// as null.
[[noreturn]] void Deny(const std::string& reason) {
    throw DocumentException(DocumentErrorCode::PermissionDenied, "Missing or insufficient permissions: " + reason);
}

struct CommandField {
    const char* name;
    DocumentValue absent;  // what the game writes back for a field the command did not have
};

// IsMark takes both the expected field count and the field-by-field comparison from this list, so
// a new entry changes both.
const std::array<CommandField, 5>& KeptCommandFields() {
    static const std::array<CommandField, 5> fields = {CommandField{"CommandType", 0}, CommandField{"CommandAction", 0},
                                                       CommandField{"Id", nullptr}, CommandField{"Level", 0},
                                                       CommandField{"Quantity", 1}};
    return fields;
}

constexpr const char* ProcessedField = "IsProcessed";
constexpr const char* UpdatedField = "Updated";

}  // namespace

// True for users/{uid} itself and whatever lies below it; the bare collection "users" has one
// segment and fails. The uid test keeps a caller without an account from owning anything.
bool DocumentRules::IsOwn(const DocumentCaller& caller, const DocumentPath& path) {
    return !caller.uid.empty() && path.segments.size() >= 2 && path.segments[0] == "users" &&
           path.segments[1] == caller.uid;
}

// Exactly two segments, so neither the collection nor anything below a row counts. In CheckRead
// both fall through to IsOwn, which refuses them, and so a player can't list the rows.
bool DocumentRules::IsLedgerRow(const DocumentPath& path) {
    return path.segments.size() == 2 && path.segments[0] == PurchaseLedgerCollection && !path.segments[1].empty();
}

namespace {
const std::string* TextField(const Fields& fields, const char* name) {
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : it->second.AsString();
}
// Two missing fields count as the same, but a missing one and one stored as null do not.
bool SameField(const Fields& a, const Fields& b, const char* name) {
    auto x = a.find(name);
    auto y = b.find(name);
    if (x == a.end() || y == b.end()) return x == a.end() && y == b.end();
    return x->second == y->second;
}
}  // namespace

// A null `after` is a delete and a null `before` a create. They are settled in that order, so the
// change rules further down can use both pointers.
void DocumentRules::CheckLedgerWrite(const DocumentCaller& caller, const StoredDocument* before, const Fields* after) {
    if (caller.uid.empty()) Deny("only a signed-in player writes purchase ledger rows");
    if (!after) Deny("a player does not delete purchase ledger rows");
    if (!before) {
        const auto* owner = TextField(*after, "userId");
        if (!owner || *owner != caller.uid) Deny("a new purchase ledger row carries its writer as userId");
        return;
    }
    // Compared before ownership is worked out, so the owner read from the old row also holds for
    // the new one.
    if (!SameField(before->fields, *after, "userId")) Deny("nothing changes a purchase ledger row's userId");
    const auto* owner = TextField(before->fields, "userId");
    const bool own = owner && *owner == caller.uid;
    // A row whose stored userId is missing or not a text belongs to nobody, so it is treated like
    // another account's row.
    if (!own) {
        const auto* recovered = TextField(*after, "recoveredBy");
        if (!recovered || *recovered != caller.uid)
            Deny("another account's purchase ledger row is changed only with recoveredBy set to the writer");
    } else if (!SameField(before->fields, *after, "recoveredBy")) {
        // The owner may leave recoveredBy as it is, whatever it holds. Once it differs it must be
        // the owner's uid: u1 can replace a stored "u2" with "u1" but can't remove it.
        const auto* recovered = TextField(*after, "recoveredBy");
        if (!recovered || *recovered != caller.uid) Deny("recoveredBy names only the account writing");
    }
}

// Five segments are the collection, six one of its documents; both give the path five deep. For
// event_instances/e1/groups/g1/users/u2 that is event_instances/e1/groups/g1/users.
std::optional<std::string> DocumentRules::GroupUsers(const DocumentPath& path) {
    const auto& s = path.segments;
    if ((s.size() != 5 && s.size() != 6) || s[0] != EventInstancesCollection || s[2] != "groups" || s[4] != "users")
        return std::nullopt;
    return path.Prefix(5);
}

std::optional<std::string> DocumentRules::DuelScoreOwner(const DocumentPath& path) {
    const auto& s = path.segments;
    if (s.size() != 6 || s[0] != EventInstancesCollection || s[2] != "duelists" || s[4] != "duels") return std::nullopt;
    return s[3];
}

// One segment shorter than the path DuelScoreOwner accepts, so no path matches both.
std::optional<std::string> DocumentRules::DuelScoresOwner(const DocumentPath& path) {
    const auto& s = path.segments;
    if (s.size() != 5 || s[0] != EventInstancesCollection || s[2] != "duelists" || s[4] != "duels") return std::nullopt;
    return s[3];
}

void DocumentRules::CheckRead(const DocumentCaller& caller, const DocumentPath& path, const ReadContext& context) {
    if (caller.support) return;
    // Tested before the general event branch, which would refuse a duel's score document even to
    // its owner.
    if (const auto owner = DuelScoreOwner(path)) {
        if (caller.uid.empty() || (*owner != caller.uid && !context.duelReader))
            Deny("a duel's score document is read only by its duelist and the paired opponent");
        return;
    }
    // A player's listing of a "duels" collection would be refused here, which is why
    // DocumentServer::QueryAs deals with it before calling CheckRead.
    if (!path.segments.empty() && path.segments[0] == EventInstancesCollection) {
        if (caller.uid.empty() || !GroupUsers(path) || !context.groupMember)
            Deny("a player reads only the leaderboard of a group it is a member of");
        return;
    }
    if (IsLedgerRow(path)) {
        if (caller.uid.empty()) Deny("only a signed-in player reads a purchase ledger row");
        return;
    }
    if (!IsOwn(caller, path)) Deny("a player reads only its own user document and what is below it");
}

// Five kept fields plus IsProcessed and Updated make seven. Since each of the seven must then be
// found by name, the size test leaves no room for an extra field.
bool DocumentRules::IsMark(const Fields& before, const Fields& after) {
    if (after.size() != KeptCommandFields().size() + 2) return false;
    const auto processed = after.find(ProcessedField);
    if (processed == after.end() || processed->second.AsBool() != true) return false;
    const auto updated = after.find(UpdatedField);
    if (updated == after.end() || !updated->second.AsTimestamp()) return false;
    for (const auto& field : KeptCommandFields()) {
        const auto now = after.find(field.name);
        if (now == after.end()) return false;
        const auto was = before.find(field.name);
        // For a command stored without Quantity the mark must carry 1; for one stored with 5 it
        // must carry 5.
        if (!(now->second == (was == before.end() ? field.absent : was->second))) return false;
    }
    return true;
}

// The owner comes from the path, not from the entry. CheckWrite compares it with the caller to
// choose between the two feed checks.
std::optional<std::string> DocumentRules::FeedOwner(const DocumentPath& document) {
    if (document.segments.size() != 4 || document.segments[0] != UsersCollection ||
        document.segments[2] != FeedCollection)
        return std::nullopt;
    return document.segments[1];
}

namespace {

constexpr std::array<const char*, 5> FeedFields = {"AuthorId", "Author", "Timestamp", "Type", "Expiry"};
// The user record's fields an entry's Author copies as they are stored.
constexpr std::array<const char*, 4> AuthorKeptFields = {"Username", "AvatarId", "AvatarBackgroundId", "Avatar"};

bool IsTime(const Fields& fields, const char* name) {
    auto it = fields.find(name);
    return it != fields.end() && it->second.AsTimestamp().has_value();
}

std::optional<std::int64_t> TypeOf(const Fields& fields) {
    auto it = fields.find("Type");
    return it == fields.end() ? std::nullopt : it->second.AsInteger();
}

// Null and the empty text both count as blank; a value of another type does not, so a number
// stored as a device id is refused.
bool BlankOrAbsent(const Fields& fields, const char* name) {
    auto it = fields.find(name);
    if (it == fields.end() || it->second.IsNull()) return true;
    const auto* text = it->second.AsString();
    return text && text->empty();
}

}  // namespace

// Works from the resulting document alone, so a name is moderated again even when the write
// changes some other field.
void DocumentRules::CheckUserWrite(const DocumentCaller& caller, const DocumentPath& document, const Fields* after,
                                   const SocialContext& social) {
    if (!IsOwn(caller, document)) Deny("a player writes only its own user document");
    if (!after) Deny("a player does not delete its user document");
    auto name = after->find("Username");
    // A record without a name, or with a null one, is allowed and skips moderation.
    if (name == after->end() || name->second.IsNull()) return;
    const auto* text = name->second.AsString();
    if (!text) Deny("a user name is a text");
    if (social.allowsName && !social.allowsName(*text)) Deny("the user name did not pass moderation");
}

void DocumentRules::CheckOwnFeedWrite(const StoredDocument* before, const Fields* after) {
    if (!after) return;  // the owner deletes its own entries
    if (!before) Deny("a player does not write entries into its own feed");
    // Two passes are needed: walking the old fields finds changed and removed ones, walking the
    // new fields finds added ones.
    for (const auto& [name, value] : before->fields)
        if (std::string_view(name) != "Type" && std::string_view(name) != "Expiry" &&
            !SameField(before->fields, *after, name.c_str()))
            Deny("an update of a feed entry changes only its Type and Expiry");
    for (const auto& [name, value] : *after)
        if (!before->fields.count(name) && std::string_view(name) != "Type" && std::string_view(name) != "Expiry")
            Deny("an update of a feed entry changes only its Type and Expiry");
    // Required after every update, even one that touches only Type.
    if (!IsTime(*after, "Expiry")) Deny("a feed entry's Expiry is a time");
    const auto was = TypeOf(before->fields);
    const auto now = TypeOf(*after);
    if (!now) Deny("a feed entry's Type is a number");
    // An unchanged Type needs no transition, which lets an update move Expiry alone.
    if (was == now) return;
    // Both steps go one way: 0 to 2 and 4 to 5 pass, 2 back to 0 does not.
    if (!(was == Reward && now == History) && !(was == FriendAccept && now == FriendAcceptDisplay))
        Deny("a feed entry turns only from Reward to History or from FriendAccept to FriendAcceptDisplay");
}

// Checks the shape first, then the author, the times and the type, and last the facts the server
// gathered, so the later steps can use fields known to exist.
void DocumentRules::CheckFeedCreate(const DocumentCaller& caller, const StoredDocument* before, const Fields* after,
                                    const SocialContext& social) {
    if (!after) Deny("a player deletes only entries of its own feed");
    if (before) Deny("a player changes only entries of its own feed");
    // A count of five together with all five names present means exactly these fields and no
    // others.
    if (after->size() != FeedFields.size()) Deny("a feed entry holds AuthorId, Author, Timestamp, Type and Expiry");
    for (const char* name : FeedFields)
        if (!after->count(name)) Deny("a feed entry holds AuthorId, Author, Timestamp, Type and Expiry");
    const auto* author = TextField(*after, "AuthorId");
    if (caller.uid.empty() || !author || *author != caller.uid) Deny("a feed entry's AuthorId is its writer");
    if (!IsTime(*after, "Timestamp") || !IsTime(*after, "Expiry"))
        Deny("a feed entry's Timestamp and Expiry are times");
    const auto type = TypeOf(*after);
    if (!type || (*type != Reward && *type != FriendRequest && *type != ProfileLike)) {
        // FriendAccept would be refused by the next Deny as well; it is singled out only for a
        // clearer message.
        if (type == FriendAccept) Deny("only the backend writes FriendAccept entries");
        Deny("a player writes only Reward, FriendRequest and ProfileLike entries");
    }
    const FeedWriteFacts* facts = social.feed;
    const auto* record = after->find("Author")->second.AsMap();
    // Without gathered facts, or when the writer has no stored record, no entry can be created.
    if (!record || !facts || !facts->authorRecord) Deny("a feed entry's Author is its writer's stored user record");
    // SameField accepts absence only on both sides, so a field the stored record lacks must be
    // missing from the copy too.
    for (const char* name : AuthorKeptFields)
        if (!SameField(*record, *facts->authorRecord, name))
            Deny("a feed entry's Author is its writer's stored user record");
    if (!BlankOrAbsent(*record, "PseudoId") || !BlankOrAbsent(*record, "InstallId"))
        Deny("a feed entry's Author carries no device ids");
    // A like needs no relation between the players; Reward and FriendRequest need one, but no
    // like.
    if (*type == ProfileLike) {
        if (!facts->liked) Deny("a ProfileLike follows a counted like");
    } else if (!facts->related) {
        Deny("gifts and friend requests go only between related players");
    }
}

// Event paths, ledger rows, user records and feed entries are each settled in a branch of their
// own and never reach the end. What remains must be a command being marked, or it is refused.
void DocumentRules::CheckWrite(const DocumentCaller& caller, const DocumentPath& document, const StoredDocument* before,
                               const Fields* after, const SocialContext& social) {
    if (caller.support) return;
    if (document.segments[0] == EventInstancesCollection) Deny("the event leaderboards are written by the server only");
    if (IsLedgerRow(document)) {
        CheckLedgerWrite(caller, before, after);
        return;
    }
    if (document.segments.size() == 2 && document.segments[0] == UsersCollection) {
        CheckUserWrite(caller, document, after, social);
        return;
    }
    if (const auto owner = FeedOwner(document)) {
        if (!caller.uid.empty() && *owner == caller.uid)
            CheckOwnFeedWrite(before, after);
        else
            CheckFeedCreate(caller, before, after, social);
        return;
    }
    // Only the command document itself, four segments deep; users/u1/commands/c1/x/y has six and
    // is refused.
    const bool command =
        IsOwn(caller, document) && document.segments.size() == 4 && document.segments[2] == CommandsCollection;
    if (!command) Deny("a player writes nothing but the mark of its own commands");
    if (!before) Deny("only support creates commands");
    if (!after) Deny("a player does not delete commands");
    // A command that lacks IsProcessed can't be marked, and one already marked can't be marked
    // again.
    const auto processed = before->fields.find(ProcessedField);
    if (processed == before->fields.end() || processed->second.AsBool() != false)
        Deny("only a command that is not processed yet is marked");
    if (!IsMark(before->fields, *after)) Deny("a mark sets IsProcessed and Updated and changes nothing else");
}

}  // namespace Backend
