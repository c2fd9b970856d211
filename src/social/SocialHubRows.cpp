/*
 * Builds display rows, each with a name, an avatar and an age text, from the feed, the friend pool
 * and the saved friends. Feed rows take their age from FeedRelativeDate; suggestions and saved
 * friends share RowOfUser and FriendRelativeDate. Both age texts fall back to MonthDay for older
 * times. Nothing is kept between calls: the caller supplies the current time, the texts and the
 * random source.
 */
#include "social/SocialHubRows.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/ILocalizedTextProvider.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"

namespace Pebblefen::Social {

namespace {

constexpr long long Minute = 60, Hour = 3600, Day = 86400;

// The distance is absolute, so a time ahead of now still reads as an age: 30 seconds in the future
// gives 30, the same as 30 seconds ago.
long long SecondsBetween(Framework::Data::SaveTime now, Framework::Data::SaveTime time) {
    return std::llabs(std::chrono::duration_cast<std::chrono::seconds>(now - time).count());
}

// Without a text provider the key itself stands in, so rows can still be built.
std::string Text(const Core::ILocalizedTextProvider* texts, const char* key) {
    return texts ? texts->GetLocalString(key) : std::string(key);
}

SocialHubRows::Row RowOfUser(const std::string& id, const Data::SocialUser& user, Framework::Data::SaveTime now) {
    SocialHubRows::Row row;
    row.AuthorId = id;
    row.FromName = user.Username.value_or("");
    row.Avatar = user.Avatar;
    row.Timestamp = user.Updated;
    row.PostDate = SocialHubRows::FriendRelativeDate(now, user.Updated);
    return row;
}

}  // namespace

// Reward has no case of its own and takes its text from the default, as would a type added without
// a case.
const char* SocialHubRows::TextKeyOf(SocialFeedEntryType type) {
    switch (type) {
        case SocialFeedEntryType::FriendAccept:
        case SocialFeedEntryType::FriendAcceptDisplay: return "FRIENDS_ACCEPTED";
        case SocialFeedEntryType::FriendRequest: return "FRIENDS_REQUESTED";
        case SocialFeedEntryType::ProfileLike: return "PROFILE_LIKED";
        default: return "FRIENDS_SERVED";
    }
}

std::string SocialHubRows::MonthDay(SaveTime time) {
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Flooring rounds towards the past even before 1970, where a plain cast would land on the
    // following day. The date is in UTC, not the player's local time.
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
    if (!date.ok()) return "";
    char day[4];
    std::snprintf(day, sizeof day, "%02u", static_cast<unsigned>(date.day()));
    return std::string(months[static_cast<unsigned>(date.month()) - 1]) + " " + day;
}

std::string SocialHubRows::FeedRelativeDate(SaveTime now, SaveTime time, const Core::ILocalizedTextProvider* texts) {
    const long long s = SecondsBetween(now, time);
    // Units are cut, not rounded: 60 seconds give 1 minute, 3599 give 59 minutes and 86399 give 23
    // hours.
    if (s < Minute) return std::to_string(s) + Text(texts, "SECOND_SHORTHAND_LOWER");
    if (s < Hour) return std::to_string(s / Minute) + Text(texts, "MINUTE_SHORTHAND_LOWER");
    if (s < Day) return std::to_string(s / Hour) + Text(texts, "HOUR_SHORTHAND_LOWER");
    return MonthDay(time);
}

std::string SocialHubRows::FriendRelativeDate(SaveTime now, SaveTime time) {
    const long long s = SecondsBetween(now, time);
    if (s < Minute) return std::to_string(s) + "s ago";
    if (s < Hour) return std::to_string(s / Minute) + "m ago";
    if (s < Day) return std::to_string(s / Hour) + "h ago";
    // Covers 86400 to 172799 seconds whatever the calendar day, so the count below starts at 2
    // (172800 / 86400) and ends at 6.
    if (s < 2 * Day) return "yesterday";
    if (s < 7 * Day) return std::to_string(s / Day) + " days ago";
    return MonthDay(time);
}

std::vector<SocialHubRows::Row> SocialHubRows::FeedRows(const std::map<std::string, SocialFeedEntry>& feed,
                                                        SaveTime now, const Core::ILocalizedTextProvider* texts) {
    std::vector<Row> rows;
    for (const auto& [id, entry] : feed) {
        // Author is dereferenced below, so an entry without one is dropped here; the rest of the
        // feed is still listed.
        if (!entry.Author || entry.AuthorId.empty()) {
            Engine::Log::Error("[SocialFeed] Invalid item in Feed dictionary: " + id +
                               ". This should have been filtered during UpdateFeed.");
            continue;
        }
        Row row;
        row.FeedItemId = id;
        row.AuthorId = entry.AuthorId;
        row.FromName = entry.Author->Username.value_or("");
        row.Avatar = entry.Author->Avatar;
        row.IsReward = entry.Type == SocialFeedEntryType::Reward;
        row.IsProfileLike = entry.Type == SocialFeedEntryType::ProfileLike;
        row.Timestamp = entry.ParsedTimeStamp();
        row.PostDate = FeedRelativeDate(now, row.Timestamp, texts);
        row.FeedText = Text(texts, TextKeyOf(entry.Type));
        rows.push_back(std::move(row));
    }
    // Rewards lead, and within each group the later timestamp comes first. Equal timestamps stay
    // in id order, because the map yields them so and the sort is stable.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.IsReward != b.IsReward) return a.IsReward;
        return a.Timestamp > b.Timestamp;
    });
    return rows;
}

std::vector<SocialHubRows::Row> SocialHubRows::Suggestions(const std::map<std::string, Data::SocialUser>& pool,
                                                           const std::set<std::string>& requested,
                                                           const std::map<std::string, Data::SocialUser>& saved,
                                                           const std::set<std::string>& blocked, int count,
                                                           Engine::IRandomSource& random, SaveTime now) {
    std::vector<std::string> candidates;
    for (const auto& [id, user] : pool)
        if (!requested.contains(id) && !saved.contains(id) && !blocked.contains(id)) candidates.push_back(id);
    std::vector<Row> rows;
    if (candidates.empty()) {
        Engine::Log::Info("Can't suggest friends, pool is empty");
        return rows;
    }
    std::set<std::string> added;
    const int size = static_cast<int>(candidates.size());
    for (int i = 0; i < count; ++i) {
        std::string pick;
        // Draws again while the pick is a repeat and some candidate is still unused. Once all are
        // used, the loop ends after one draw and the insert below refuses the repeat: 2 candidates
        // with a count of 5 give 2 rows and three skipped turns.
        do {
            pick = candidates[static_cast<std::size_t>(random.Range(0, size))];
        } while (added.contains(pick) && static_cast<int>(added.size()) < size);
        if (!added.insert(pick).second) continue;
        rows.push_back(RowOfUser(pick, pool.at(pick), now));
    }
    return rows;
}

std::vector<SocialHubRows::Row> SocialHubRows::SavedFriendRows(const std::map<std::string, Data::SocialUser>& saved,
                                                               const std::set<std::string>& blocked, SaveTime now) {
    std::vector<Row> rows;
    for (const auto& [id, user] : saved)
        if (!blocked.contains(id)) rows.push_back(RowOfUser(id, user, now));
    // Compares the age texts as strings, not the times: "10m ago" sorts before "2m ago", and "3
    // days ago" before "Mar 04" before "yesterday". Equal texts keep id order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.PostDate < b.PostDate; });
    return rows;
}

}  // namespace Pebblefen::Social
