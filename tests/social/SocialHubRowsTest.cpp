/*
 * Checks how the social hub turns stored records into rows and which tab it opens on. The row
 * builders take the current time, and the suggestions also take the random source, so a fixed noon
 * and a scripted list of draws make each result exact. Tables cover the age texts, the tab choice
 * and the preview lists, while plain tests cover sorting, filtering and picking. The preview data
 * goes through the same tab choice as real data, so its selected tab and its feed rows have to fit
 * together.
 */
#include "social/SocialHubRows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <set>
#include <string>

#include "platform/base/RandomSource.h"
#include "social/SocialFeedView.h"

namespace {

using Pebblefen::Social::SocialFeedEntry;
using Pebblefen::Social::SocialFeedEntryType;
using Pebblefen::Social::SocialFeedView;
using Pebblefen::Social::SocialHubRows;
using SaveTime = SocialHubRows::SaveTime;
using namespace std::chrono_literals;

// 2027-03-04 12:00:00 UTC.
const SaveTime kNow = std::chrono::sys_days{std::chrono::year{2027} / 3 / 4} + 12h;

// Draws the given indexes in turn.
class ScriptedRandom final : public Engine::IRandomSource {
public:
    explicit ScriptedRandom(std::deque<int> draws) : draws_(std::move(draws)) {}
    float RangeInclusive(float min, float) override { return min; }
    // The bounds are ignored, so a script must hold indexes that fit the candidates. It must also
    // hold at least as many draws as the code makes, since front() on an empty deque is undefined.
    int Range(int, int) override {
        const int next = draws_.front();
        draws_.pop_front();
        return next;
    }

private:
    std::deque<int> draws_;
};

// The update time matters only to rows that show an age, so it defaults to now.
Pebblefen::Data::SocialUser User(const std::string& name, SaveTime updated = kNow) {
    Pebblefen::Data::SocialUser user;
    user.Username = name;
    user.Updated = updated;
    return user;
}

// Legend: how long ago; the feed row's age (shorthand keys shown as they are, no texts); the friend
// row's age.
struct AgeCase {
    std::chrono::milliseconds ago;
    std::string feed;
    std::string friendRow;
};

class RelativeDates : public testing::TestWithParam<AgeCase> {};

TEST_P(RelativeDates, FeedAndFriendRowsNameTheAge) {
    const auto& c = GetParam();
    // The age is subtracted from the fixed noon, so a negative one gives a time in the future.
    EXPECT_EQ(SocialHubRows::FeedRelativeDate(kNow, kNow - c.ago, nullptr), c.feed);
    EXPECT_EQ(SocialHubRows::FriendRelativeDate(kNow, kNow - c.ago), c.friendRow);
}

// The feed row changes to a date at 24h, the friend row only at seven days. Friend rows count
// whole periods of 24 hours and not calendar days: 47h before noon on Mar 04 is Mar 02 at 13:00,
// but 47 / 24 gives 1, so it still reads "yesterday". A time 90 seconds ahead, as from a clock
// that runs fast, is shown by its size as one minute.
INSTANTIATE_TEST_SUITE_P(Ages, RelativeDates,
                         testing::Values(AgeCase{0s, "0SECOND_SHORTHAND_LOWER", "0s ago"},
                                         AgeCase{59s, "59SECOND_SHORTHAND_LOWER", "59s ago"},
                                         AgeCase{60s, "1MINUTE_SHORTHAND_LOWER", "1m ago"},
                                         AgeCase{3599s, "59MINUTE_SHORTHAND_LOWER", "59m ago"},
                                         AgeCase{1h, "1HOUR_SHORTHAND_LOWER", "1h ago"},
                                         AgeCase{23h, "23HOUR_SHORTHAND_LOWER", "23h ago"},
                                         AgeCase{24h, "Mar 03", "yesterday"}, AgeCase{47h, "Mar 02", "yesterday"},
                                         AgeCase{48h, "Mar 02", "2 days ago"}, AgeCase{6 * 24h, "Feb 26", "6 days ago"},
                                         AgeCase{7 * 24h, "Feb 25", "Feb 25"},
                                         AgeCase{-90s, "1MINUTE_SHORTHAND_LOWER", "1m ago"}));

TEST(SocialHubRowsTest, FeedRowsPutUnclaimedGiftsFirstThenTheNewestAndSkipEntriesWithoutAnAuthor) {
    std::map<std::string, SocialFeedEntry> feed;
    // Entries get an author id even when the author is left out, so what gets a row skipped is the
    // missing author record and not a missing id.
    auto entry = [](SocialFeedEntryType type, SaveTime at, bool author = true) {
        SocialFeedEntry e;
        e.AuthorId = "u-" + std::to_string(static_cast<int>(type));
        if (author) e.Author = User("Ann");
        e.Type = type;
        e.Timestamp = at;
        return e;
    };
    feed["like"] = entry(SocialFeedEntryType::ProfileLike, kNow - 1min);
    feed["old-gift"] = entry(SocialFeedEntryType::Reward, kNow - 2h);
    feed["accept"] = entry(SocialFeedEntryType::FriendAcceptDisplay, kNow - 10s);
    feed["claimed"] = entry(SocialFeedEntryType::History, kNow - 5min);
    feed["new-gift"] = entry(SocialFeedEntryType::Reward, kNow - 1h);
    // The newest gift of all: it would come first if entries without an author were kept.
    feed["broken"] = entry(SocialFeedEntryType::Reward, kNow, false);
    const auto rows = SocialHubRows::FeedRows(feed, kNow, nullptr);
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.FeedItemId);
    // The gifts come first, 1h before 2h, then the rest at 10s, 1min and 5min. The map itself runs
    // in key order, starting with "accept", so this order can only come from the sort.
    EXPECT_EQ(ids, (std::vector<std::string>{"new-gift", "old-gift", "accept", "like", "claimed"}));
    EXPECT_TRUE(rows[0].IsReward);
    EXPECT_FALSE(rows[4].IsReward) << "a claimed gift shows no claim button";
    EXPECT_TRUE(rows[3].IsProfileLike);
    EXPECT_EQ(rows[2].FeedText, "FRIENDS_ACCEPTED");
    EXPECT_EQ(rows[3].FeedText, "PROFILE_LIKED");
    EXPECT_EQ(rows[4].FeedText, "FRIENDS_SERVED");
}

TEST(SocialHubRowsTest, SuggestionsSkipAskedSavedAndBlockedPlayersAndNeverRepeatOne) {
    // One player for each reason to be left out, and one with none: only "free" remains.
    const std::map<std::string, Pebblefen::Data::SocialUser> pool = {
        {"asked", User("A")}, {"blocked", User("B")}, {"friend", User("C")}, {"free", User("D")}};
    const std::map<std::string, Pebblefen::Data::SocialUser> saved = {{"friend", User("C")}};
    // One candidate, two picks: the second draw finds it taken and adds nothing.
    ScriptedRandom random({0, 0});
    const auto rows = SocialHubRows::Suggestions(pool, {"asked"}, saved, {"blocked"}, 2, random, kNow);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].AuthorId, "free");
    EXPECT_EQ(rows[0].FromName, "D");

    // Two candidates: a draw of the one already picked is drawn again.
    const std::map<std::string, Pebblefen::Data::SocialUser> two = {{"p", User("P")}, {"q", User("Q")}};
    // The candidates stand in key order, p at 0 and q at 1. The first draw picks q, the next two
    // give q again and are drawn anew, and the 0 picks p. With a single candidate, as above, a
    // repeated draw is not tried again, or that script of two would run out.
    ScriptedRandom redraw({1, 1, 1, 0});
    const auto both = SocialHubRows::Suggestions(two, {}, {}, {}, 2, redraw, kNow);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].AuthorId, "q");
    EXPECT_EQ(both[1].AuthorId, "p");

    // The empty script shows that nothing is drawn when there are no candidates.
    ScriptedRandom none({});
    EXPECT_TRUE(SocialHubRows::Suggestions({}, {}, {}, {}, 2, none, kNow).empty());
}

TEST(SocialHubRowsTest, SavedFriendsLeaveOutBlockedOnesAndSortByTheirAgeText) {
    const std::map<std::string, Pebblefen::Data::SocialUser> saved = {
        {"a", User("Ann", kNow - 3h)}, {"b", User("Bo", kNow - 5min)}, {"c", User("Cy", kNow - 50h)}};
    // Cy is dropped as blocked. Bo was updated later than Ann but comes second, because the texts
    // are compared and "3h ago" sorts before "5m ago".
    const auto rows = SocialHubRows::SavedFriendRows(saved, {"c"}, kNow);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].PostDate, "3h ago");
    EXPECT_EQ(rows[1].PostDate, "5m ago");
}

// Legend: the tab asked for; whether the feed has rows; the tab opened.
struct TabCase {
    int asked;
    bool feedRows;
    int opened;
};

class HubTabs : public testing::TestWithParam<TabCase> {};

TEST_P(HubTabs, AnEmptyActivityTabOpensTheFriendList) {
    const auto& c = GetParam();
    EXPECT_EQ(SocialFeedView::TabToOpen(c.asked, c.feedRows), c.opened);
}

// Only tab 0 depends on the feed having rows; tab 2 stays open either way. Indexes outside the
// tabs, 7 and -1, fall back to the friend list at 1.
INSTANTIATE_TEST_SUITE_P(Tabs, HubTabs,
                         testing::Values(TabCase{0, true, 0}, TabCase{0, false, 1}, TabCase{1, false, 1},
                                         TabCase{2, false, 2}, TabCase{2, true, 2}, TabCase{7, true, 1},
                                         TabCase{-1, true, 1}));

// The table tests run under the name Tabs/HubTabs, so this plain test can use the same suite name.
// An unknown tab id gets an empty title but still a usable reason, "SocialHub".
TEST(HubTabs, TitlesAndProfileReasonsFollowTheTabId) {
    EXPECT_STREQ(SocialFeedView::TitleKeyOf("TabActivity"), "SOCIAL_TITLE_ACTIVITY");
    EXPECT_STREQ(SocialFeedView::TitleKeyOf("TabFriendList"), "SOCIAL_TITLE_FRIENDS");
    EXPECT_STREQ(SocialFeedView::TitleKeyOf("TabAddFriends"), "SOCIAL_TITLE_ADD_FRIENDS");
    EXPECT_STREQ(SocialFeedView::TitleKeyOf("Other"), "");
    EXPECT_STREQ(SocialFeedView::ProfileReasonOf("TabActivity"), "Activity");
    EXPECT_STREQ(SocialFeedView::ProfileReasonOf("TabFriendList"), "FriendList");
    EXPECT_STREQ(SocialFeedView::ProfileReasonOf("TabAddFriends"), "AddFriends");
    EXPECT_STREQ(SocialFeedView::ProfileReasonOf("Other"), "SocialHub");
}

// Legend: which list of the preview; its row count; how many rows are gifts; how many ask to be
// removed; the first row's date text.
struct PreviewCase {
    const char* list;
    std::size_t rows;
    int gifts;
    int removing;
    std::string firstDate;
};

class PreviewRows : public testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewRows, FillEveryListForTheLayout) {
    const auto& c = GetParam();
    const auto data = SocialFeedView::PreviewData(kNow);
    const std::string list = c.list;
    // A name that matches none of the three, here "friends", selects the saved friends. The
    // reference points into data, which has to live as long as the rows are read.
    const auto& rows = list == "feed"        ? data.FeedItems
                       : list == "requests"  ? data.FriendRequests
                       : list == "suggested" ? data.SuggestedFriends
                                             : data.SavedFriends;
    // Stops the test on a wrong count, so that rows[0] below is not read from an empty list.
    ASSERT_EQ(rows.size(), c.rows);
    int gifts = 0, removing = 0;
    std::set<std::string> ids;
    for (const auto& row : rows) {
        gifts += row.IsReward;
        removing += row.IsRemoving;
        EXPECT_FALSE(row.FromName.empty()) << "a row without a name loads no portrait";
        ids.insert(row.FeedItemId);
    }
    EXPECT_EQ(gifts, c.gifts);
    EXPECT_EQ(removing, c.removing);
    // The set drops repeated ids, so the sizes match only if each row has its own.
    EXPECT_EQ(ids.size(), rows.size()) << "the hub finds its rows by id";
    EXPECT_EQ(rows[0].PostDate, c.firstDate);
}

INSTANTIATE_TEST_SUITE_P(Lists, PreviewRows,
                         testing::Values(PreviewCase{"feed", 15, 8, 0, "32m"}, PreviewCase{"requests", 12, 0, 0, ""},
                                         PreviewCase{"suggested", 4, 0, 0, ""},
                                         PreviewCase{"friends", 10, 0, 2, "1m ago"}));

TEST(SocialHubPreview, OpensOnTheActivityTabWithTheSampleCodeAndFriendsUpToTwoWeeksOld) {
    const auto data = SocialFeedView::PreviewData(kNow);
    // Tab 0 comes out only if the preview selects it and also has feed rows; with an empty feed
    // the result would be 1.
    EXPECT_EQ(SocialFeedView::TabToOpen(data.SelectedTabIndex, !data.FeedItems.empty()), 0);
    EXPECT_EQ(data.FriendCode, "123456789");
    std::vector<std::string> dates;
    for (std::size_t i = 0; i < 5; ++i) dates.push_back(data.SavedFriends[i].PostDate);
    // Each kind of age text appears once: minutes, hours, yesterday, days and a date. Feb 18 is 14
    // days before Mar 04, past the seven days after which friend rows show a date.
    EXPECT_EQ(dates, (std::vector<std::string>{"1m ago", "1h ago", "yesterday", "2 days ago", "Feb 18"}));
    EXPECT_TRUE(data.FeedItems[0].IsReward);
    EXPECT_FALSE(data.FeedItems[1].IsReward);
}

}  // namespace
