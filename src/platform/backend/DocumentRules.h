#pragma once
// The access rules of the document database, which the server checks on every call. The caller
// is the account its ID token proves (never an id the client names), or support (SupportIdentity).
//
//   path                              a player (its own uid only)              support
//   users/{uid} and everything below  read                                     everything
//   users/{uid}/commands/{id}         read; mark processed (below); no create,  everything
//                                     no other change, no delete
//   purchase_ledger/{id}              read by id; create with "userId" = its   everything
//                                     uid; change one without touching
//                                     "userId" (another account's change sets
//                                     "recoveredBy" = its uid); no delete, no
//                                     listing of the collection
//   anything else                     nothing                                  everything
//
// The purchase ledger's rows are found by their id (a random GUID, the secret a store's order
// carries back), so a reinstall under a new account can adopt its row; it may not list the rows.
//
// Marking a command processed is the one write a player makes: the command must exist and not
// be processed yet, and the document written (a whole set, or an update merged into it) must
// hold exactly the command's fields as the game writes them back: IsProcessed true, Updated a
// timestamp, and CommandType, CommandAction, Id, Level and Quantity unchanged (a field the
// command did not have written with its default: 0, 0, null, 0 and 1). Fields support added
// beyond these are dropped by the mark.
//
// The social documents:
//
//   users/{uid}                       read and written (not deleted) by uid only; its Username
//                                     passes the server's name moderation
//   users/{uid}/feed/{id}             the owner reads, deletes, and updates only Type (Reward to
//                                     History, FriendAccept to FriendAcceptDisplay) and Expiry;
//                                     another player only creates one, as its author: AuthorId
//                                     its uid, Author its stored user record (device ids blank),
//                                     Timestamp and Expiry times, Type Reward or FriendRequest to
//                                     a related player, ProfileLike after a counted like.
//                                     FriendAccept entries are the backend's own (support).
//
// The community events' group leaderboards (EventLeaderboards.h) are the server's:
//
//   event_instances/{id}/groups/{group}/users and its documents
//                                     read by a player with a record in that group
//   event_instances/{id}/duelists/{uid}/duels/{attempt}
//                                     a duel's score document (DuelMatches.h): read by uid
//                                     and by a reader the server noted under its "readers"
//   anything else under event_instances   nothing; no player writes there
//
// Related players: one was handed out to the other as a friend, they are saved friends, or one
// has written into the other's feed. The server gathers these facts before the write
// (FeedWriteFacts), from its own documents that no player reads or writes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/DocumentPath.h"
#include "platform/backend/DocumentValue.h"

namespace Backend {

struct StoredDocument;

struct DocumentCaller {
    std::string uid;  // the player's account; empty for support
    bool support = false;

    static DocumentCaller Player(std::string uid) { return {std::move(uid), false}; }
    static DocumentCaller Support() { return {{}, true}; }
};

// What the server knows of the author and the owner of a feed entry written into another
// player's feed.
struct FeedWriteFacts {
    std::optional<Fields> authorRecord;  // users/{author}, when it exists
    bool related = false;
    bool liked = false;  // the author's like of the owner was counted
};

// What the server knows of the reader before a read.
struct ReadContext {
    bool groupMember = false;  // the reader has a record in the group leaderboard read
    bool duelReader = false;   // the reader is the paired opponent of the duel score document read
};

struct SocialContext {
    const FeedWriteFacts* feed = nullptr;
    // The name moderation; without one every name passes.
    std::function<bool(std::string_view name)> allowsName;
};

class DocumentRules {
public:
    static constexpr const char* UsersCollection = "users";
    static constexpr const char* FeedCollection = "feed";
    // The feed entry types as stored in "Type".
    enum FeedType : std::int64_t {
        Reward = 0,
        RewardAcknowledgement = 1,
        History = 2,
        FriendRequest = 3,
        FriendAccept = 4,
        FriendAcceptDisplay = 5,
        ProfileLike = 6
    };

    // The collection under a player's document that support fills with commands.
    static constexpr const char* CommandsCollection = "commands";
    // The top-level collection of purchase ledger rows, one document per row.
    static constexpr const char* PurchaseLedgerCollection = "purchase_ledger";

    // `path` is a document or a collection. Throw DocumentException PermissionDenied with the
    // reason when the rules refuse the caller.
    static void CheckRead(const DocumentCaller& caller, const DocumentPath& path, const ReadContext& context = {});
    // `before` and `after`: the document as it is and as the write leaves it (null: none).
    static void CheckWrite(const DocumentCaller& caller, const DocumentPath& document, const StoredDocument* before,
                           const Fields* after, const SocialContext& social = {});
    // users/{owner}/feed/{id}: the owner's uid; none for another path.
    static std::optional<std::string> FeedOwner(const DocumentPath& document);
    // event_instances/{id}/groups/{group}/users or one of its documents: that collection's
    // path (the reader's record is the collection's document named by its uid); none otherwise.
    static std::optional<std::string> GroupUsers(const DocumentPath& path);
    static constexpr const char* EventInstancesCollection = "event_instances";
    // event_instances/{id}/duelists/{uid}/duels/{attempt}: the owner's uid; none otherwise.
    static std::optional<std::string> DuelScoreOwner(const DocumentPath& path);
    // event_instances/{id}/duelists/{uid}/duels (the collection of a duelist's score documents):
    // the owner's uid; none otherwise.
    static std::optional<std::string> DuelScoresOwner(const DocumentPath& path);
    // Under a duel's score document, the server's note of each reader besides the owner.
    static constexpr const char* DuelReadersCollection = "readers";

private:
    static bool IsOwn(const DocumentCaller& caller, const DocumentPath& path);
    static bool IsMark(const Fields& before, const Fields& after);
    static bool IsLedgerRow(const DocumentPath& path);
    static void CheckLedgerWrite(const DocumentCaller& caller, const StoredDocument* before, const Fields* after);
    static void CheckUserWrite(const DocumentCaller& caller, const DocumentPath& document, const Fields* after,
                               const SocialContext& social);
    static void CheckOwnFeedWrite(const StoredDocument* before, const Fields* after);
    static void CheckFeedCreate(const DocumentCaller& caller, const StoredDocument* before, const Fields* after,
                                const SocialContext& social);
};

}  // namespace Backend
