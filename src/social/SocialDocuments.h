#pragma once
// The social records as the backend's documents hold them: a user record (users/{uid}, and the
// Author of a feed entry) and a feed entry (users/{uid}/feed/{id}). Field names are the
// records' property names; times are document timestamps; the avatar is a map of its record's
// fields. UpdatedLocal and IsExpired stay on the device and are never written.
#include <nlohmann/json_fwd.hpp>

#include "data/records/SocialUser.h"
#include "platform/backend/DocumentValue.h"
#include "social/SocialFeedEntry.h"

namespace Pebblefen::Social {

struct SocialDocuments {
    // All eight stored fields; `Avatar` only when there is one. Times of never become the
    // server-time marker when `serverTimeForNever` (a first write), null otherwise.
    static Backend::Fields FromUser(const Data::SocialUser& user, bool serverTimeForNever = false);
    static Data::SocialUser ToUser(const Backend::Fields& fields);
    static Backend::Fields FromEntry(const SocialFeedEntry& entry);
    // Throws nothing: a field of the wrong kind reads as absent (validation drops the entry).
    static SocialFeedEntry ToEntry(const Backend::Fields& fields);

    static Backend::DocumentValue FromJson(const nlohmann::json& value);
    static nlohmann::json ToJson(const Backend::DocumentValue& value);
    static Backend::DocumentValue Time(Framework::Data::SaveTime time);
    static Framework::Data::SaveTime ToSaveTime(const Backend::DocumentValue* value);
};

}  // namespace Pebblefen::Social
