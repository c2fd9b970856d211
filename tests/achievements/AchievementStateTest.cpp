// The achievement record (its file name, both encodings keeping each snapshot's kind, the roll
// times per context and the status maps) and the achievement set as the content ships it.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "achievements/framework/AchievementState.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "data/DefinitionReader.h"
#include "data/DefinitionReaders.h"
#include "data/LinkedDefinitions.h"
#include "framework/data/RecordType.h"
#include "framework/data/SaveEncoding.h"
#include "framework/data/SaveErrors.h"

namespace {

using namespace Pebblefen;
using Achievements::AchievementState;
using Achievements::AchievementStatSnapshotLong;
using Data::AchievementEventType;
using Data::AchievementRefresh;
using Data::AchievementStatus;
using Time = AchievementState::Time;

// Covers the achievement record from three sides: its saved form, its bookkeeping of rolls,
// statuses and event instances, and the definitions it refers to. Filled builds one record with
// most of its fields in use, and the encoding tests write it out, sometimes alter the JSON, and
// read it back. The bookkeeping tests start from an empty record and hand it a fixed clock,
// because the record stamps its changes with whatever time source it was given. The last group
// parses achievement sets from short YAML texts and from the real content folder. All times here
// are this constant or an offset from it.
const Time kNoon = Time(std::chrono::milliseconds(1'798'545'600'000));  // 2026-12-29 12:00 UTC

// The record keeps a function that points back to this object and reads the time when it stamps,
// so changing now affects later stamps and leaves earlier ones alone. The clock must stay alive
// and in place while the record can still stamp.
struct Clock {
    Time now = kNoon;
    void Attach(AchievementState& s) {
        s.SetNow([this] { return now; });
    }
};

// The saved name differs from the C++ namespace, so moving or renaming the class must leave this
// string as it is.
TEST(AchievementStateFile, KeepsItsFullTypeName) {
    EXPECT_EQ(Framework::Data::RecordTypeOf<AchievementState>().fullName, "TeskCore.SaveData.AchievementState");
}

// The casts pin the numeric values, so inserting or reordering enumerators ahead of these fails
// here.
TEST(AchievementStateFile, EnumerationsKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(AchievementStatus::Blocked), 4);
    EXPECT_EQ(static_cast<int>(AchievementRefresh::Never), 2);
    EXPECT_EQ(static_cast<int>(Data::AchievementCategory::Other), 100);
    EXPECT_EQ(static_cast<int>(Data::AchievementType::StatLong), 3);
    EXPECT_EQ(static_cast<int>(AchievementEventType::DailyChallenge), 4);
}

// Statuses, rolls and checks are set through the methods and not by writing the maps, so their
// time stamps are filled in as well and take part in the round trip.
AchievementState Filled() {
    AchievementState s;
    s.SetNow([] { return kNoon; });  // the record outlives this function: no clock of its frame
    // Larger than 32 bits can hold, so an encoding that narrows the number would be noticed.
    s.AchievementStats["MergeTile"] = 9'000'000'000LL;
    s.SetAchievementStatus("DailyMerges", AchievementStatus::Completed);
    s.SetAchievementStatus("MergeMaster", AchievementStatus::Unlocked);
    s.RefreshSnapshot(AchievementRefresh::Daily, "");
    s.RefreshSnapshot(AchievementRefresh::Weekly, "BatsRewardTrackEvent");
    s.PremiumEventTracks = {"BatsRewardTrackEvent", "BatsRewardTrackEvent_deluxe"};
    s.EventsOpened = {"intro"};
    s.SetLastCheckForExpiredEvent(AchievementEventType::RewardTrack, kNoon);
    s.SetActiveEventInstance(AchievementEventType::ProducerTile, "BlackoutProducerTileEvent__s1");
    // The map holds snapshots through a base pointer, so the saved form has to name the concrete
    // kind for StartValue to survive.
    auto snap = std::make_unique<AchievementStatSnapshotLong>();
    snap->StartValue = 42;
    s.AchievementSnapshots["MergeMaster"] = std::move(snap);
    return s;
}

class BothEncodings : public ::testing::TestWithParam<int> {};

// Runs once per encoding. Decode hands back a general record, and the cast to a reference throws
// if it is of another type. The snapshot and the large statistic are also checked directly, so the
// test does not lean on the equality operator alone.
TEST_P(BothEncodings, EveryFieldAndTheSnapshotKindComeBack) {
    const AchievementState record = Filled();
    const auto& type = Framework::Data::RecordTypeOf<AchievementState>();
    const std::string bytes = Framework::Data::SaveEncoding::Encode(record, GetParam());
    auto loaded = Framework::Data::SaveEncoding::Decode(bytes, GetParam(), type);
    auto& back = dynamic_cast<AchievementState&>(*loaded);
    EXPECT_TRUE(back == record);
    ASSERT_EQ(back.AchievementSnapshots.count("MergeMaster"), 1u);
    const auto* snap = dynamic_cast<const AchievementStatSnapshotLong*>(back.AchievementSnapshots["MergeMaster"].get());
    ASSERT_NE(snap, nullptr) << "the snapshot came back as another kind";
    EXPECT_EQ(snap->StartValue, 42);
    EXPECT_EQ(back.AchievementStats["MergeTile"], 9'000'000'000LL);
}

INSTANTIATE_TEST_SUITE_P(Json, BothEncodings, ::testing::Values(Framework::Data::SaveEncoding::Json));
INSTANTIATE_TEST_SUITE_P(Binary, BothEncodings, ::testing::Values(Framework::Data::SaveEncoding::Binary));

// An entry whose "$type" is not known is left out without an error, and its neighbour MergeMaster
// still loads. One unreadable snapshot therefore does not cost the player the record.
TEST(AchievementStateFile, ASnapshotOfAnUnknownKindIsDroppedAndTheRestLoads) {
    nlohmann::json j = nlohmann::json::object();
    Filled().WriteFields(j);
    j["AchievementSnapshots"]["Other"] = {{"$type", "Some.Future.Snapshot"}, {"StartValue", 1}};
    AchievementState back;
    back.ReadFields(j);
    EXPECT_EQ(back.AchievementSnapshots.count("Other"), 0u);
    EXPECT_EQ(back.AchievementSnapshots.count("MergeMaster"), 1u);
}

// Loading is strict here, unlike for snapshots: 1.5 is neither cut to 1 nor skipped, and the whole
// read throws.
TEST(AchievementStateFile, AStatisticThatIsNotAWholeNumberIsRefused) {
    nlohmann::json j = nlohmann::json::object();
    Filled().WriteFields(j);
    j["AchievementStats"]["MergeTile"] = 1.5;
    AchievementState back;
    EXPECT_THROW(back.ReadFields(j), Framework::Data::SaveFormatError);
}

// Reading has a side effect: asking for a context that never rolled adds an entry for it holding
// the minimum time. The roll must then find and overwrite that entry; appending would leave two
// for "ctx". Daily and weekly rolls are kept apart, so the weekly time is still the minimum after
// the daily roll.
TEST(AchievementStateRolls, AContextThatNeverRolledReadsAsTheMinimumAndLeavesOneEntry) {
    AchievementState s;
    Clock clock;
    clock.Attach(s);
    EXPECT_EQ(s.GetLastRefresh(AchievementRefresh::Daily, "ctx"), Time::min());
    ASSERT_EQ((*s.LastAchievementRefreshWithContext)[AchievementRefresh::Daily].size(), 1u);
    s.RefreshSnapshot(AchievementRefresh::Daily, "ctx");
    const auto& list = (*s.LastAchievementRefreshWithContext)[AchievementRefresh::Daily];
    ASSERT_EQ(list.size(), 1u) << "the roll replaces the entry the lookup left";
    EXPECT_EQ(list[0].LastRefresh, kNoon);
    EXPECT_EQ(s.GetLastRefresh(AchievementRefresh::Daily, "ctx"), kNoon);
    EXPECT_EQ(s.GetLastRefresh(AchievementRefresh::Weekly, "ctx"), Time::min());
}

// The maps are optional, and a record read without them has none at all, which is not the same as
// empty ones. The getters must answer in that state and the setters must create the map before
// they write. The active instance comes back as an optional, so a missing entry can be told from a
// stored one.
TEST(AchievementStateRolls, ARecordLoadedWithoutTheMapsCreatesThemOnUse) {
    AchievementState s;
    s.ReadFields(nlohmann::json::object({{"AchievementStats", nlohmann::json::object()}}));
    // Has to come before the calls below, since using the record may create the maps.
    EXPECT_FALSE(s.LastAchievementRefreshWithContext.has_value());
    EXPECT_EQ(s.GetLastCheckForExpiredEvent(AchievementEventType::Milestone), Time::min());
    EXPECT_FALSE(s.GetActiveEventInstance(AchievementEventType::Milestone));
    s.RefreshSnapshot(AchievementRefresh::Weekly, "");
    s.SetActiveEventInstance(AchievementEventType::Milestone, "");
    EXPECT_EQ(s.GetActiveEventInstance(AchievementEventType::Milestone), std::optional<std::string>(""));
}

// Statuses and their times live in two maps under the same id and must change together. The second
// set replaces the status and moves the time from 12:00 to 12:05; a removal clears both maps, and
// removing an unknown id changes nothing.
TEST(AchievementStateStatuses, SettingTwiceKeepsOneEntryAndMovesItsTime) {
    AchievementState s;
    Clock clock;
    clock.Attach(s);
    s.SetAchievementStatus("a", AchievementStatus::Unlocked);
    clock.now += std::chrono::minutes(5);
    s.SetAchievementStatus("a", AchievementStatus::Completed);
    EXPECT_EQ(s.AchievementStatuses.size(), 1u);
    EXPECT_EQ(s.LastAchievementStatusUpdate["a"], kNoon + std::chrono::minutes(5));
    EXPECT_EQ(s.GetAchievementIdsWithStatus(AchievementStatus::Completed), std::vector<std::string>{"a"});
    s.RemoveAchievementStatus("unknown");
    EXPECT_EQ(s.AchievementStatuses.size(), 1u);
    s.RemoveAchievementStatus("a");
    EXPECT_TRUE(s.AchievementStatuses.empty());
    EXPECT_TRUE(s.LastAchievementStatusUpdate.empty());
}

TEST(AchievementStateStatuses, AFreshRecordIsEmpty) {
    AchievementState s;
    EXPECT_TRUE(s.AchievementStatuses.empty());
    EXPECT_TRUE(s.AchievementSnapshots.empty());
    EXPECT_EQ(s.LastExpiredEventCheck, Time::min());
    EXPECT_EQ(s.GetLastCheckForExpiredEvent(AchievementEventType::RewardTrack), Time::min());
    // No clock handed over: the record stamps never, whatever the machine's clock reads.
    s.SetAchievementStatus("a", AchievementStatus::Unlocked);
    EXPECT_EQ(s.LastAchievementStatusUpdate["a"], Time::min());
}

// --- the set ---------------------------------------------------------------------------------

Data::AchievementSet ReadSet(const std::string& yaml) {
    Engine::Value tree = Engine::ParseYaml(yaml, "AchievementSet.yaml");
    Data::LoadContext context;
    Data::AchievementSet set;
    Data::RecordReader reader(tree, context, "AchievementSet");
    Data::Read(reader, set);
    return set;
}

// Reads the real content, so editing the shipped achievements can fail this test and the numbers
// must then be changed along with them. Four daily achievements compete for 3 places, while the 2
// weekly ones exactly fill their limit.
TEST(AchievementSetContent, TheShippedSetHasItsRollsChainAndPrerequisite) {
    Data::FolderDataFileSource files(PF_CONTENT_DIR);
    const auto set = Data::LoadAchievementSet(files);
    EXPECT_EQ(set.DailyRefreshLimit, 3);
    EXPECT_EQ(set.WeeklyRefreshLimit, 2);
    int daily = 0, weekly = 0;
    for (const auto& a : set.Achievements) {
        daily += a->Refresh == AchievementRefresh::Daily;
        weekly += a->Refresh == AchievementRefresh::Weekly;
        // Stops the test before the next line dereferences the pointer.
        ASSERT_NE(a->Reward(), nullptr) << a->AchievementId;
        EXPECT_FALSE(a->Reward()->empty()) << a->AchievementId << " pays nothing";
    }
    EXPECT_EQ(daily, 4);
    EXPECT_EQ(weekly, 2);
    const auto* master = set.GetAchievement("MergeMaster");
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->ParentId, "MergeApprentice");
    EXPECT_FALSE(master->BadgeIcon.empty());
    EXPECT_EQ(set.GetAchievement("OrderRegular")->Prerequisites, std::vector<std::string>{"MergeApprentice"});
}

// Links are checked while the set is read. A child has to count the same statistic as its parent,
// here MergeTile against OrderComplete, and a prerequisite has to name an achievement in the set.
TEST(AchievementSetContent, AChildOnAnotherStatisticFailsTheLoad) {
    EXPECT_ANY_THROW(ReadSet(R"(Achievements:
  - {AchievementId: p, StatId: MergeTile, TargetAmount: 3}
  - {AchievementId: c, ParentId: p, StatId: OrderComplete, TargetAmount: 3}
)"));
    EXPECT_ANY_THROW(ReadSet("Achievements: [{AchievementId: c, Prerequisites: [nobody]}]"));
}

// Unlike a broken link, a repeated id does not fail the load. Statistic s finds two entries, the
// first "a" and "g", as the second "a" counts t. The flag passed to ForContextId says whether
// premium achievements are included: the one listed under E is premium, so false leaves none.
TEST(AchievementSetLookups, TheSetAnswersWithTheFirstOfADuplicateAndMatchesContextsAsListed) {
    const auto set = ReadSet(R"(Achievements:
  - {AchievementId: a, StatId: s, TargetAmount: 1, ContextIds: [E], IsPremium: true, Category: Event}
  - {AchievementId: a, StatId: t, TargetAmount: 2}
  - {AchievementId: g, StatId: s, TargetAmount: 3, ContextIds: [""]}
)");
    EXPECT_EQ(set.GetAchievement("a")->StatId, "s");
    EXPECT_FALSE(set.Contains("zz"));
    EXPECT_EQ(set.ForStatId("s").size(), 2u);
    EXPECT_EQ(set.ForContextId("E").size(), 1u);
    EXPECT_EQ(set.ForContextId("E", false).size(), 0u);
    EXPECT_EQ(set.ForContextId("E", Data::AchievementCategory::Event, true).size(), 1u);
    ASSERT_EQ(set.ForContextId("").size(), 1u) << "an empty ContextIds list is not the listed global context";
    EXPECT_EQ(set.ForContextId("")[0]->AchievementId, "g");
}

}  // namespace
