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
#include <string>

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

class DocumentRules {
public:
    // The collection under a player's document that support fills with commands.
    static constexpr const char* CommandsCollection = "commands";
    // The top-level collection of purchase ledger rows, one document per row.
    static constexpr const char* PurchaseLedgerCollection = "purchase_ledger";

    // `path` is a document or a collection. Throw DocumentException PermissionDenied with the
    // reason when the rules refuse the caller.
    static void CheckRead(const DocumentCaller& caller, const DocumentPath& path);
    // `before` and `after`: the document as it is and as the write leaves it (null: none).
    static void CheckWrite(const DocumentCaller& caller, const DocumentPath& document, const StoredDocument* before,
                           const Fields* after);

private:
    static bool IsOwn(const DocumentCaller& caller, const DocumentPath& path);
    static bool IsMark(const Fields& before, const Fields& after);
    static bool IsLedgerRow(const DocumentPath& path);
    static void CheckLedgerWrite(const DocumentCaller& caller, const StoredDocument* before, const Fields* after);
};

}  // namespace Backend
