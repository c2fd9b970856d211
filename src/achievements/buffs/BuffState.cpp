/*
 * Converts the list of running buffs to JSON and back, and registers the record's saved type name
 * while the program loads. WriteFields and ReadFields mirror each other key by key, so a key
 * changed in one must change in the other or old values are lost. Reading works on a separate list
 * that replaces the member only at the very end.
 */
#include "achievements/buffs/BuffState.h"

#include <string>

#include "framework/data/RecordType.h"
#include "framework/data/SaveJson.h"

namespace Pebblefen::Achievements {
namespace {

using Framework::Data::ReadField;
using Framework::Data::ToJsonValue;

// The lambda runs once during static initialisation; the constant only gives that call a place to
// run.
const bool kRegistered = [] {
    Framework::Data::RegisterSaveTypeName(typeid(BuffState), BuffState::SavedName);
    return true;
}();

}  // namespace

void BuffState::WriteFields(nlohmann::json& out) const {
    nlohmann::json entries = nlohmann::json::array();
    // Enums are written as plain integers, so renumbering their values would change the meaning of
    // buffs already saved.
    for (const auto& buff : ActiveBuffs)
        entries.push_back({{"$type", FloatKind},
                           {"Type", static_cast<int>(buff.Type)},
                           {"Attribute", static_cast<int>(buff.Attribute)},
                           {"Name", buff.Name},
                           {"ExpiryTime", ToJsonValue(buff.ExpiryTime)},
                           {"Id", buff.Id},
                           {"Value", buff.Value}});
    out["ActiveBuffs"] = std::move(entries);
}

void BuffState::ReadFields(const nlohmann::json& in) {
    std::vector<Data::ActiveBuffFloat> buffs;
    // A missing or null list is accepted and leaves no buffs; any other value that is not an array
    // is an error.
    if (auto it = in.find("ActiveBuffs"); it != in.end() && !it->is_null()) {
        if (!it->is_array()) throw Framework::Data::SaveFormatError("Field 'ActiveBuffs': expected a list");
        for (const auto& entry : *it) {
            if (!entry.is_object())
                throw Framework::Data::SaveFormatError("Field 'ActiveBuffs': expected a buff entry");
            std::string kind = FloatKind;
            ReadField(entry, "$type", kind);
            if (kind != FloatKind)
                throw Framework::Data::SaveFormatError("Field 'ActiveBuffs': unknown buff kind '" + kind + "'");
            Data::ActiveBuffFloat buff;
            ReadField(entry, "Type", buff.Type);
            ReadField(entry, "Attribute", buff.Attribute);
            ReadField(entry, "Name", buff.Name);
            ReadField(entry, "ExpiryTime", buff.ExpiryTime);
            ReadField(entry, "Id", buff.Id);
            ReadField(entry, "Value", buff.Value);
            buffs.push_back(std::move(buff));
        }
    }
    // Reached only when every entry was read, so an exception above leaves the previous buffs
    // untouched.
    ActiveBuffs = std::move(buffs);
}

}  // namespace Pebblefen::Achievements
