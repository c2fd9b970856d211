#pragma once
// One player's row of a group leaderboard, as the backend writes it under
// "event_instances/<instance>/groups/<group>/users". The client only reads these.
#include <optional>
#include <string>

#include "platform/backend/DocumentValue.h"

namespace Backend {
class DocumentSnapshot;
}

namespace Pebblefen::Community {

class CommunityEventRecord {
public:
    std::optional<std::string> Username;
    int AvatarId = 0;
    std::optional<Backend::Fields> Avatar;  // the layered avatar's selection maps
    int AvatarBackgroundId = 0;
    std::optional<std::string> UserId;
    std::optional<std::string> Group;
    int Score = 0;
    std::optional<Backend::DocumentValue::Timestamp> Updated;  // absent until the backend stamps it
    // One of the backend's simulated players (it alone writes these records): no profile to open.
    bool Simulated = false;

    // Field by field; a missing field, or one of another kind, keeps its default. Whole numbers
    // outside 32 bits are clamped.
    static CommunityEventRecord FromDocument(const Backend::Fields& fields);
    static CommunityEventRecord FromSnapshot(const Backend::DocumentSnapshot& snapshot);
};

// The leaderboard's place in the document database.
inline constexpr const char* kEventInstancesCollection = "event_instances";
// "event_instances/<instance>/groups/<group>/users".
std::string GroupUsersPath(const std::string& instanceId, const std::string& groupId);
// Whether a text can name one path segment: not empty, no "/", not "." or "..".
bool IsSinglePathSegment(const std::string& text);

}  // namespace Pebblefen::Community
