/*
 * Looks up a snapshot's fields by name and reads them as one wanted kind; the typed getters go
 * through Get, so a missing field and one of another kind both come back as an empty optional.
 */
#include "platform/backend/IDocumentDatabase.h"

namespace Backend {

// The pointer leads into Data, so it lasts no longer than the entry there.
const DocumentValue* DocumentSnapshot::Get(std::string_view field) const {
    auto it = Data.find(field);
    return it == Data.end() ? nullptr : &it->second;
}

std::optional<bool> DocumentSnapshot::GetBool(std::string_view field) const {
    const DocumentValue* value = Get(field);
    return value ? value->AsBool() : std::nullopt;
}

std::optional<std::int64_t> DocumentSnapshot::GetInteger(std::string_view field) const {
    const DocumentValue* value = Get(field);
    return value ? value->AsInteger() : std::nullopt;
}

std::optional<double> DocumentSnapshot::GetDouble(std::string_view field) const {
    const DocumentValue* value = Get(field);
    return value ? value->AsDouble() : std::nullopt;
}

std::optional<std::string> DocumentSnapshot::GetString(std::string_view field) const {
    const DocumentValue* value = Get(field);
    const std::string* text = value ? value->AsString() : nullptr;
    // Copied out, so the result does not depend on the snapshot.
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<DocumentValue::Timestamp> DocumentSnapshot::GetTimestamp(std::string_view field) const {
    const DocumentValue* value = Get(field);
    return value ? value->AsTimestamp() : std::nullopt;
}

}  // namespace Backend
