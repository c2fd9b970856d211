/*
 * Turns a document's fields into a CommunityEventRecord and builds the path such records are read
 * from. FromSnapshot hands its data to FromDocument, which looks up each field by its exact name
 * through small helpers that check the kind before reading. A bad field therefore costs only its
 * own value, not the whole row.
 */
#include "community/CommunityEventRecord.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/backend/IDocumentDatabase.h"

namespace Pebblefen::Community {

namespace {

// The pointer leads into the caller's map, so it holds only while those fields live unchanged;
// null means the name is absent.
const Backend::DocumentValue* Find(const Backend::Fields& fields, std::string_view name) {
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : &it->second;
}

std::optional<std::string> Text(const Backend::Fields& fields, std::string_view name) {
    const auto* value = Find(fields, name);
    if (!value || !value->AsString()) return std::nullopt;
    return *value->AsString();
}

// The clamp comes before the narrowing cast, so 3000000000 reads as 2147483647 instead of wrapping
// to a negative score.
int Whole(const Backend::Fields& fields, std::string_view name) {
    const auto* value = Find(fields, name);
    if (!value) return 0;
    auto number = value->AsInteger();
    if (!number) return 0;
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(*number, lo, hi));
}

}  // namespace

CommunityEventRecord CommunityEventRecord::FromDocument(const Backend::Fields& fields) {
    CommunityEventRecord r;
    r.Username = Text(fields, "Username");
    r.AvatarId = Whole(fields, "AvatarId");
    if (const auto* avatar = Find(fields, "Avatar"); avatar && avatar->AsMap()) r.Avatar = *avatar->AsMap();
    r.AvatarBackgroundId = Whole(fields, "AvatarBackgroundId");
    r.UserId = Text(fields, "UserId");
    r.Group = Text(fields, "Group");
    r.Score = Whole(fields, "Score");
    // A server-timestamp placeholder carries no real time yet, so it is passed over and Updated
    // stays empty.
    if (const auto* updated = Find(fields, "Updated");
        updated && updated->AsTimestamp() && !updated->IsServerTimestamp())
        r.Updated = *updated->AsTimestamp();
    if (const auto* simulated = Find(fields, "Simulated"); simulated && simulated->AsBool())
        r.Simulated = *simulated->AsBool();
    return r;
}

CommunityEventRecord CommunityEventRecord::FromSnapshot(const Backend::DocumentSnapshot& snapshot) {
    return FromDocument(snapshot.Data);
}

// Instance "a" and group "7" give "event_instances/a/groups/7/users". The ids are joined as given:
// a "/" inside one would add segments and name another place, which IsSinglePathSegment can rule
// out beforehand.
std::string GroupUsersPath(const std::string& instanceId, const std::string& groupId) {
    return std::string(kEventInstancesCollection) + "/" + instanceId + "/groups/" + groupId + "/users";
}

bool IsSinglePathSegment(const std::string& text) {
    return !text.empty() && text != "." && text != ".." && text.find('/') == std::string::npos;
}

}  // namespace Pebblefen::Community
