// The group leaderboard's rows as read from the backend's documents, and the group events' fresh
// records.
#include <gtest/gtest.h>

#include "community/CommunityEventRecord.h"
#include "data/records/CommunityEventState.h"
#include "data/records/EndgameEventState.h"
#include "data/records/PvpCommunityEventState.h"

namespace CommunityTest {
namespace {

using Pebblefen::Community::CommunityEventRecord;
using Pebblefen::Community::IsSinglePathSegment;
namespace Data = Pebblefen::Data;

// Each field gets its own value, so a reader that mixed up two keys would fail here.
TEST(CommunityEventRecord, ReadsEveryField) {
    Backend::Fields avatar{{"AvatarPartSelections", Backend::Fields{{"Hat", "hat_2"}}}};
    const auto stamp = Backend::DocumentValue::Timestamp(std::chrono::microseconds(1'800'000'000'000'000));
    const auto r = CommunityEventRecord::FromDocument({{"Username", "Mira"},
                                                       {"AvatarId", 4},
                                                       {"Avatar", avatar},
                                                       {"AvatarBackgroundId", 2},
                                                       {"UserId", "u1"},
                                                       {"Group", "g3"},
                                                       {"Score", 120},
                                                       {"Updated", stamp}});
    EXPECT_EQ(r.Username, "Mira");
    EXPECT_EQ(r.AvatarId, 4);
    ASSERT_TRUE(r.Avatar);
    // The avatar is kept as the nested fields it arrived in, not turned into a type of its own.
    EXPECT_EQ(*r.Avatar, avatar);
    EXPECT_EQ(r.AvatarBackgroundId, 2);
    EXPECT_EQ(r.UserId, "u1");
    EXPECT_EQ(r.Group, "g3");
    EXPECT_EQ(r.Score, 120);
    EXPECT_EQ(r.Updated, stamp);
}

// A field of the wrong type counts as missing: the number 5 doesn't become the name "5", and
// "many" leaves the score at 0. A bad row thus still loads, with defaults in place of its bad
// fields.
TEST(CommunityEventRecord, MissingOrMistypedFieldsKeepTheirDefaults) {
    const auto r = CommunityEventRecord::FromDocument(
        {{"Username", 5}, {"Score", "many"}, {"Updated", Backend::DocumentValue::ServerTimestamp()}});
    EXPECT_FALSE(r.Username);
    EXPECT_FALSE(r.Avatar);
    EXPECT_EQ(r.Score, 0);
    EXPECT_EQ(r.AvatarId, 0);
    EXPECT_FALSE(r.UserId);
    EXPECT_FALSE(r.Updated);  // not yet stamped by the backend
}

// The backend's integers have 64 bits and the score has 32. Keeping only the low 32 bits of 2^40
// would give 0 and drop a huge score to the bottom; clamping keeps it at the top.
TEST(CommunityEventRecord, ScoresOutside32BitsAreClamped) {
    EXPECT_EQ(CommunityEventRecord::FromDocument({{"Score", std::int64_t{1} << 40}}).Score, 2147483647);
    // The lowest int is written as a subtraction because 2147483648 by itself doesn't fit an int.
    EXPECT_EQ(CommunityEventRecord::FromDocument({{"Score", -(std::int64_t{1} << 40)}}).Score, -2147483647 - 1);
}

// A segment is refused when it is empty, is exactly "." or "..", or has a slash anywhere. Dots
// inside a longer name, as in "a..b", don't climb a path and are allowed.
TEST(CommunityEventRecord, PathSegments) {
    struct Case {
        const char* text;
        bool single;
    };
    for (const Case& c : {Case{"g12", true}, Case{"CommunityEvent__3", true}, Case{"", false}, Case{"..", false},
                          Case{".", false}, Case{"a/b", false}, Case{"../users", false}, Case{"a..b", true}})
        EXPECT_EQ(IsSinglePathSegment(c.text), c.single) << c.text;
    // Both ids go into the path as they are, so an id with a slash would change which collection
    // is read. That is why a group id is checked first.
    EXPECT_EQ(Pebblefen::Community::GroupUsersPath("CE__1", "g2"), "event_instances/CE__1/groups/g2/users");
}

TEST(GroupEventRecords, FreshRecordsHaveNoInstance) {
    const Data::CommunityEventState coop;
    const Data::PvpCommunityEventState race;
    const Data::EndgameEventState endgame;
    EXPECT_FALSE(coop.ActiveEventInstance);
    EXPECT_TRUE(coop.ActiveEvents.empty());
    EXPECT_FALSE(race.ActiveEventInstance);
    EXPECT_TRUE(race.ActiveEvents.empty());
    EXPECT_TRUE(endgame.ActiveEvents.empty());
    EXPECT_FALSE(endgame.IsActive());
}

// Having an instance id isn't enough: an empty one still counts as inactive.
TEST(GroupEventRecords, EndgameIsActiveOnlyWithANonEmptyInstance) {
    Data::EndgameEventState s;
    s.ActiveEventInstance = "";
    EXPECT_FALSE(s.IsActive());
    s.ActiveEventInstance = "EndgameEvent__1";
    EXPECT_TRUE(s.IsActive());
}

}  // namespace
}  // namespace CommunityTest
