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

void DocumentRules::CheckRead(const DocumentCaller& caller, const DocumentPath& path) {
    if (caller.support) return;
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
