#include "platform/backend/DocumentRules.h"

#include <array>

#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentStore.h"

namespace Backend {

namespace {

[[noreturn]] void Deny(const std::string& reason) {
    throw DocumentException(DocumentErrorCode::PermissionDenied, "Missing or insufficient permissions: " + reason);
}

struct CommandField {
    const char* name;
    DocumentValue absent;  // what the game writes back for a field the command did not have
};

const std::array<CommandField, 5>& KeptCommandFields() {
    static const std::array<CommandField, 5> fields = {CommandField{"CommandType", 0}, CommandField{"CommandAction", 0},
                                                       CommandField{"Id", nullptr}, CommandField{"Level", 0},
                                                       CommandField{"Quantity", 1}};
    return fields;
}

constexpr const char* ProcessedField = "IsProcessed";
constexpr const char* UpdatedField = "Updated";

}  // namespace

bool DocumentRules::IsOwn(const DocumentCaller& caller, const DocumentPath& path) {
    return !caller.uid.empty() && path.segments.size() >= 2 && path.segments[0] == "users" &&
           path.segments[1] == caller.uid;
}

bool DocumentRules::IsLedgerRow(const DocumentPath& path) {
    return path.segments.size() == 2 && path.segments[0] == PurchaseLedgerCollection && !path.segments[1].empty();
}

namespace {
const std::string* TextField(const Fields& fields, const char* name) {
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : it->second.AsString();
}
bool SameField(const Fields& a, const Fields& b, const char* name) {
    auto x = a.find(name);
    auto y = b.find(name);
    if (x == a.end() || y == b.end()) return x == a.end() && y == b.end();
    return x->second == y->second;
}
}  // namespace

void DocumentRules::CheckLedgerWrite(const DocumentCaller& caller, const StoredDocument* before, const Fields* after) {
    if (caller.uid.empty()) Deny("only a signed-in player writes purchase ledger rows");
    if (!after) Deny("a player does not delete purchase ledger rows");
    if (!before) {
        const auto* owner = TextField(*after, "userId");
        if (!owner || *owner != caller.uid) Deny("a new purchase ledger row carries its writer as userId");
        return;
    }
    if (!SameField(before->fields, *after, "userId")) Deny("nothing changes a purchase ledger row's userId");
    const auto* owner = TextField(before->fields, "userId");
    const bool own = owner && *owner == caller.uid;
    if (!own) {
        const auto* recovered = TextField(*after, "recoveredBy");
        if (!recovered || *recovered != caller.uid)
            Deny("another account's purchase ledger row is changed only with recoveredBy set to the writer");
    } else if (!SameField(before->fields, *after, "recoveredBy")) {
        const auto* recovered = TextField(*after, "recoveredBy");
        if (!recovered || *recovered != caller.uid) Deny("recoveredBy names only the account writing");
    }
}

void DocumentRules::CheckRead(const DocumentCaller& caller, const DocumentPath& path) {
    if (caller.support) return;
    if (IsLedgerRow(path)) {
        if (caller.uid.empty()) Deny("only a signed-in player reads a purchase ledger row");
        return;
    }
    if (!IsOwn(caller, path)) Deny("a player reads only its own user document and what is below it");
}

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
        if (!(now->second == (was == before.end() ? field.absent : was->second))) return false;
    }
    return true;
}

void DocumentRules::CheckWrite(const DocumentCaller& caller, const DocumentPath& document, const StoredDocument* before,
                               const Fields* after) {
    if (caller.support) return;
    if (IsLedgerRow(document)) {
        CheckLedgerWrite(caller, before, after);
        return;
    }
    const bool command =
        IsOwn(caller, document) && document.segments.size() == 4 && document.segments[2] == CommandsCollection;
    if (!command) Deny("a player writes nothing but the mark of its own commands");
    if (!before) Deny("only support creates commands");
    if (!after) Deny("a player does not delete commands");
    const auto processed = before->fields.find(ProcessedField);
    if (processed == before->fields.end() || processed->second.AsBool() != false)
        Deny("only a command that is not processed yet is marked");
    if (!IsMark(before->fields, *after)) Deny("a mark sets IsProcessed and Updated and changes nothing else");
}

}  // namespace Backend
