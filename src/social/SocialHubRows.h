#pragma once
// The rows of the social hub, built from the feed, the friend pool and the saved friends:
//   - feed rows, one per entry with an author, unclaimed gifts first, then newest first, each with
//     its text ("FRIENDS_SERVED", "FRIENDS_REQUESTED", "FRIENDS_ACCEPTED", "PROFILE_LIKED") and
//     its age ("12s", "5m", "3h", then "Mar 04");
//   - suggestions: pool members the player has not asked, befriended or blocked, drawn at random,
//     each member at most once;
//   - saved friends that are not blocked, each aged "5m ago" … "yesterday", "3 days ago",
//     "Mar 04", ordered by that text.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/records/SocialUser.h"
#include "social/SocialFeed.h"
#include "social/SocialFeedEntry.h"

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}

namespace Pebblefen::Social {

class SocialHubRows {
public:
    using Row = SocialFeed::SocialFeedItemView;
    using SaveTime = Framework::Data::SaveTime;

    // The feed text key of an entry type.
    static const char* TextKeyOf(SocialFeedEntryType type);
    // A feed row's age: seconds, minutes or hours with the texts' shorthand, a day or more "MMM dd".
    static std::string FeedRelativeDate(SaveTime now, SaveTime time, const Core::ILocalizedTextProvider* texts);
    // A friend row's age: "s ago", "m ago", "h ago", "yesterday" (under 2 days), "N days ago" (under
    // a week), then "MMM dd".
    static std::string FriendRelativeDate(SaveTime now, SaveTime time);
    // "Mar 04" in English whatever the machine's language.
    static std::string MonthDay(SaveTime time);

    static std::vector<Row> FeedRows(const std::map<std::string, SocialFeedEntry>& feed, SaveTime now,
                                     const Core::ILocalizedTextProvider* texts);
    static std::vector<Row> Suggestions(const std::map<std::string, Data::SocialUser>& pool,
                                        const std::set<std::string>& requested,
                                        const std::map<std::string, Data::SocialUser>& saved,
                                        const std::set<std::string>& blocked, int count, Engine::IRandomSource& random,
                                        SaveTime now);
    static std::vector<Row> SavedFriendRows(const std::map<std::string, Data::SocialUser>& saved,
                                            const std::set<std::string>& blocked, SaveTime now);
};

}  // namespace Pebblefen::Social
