/*
 * Converts a support command between its backend document and the struct, and gives the
 * enumeration values their text. Reading is lenient about absence and strict about kind: a missing
 * or null field takes its default, while one of another kind throws. The type and action numbers
 * are cast without a check against the members, so an unknown number survives reading, is printed
 * as a number and is written back unchanged.
 */
#include "data/command/RemoteCommandData.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Pebblefen::Data {

namespace {

using Backend::DocumentValue;
using Kind = DocumentValue::Kind;

[[noreturn]] void WrongKind(const char* field, const DocumentValue& value, const char* expected) {
    throw std::invalid_argument(std::string("Command field ") + field + " is " + Backend::ToString(value.GetKind()) +
                                ", expected " + expected);
}

// A field that is there and not null.
const DocumentValue* Present(const Backend::Fields& fields, const char* name) {
    auto it = fields.find(name);
    return it == fields.end() || it->second.IsNull() ? nullptr : &it->second;
}

int Int32(const Backend::Fields& fields, const char* name, int fallback) {
    const DocumentValue* value = Present(fields, name);
    if (!value) return fallback;
    // A whole number written as a double (3.0) counts as that integer.
    const auto number = value->AsDouble();
    // A fraction is refused (2.5 floors to 2), and so is NaN, which differs from itself. An
    // infinity equals its own floor and is stopped by the range check below.
    if (!number || std::floor(*number) != *number) WrongKind(name, *value, "an integer");
    // Tested on the double, because casting one outside int's range is undefined behaviour:
    // 2147483647 passes, 3000000000 throws.
    if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        throw std::invalid_argument(std::string("Command field ") + name + " is out of range: " + value->ToString());
    return value->AsInteger() ? static_cast<int>(*value->AsInteger()) : static_cast<int>(*number);
}

}  // namespace

std::string ToString(RemoteCommandType type) {
    switch (type) {
        case RemoteCommandType::ModifyRewardQueue: return "ModifyRewardQueue";
        case RemoteCommandType::ModifyGrid: return "ModifyGrid";
        case RemoteCommandType::ModifyCurrency: return "ModifyCurrency";
        case RemoteCommandType::GrantOffer: return "GrantOffer";
        case RemoteCommandType::GrantEntitlement: return "GrantEntitlement";
        case RemoteCommandType::GrantMilestoneEventTrack: return "GrantMilestoneEventTrack";
        case RemoteCommandType::ModifyTask: return "ModifyTask";
        case RemoteCommandType::ModifyZone: return "ModifyZone";
        case RemoteCommandType::ResetTimers: return "ResetTimers";
    }
    // Reached by a value without a member, which an enumeration with a fixed underlying type may
    // hold: 12 gives "12".
    return std::to_string(static_cast<int>(type));
}

std::string ToString(RemoteCommandAction action) {
    switch (action) {
        case RemoteCommandAction::Add: return "Add";
        case RemoteCommandAction::Remove: return "Remove";
    }
    return std::to_string(static_cast<int>(action));
}

RemoteCommandData RemoteCommandData::FromDocument(const Backend::Fields& fields) {
    RemoteCommandData data;
    data.CommandType = static_cast<RemoteCommandType>(Int32(fields, "CommandType", 0));
    data.CommandAction = static_cast<RemoteCommandAction>(Int32(fields, "CommandAction", 0));
    if (const DocumentValue* id = Present(fields, "Id")) {
        if (!id->AsString()) WrongKind("Id", *id, "a text");
        // An empty text is kept as an empty text, distinct from the absent Id; handlers that need
        // an Id have to test for both.
        data.Id = *id->AsString();
    }
    data.Level = Int32(fields, "Level", 0);
    data.Quantity = Int32(fields, "Quantity", 1);
    if (const DocumentValue* processed = Present(fields, "IsProcessed")) {
        if (!processed->AsBool()) WrongKind("IsProcessed", *processed, "a boolean");
        data.IsProcessed = *processed->AsBool();
    }
    if (const DocumentValue* updated = Present(fields, "Updated")) {
        if (!updated->AsTimestamp()) WrongKind("Updated", *updated, "a timestamp");
        data.Updated = *updated->AsTimestamp();
    }
    return data;
}

Backend::Fields RemoteCommandData::ToDocument() const {
    // An absent Id or Updated goes out as a null, which Present treats as missing when the
    // document is read again. DocumentId is left out, being no field.
    return {{"CommandType", static_cast<int>(CommandType)},
            {"CommandAction", static_cast<int>(CommandAction)},
            {"Id", Id ? DocumentValue(*Id) : DocumentValue()},
            {"Level", Level},
            {"Quantity", Quantity},
            {"IsProcessed", IsProcessed},
            {"Updated", Updated ? DocumentValue(*Updated) : DocumentValue()}};
}

std::string RemoteCommandData::ToString() const {
    // The qualified name is needed because the member ToString hides the free functions here.
    // Without an Id two spaces stand side by side: "ResetTimers Add  0 1".
    return Data::ToString(CommandType) + " " + Data::ToString(CommandAction) + " " + Id.value_or("") + " " +
           std::to_string(Level) + " " + std::to_string(Quantity);
}

}  // namespace Pebblefen::Data
