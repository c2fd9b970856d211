#pragma once
// What the tutorial needs of the social feed: a local entry (one the player's own game writes,
// never sent) kept under "local_" and its id, announced as one new notification. The social
// feed serves it; unbound, the feed's action does nothing. Adding an id the feed holds already
// changes nothing (a step run again after a restart adds it again).
#include <string>

#include "platform/base/Clock.h"

namespace Pebblefen::Tutorial {

struct LocalFeedEntry {
    std::string AuthorId;
    std::string Username;
    int AvatarId = 0;
    int AvatarBackgroundId = 0;
    Engine::UtcTime Timestamp{};
};

class ISocialFeedEntries {
public:
    virtual ~ISocialFeedEntries() = default;
    virtual bool HasLocalFeedItem(const std::string& id) const = 0;
    virtual void AddLocalFeedItem(const std::string& id, const LocalFeedEntry& entry) = 0;
};

}  // namespace Pebblefen::Tutorial
