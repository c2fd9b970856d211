/*
 * Converts social records to and from the backend's document values, and JSON to and from the same
 * values. FromEntry and ToEntry handle a feed entry and use FromUser and ToUser for the author
 * nested in it. The avatar takes a detour through JSON, since its record is read and written by
 * RecordJson. All functions are static and keep no state. SaveTime::min() stands for "never"
 * throughout and gets special treatment on the way out and back.
 */
#include "social/SocialDocuments.h"

#include <nlohmann/json.hpp>

#include "data/records/RecordJson.h"

namespace Pebblefen::Social {

using Backend::DocumentValue;
using Backend::Fields;
using Framework::Data::SaveTime;

DocumentValue SocialDocuments::Time(SaveTime time) {
    return DocumentValue::Time(std::chrono::system_clock::time_point(time.time_since_epoch()));
}

SaveTime SocialDocuments::ToSaveTime(const DocumentValue* value) {
    const auto time = value ? value->AsTimestamp() : std::nullopt;
    // A missing field, a value of another kind and a server-time marker all read as never. The
    // test of time comes first, because it also rules out a null value before the dereference.
    if (!time || value->IsServerTimestamp()) return SaveTime::min();
    // The cast drops what is finer than a millisecond: 1.0009 s after the epoch becomes 1000 ms.
    return std::chrono::time_point_cast<std::chrono::milliseconds>(*time);
}

DocumentValue SocialDocuments::FromJson(const nlohmann::json& value) {
    if (value.is_null()) return nullptr;
    if (value.is_boolean()) return value.get<bool>();
    // Integers must be tested before is_number, which is true for them as well. So 7 becomes an
    // Integer and 7.0 a Double.
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    if (value.is_array()) {
        DocumentValue::Array out;
        for (const auto& item : value) out.push_back(FromJson(item));
        return out;
    }
    // What is left is taken as an object and converted member by member, to any depth.
    Fields out;
    for (const auto& [key, item] : value.items()) out.emplace(key, FromJson(item));
    return out;
}

nlohmann::json SocialDocuments::ToJson(const DocumentValue& value) {
    using Kind = DocumentValue::Kind;
    switch (value.GetKind()) {
        case Kind::Null: return nullptr;
        case Kind::Boolean: return *value.AsBool();
        case Kind::Integer: return *value.AsInteger();
        case Kind::Double: return *value.AsDouble();
        case Kind::String: return *value.AsString();
        case Kind::Timestamp:
            // Times become a plain count of milliseconds, so 1.5 s after the epoch gives 1500.
            // FromJson would turn that back into an Integer, not a Timestamp.
            return std::chrono::duration_cast<std::chrono::milliseconds>(value.AsTimestamp()->time_since_epoch())
                .count();
        case Kind::Map: {
            nlohmann::json out = nlohmann::json::object();
            for (const auto& [key, item] : *value.AsMap()) out[key] = ToJson(item);
            return out;
        }
        case Kind::Array: {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& item : *value.AsArray()) out.push_back(ToJson(item));
            return out;
        }
    }
    return nullptr;
}

Fields SocialDocuments::FromUser(const Data::SocialUser& user, bool serverTimeForNever) {
    // Never is no real point in time, so it is caught before Time converts it.
    auto time = [&](SaveTime t) -> DocumentValue {
        if (t == SaveTime::min()) return serverTimeForNever ? DocumentValue::ServerTimestamp() : DocumentValue();
        return Time(t);
    };
    auto text = [](const std::optional<std::string>& t) -> DocumentValue {
        return t ? DocumentValue(*t) : DocumentValue();
    };
    Fields out{{"Username", text(user.Username)},
               {"AvatarId", static_cast<std::int64_t>(user.AvatarId)},
               {"AvatarBackgroundId", static_cast<std::int64_t>(user.AvatarBackgroundId)},
               {"Created", time(user.Created)},
               {"Updated", time(user.Updated)},
               {"PseudoId", text(user.PseudoId)},
               {"InstallId", text(user.InstallId)}};
    // Without an avatar the key is left out, unlike the optional texts, which are written as null.
    if (user.Avatar) out.emplace("Avatar", FromJson(Data::RecordJson::ToRecordJson(*user.Avatar)));
    return out;
}

Data::SocialUser SocialDocuments::ToUser(const Fields& fields) {
    Data::SocialUser user;
    auto find = [&](const char* name) -> const DocumentValue* {
        auto it = fields.find(name);
        return it == fields.end() ? nullptr : &it->second;
    };
    // A text that is absent, null or of another kind reads as no value, so the three cannot be
    // told apart afterwards.
    auto text = [&](const char* name) -> std::optional<std::string> {
        const auto* v = find(name);
        const std::string* t = v ? v->AsString() : nullptr;
        return t ? std::optional<std::string>(*t) : std::nullopt;
    };
    auto number = [&](const char* name) {
        const auto* v = find(name);
        // Absent and non-integer numbers both read as 0.
        return static_cast<std::int32_t>(v ? v->AsInteger().value_or(0) : 0);
    };
    user.Username = text("Username");
    user.AvatarId = number("AvatarId");
    user.AvatarBackgroundId = number("AvatarBackgroundId");
    user.Created = ToSaveTime(find("Created"));
    user.Updated = ToSaveTime(find("Updated"));
    user.PseudoId = text("PseudoId");
    user.InstallId = text("InstallId");
    if (const auto* avatar = find("Avatar"); avatar && avatar->AsMap()) {
        try {
            // Read into a separate state and moved over only on success, so a throw halfway leaves
            // no partial avatar in the user.
            Data::AvatarState state;
            Data::RecordJson::FromRecordJson(ToJson(*avatar), state);
            user.Avatar = std::move(state);
        } catch (const std::exception&) {
            // An avatar that does not read is shown as none.
        }
    }
    return user;
}

// The author goes through FromUser with its default flag, so its unset times are stored as null,
// while an unset Timestamp of the entry itself asks for the server's time.
Fields SocialDocuments::FromEntry(const SocialFeedEntry& entry) {
    Fields out{
        {"AuthorId", entry.AuthorId},
        {"Author", entry.Author ? DocumentValue(FromUser(*entry.Author)) : DocumentValue()},
        {"Timestamp", entry.Timestamp == SaveTime::min() ? DocumentValue::ServerTimestamp() : Time(entry.Timestamp)},
        {"Type", static_cast<std::int64_t>(entry.Type)},
        {"Expiry", Time(entry.Expiry)}};
    return out;
}

// Fields that are missing keep the defaults of SocialFeedEntry. The result can therefore lack an
// author or its id, and callers have to check it, as SocialFeed does with IsValidFeedItem.
SocialFeedEntry SocialDocuments::ToEntry(const Fields& fields) {
    SocialFeedEntry entry;
    if (auto it = fields.find("AuthorId"); it != fields.end() && it->second.AsString())
        entry.AuthorId = *it->second.AsString();
    if (auto it = fields.find("Author"); it != fields.end() && it->second.AsMap())
        entry.Author = ToUser(*it->second.AsMap());
    if (auto it = fields.find("Timestamp"); it != fields.end()) entry.Timestamp = ToSaveTime(&it->second);
    if (auto it = fields.find("Expiry"); it != fields.end()) entry.Expiry = ToSaveTime(&it->second);
    if (auto it = fields.find("Type"); it != fields.end())
        entry.Type = static_cast<SocialFeedEntryType>(it->second.AsInteger().value_or(0));
    return entry;
}

}  // namespace Pebblefen::Social
