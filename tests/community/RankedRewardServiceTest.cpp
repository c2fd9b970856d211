// The recovery of what ended ranked events owe: participation recorded from uploads, the
// foreground claim, and a recovery pass over each state an entry can be in (grace, expiry,
// unknown end, active instance, foreground claim, missing definition, failed lookups up to the
// tenth, failed reads, unsafe group ids) and each kind (race rank and personal track, end-of-
// content rank past the list, co-operative group tiers), through the real reward ledger, so that
// a key already taken is never paid again and only its marks are repaired.
#include <gtest/gtest.h>
#include "support/Lend.h"
#include "support/LogCapture.h"
#include "support/RecordStub.h"
#include "support/SignedInAccount.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "community/CommunityEventRecord.h"
#include "community/RankedRewardService.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/records/CommunityEventState.h"
#include "data/records/EndgameEventState.h"
#include "data/records/PvpCommunityEventState.h"
#include "data/records/RankedRewardState.h"
#include "data/records/RewardLedgerState.h"
#include "framework/core/ITimeProvider.h"
#include "platform/async/FrameTime.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/base/Clock.h"
#include "rewards/IRewardViewQueue.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"

namespace {

using namespace Pebblefen;
using Community::RankedRewardService;
using Data::RankedRewardState;
using Kind = RankedRewardState::EventKind;
using Status = RankedRewardState::RewardStatus;
using Rewards::RewardClaimKeys;
using SaveTime = Framework::Data::SaveTime;

// The common end of the events in these tests. Both clocks and the grace and expiry cases are set
// relative to it, so its own value does not matter.
const Engine::UtcTime kEnd = Engine::UtcTime(std::chrono::seconds(1'800'000'000));

// Save times hold milliseconds, so an engine time has to be cut to that precision before it can be
// compared with a stored one.
SaveTime Ms(Engine::UtcTime t) { return std::chrono::time_point_cast<std::chrono::milliseconds>(t); }

// The amount is stored as text, which is why the tests compare golds as strings such as "200".
Data::RewardData Gold(int amount) {
    Data::RewardData r;
    r.Type = Data::RewardType::Gold;
    r.Value = std::to_string(amount);
    return r;
}
// By default the same gold stands in both `Reward` and `MultiReward`, so paying both would show
// the amount twice. With `multi` false only `Reward` is filled, which exercises the fallback to
// it.
Data::CommunityRewardItem Tier(int target, int gold, bool multi = true) {
    Data::CommunityRewardItem t;
    t.TargetValue = target;
    t.Reward = Gold(gold);
    if (multi) t.MultiReward = {Gold(gold)};
    return t;
}

// Answers lookups by the part of an instance id before the double underscore, so "Race__1" finds
// `race` and "Gone__1" finds nothing. The amounts within each definition differ, so the gold in a
// popup tells which place or tier was paid.
class Definitions final : public Community::IRankedEventDefinitions {
public:
    Definitions() {
        coop.CachedName = "Coop";
        coop.SharedRewardTrack = {Tier(100, 1), Tier(300, 2), Tier(1000, 3)};
        race.CachedName = "Race";
        race.RankPrizes = {{Gold(100), Gold(101)}, {Gold(200)}, {Gold(300)}};
        race.PersonalRewardTrack = {Tier(10, 11), Tier(50, 12, false), Tier(200, 13)};
        endgame.CachedName = "Endgame";
        // Places go by position in the list, first place first, and the targets of 0 play no part
        // in choosing one.
        endgame.LeaderboardRewards = {Tier(0, 500), Tier(0, 400)};
    }
    const Data::CommunityEventData* Community(std::string_view p) const override {
        return p == coop.CachedName ? &coop : nullptr;
    }
    const Data::PvpCommunityEventData* Pvp(std::string_view p) const override {
        return p == race.CachedName ? &race : nullptr;
    }
    const Data::EndgameEventData* Endgame(std::string_view p) const override {
        return p == endgame.CachedName ? &endgame : nullptr;
    }
    Data::CommunityEventData coop;
    Data::PvpCommunityEventData race;
    Data::EndgameEventData endgame;
};

using Auth = TestSupport::SignedInAccount;

// Group leaderboards by collection path; reads count, and a set failure fails them.
class Leaderboards final : public Backend::IDocumentDatabase {
public:
    // The recovery is expected to use queries only, so each other database call throws instead of
    // returning something plausible.
    Async::Task<Backend::DocumentSnapshot> Get(std::string) override { throw std::logic_error("not used"); }
    Async::Task<Backend::QuerySnapshot> RunQuery(Backend::DocumentQuery query) override {
        // Counted before the failure check, so a read that fails is still a read. Tests use the
        // count to prove that an entry was settled or skipped without asking the backend.
        ++reads;
        if (failing)
            throw Backend::DocumentException(Backend::DocumentErrorCode::Unavailable, "the backend is unreachable");
        Backend::QuerySnapshot s;
        // A path nobody filled yields an empty snapshot, not an error, so a wrong path looks like
        // a group without players.
        for (const auto& [id, fields] : groups[query.Collection])
            s.Documents.emplace_back(Backend::DocumentReference(*this, query.Collection + "/" + id), true, fields);
        co_return s;
    }
    Async::Task<void> Set(std::string, Backend::Fields) override { throw std::logic_error("not used"); }
    Async::Task<void> Update(std::string, Backend::Fields) override { throw std::logic_error("not used"); }
    Async::Task<void> Merge(std::string, Backend::Fields) override { throw std::logic_error("not used"); }
    Async::Task<void> Delete(std::string) override { throw std::logic_error("not used"); }
    Backend::ListenerRegistration Listen(Backend::DocumentQuery, Backend::SnapshotListener,
                                         Backend::ListenerFailure) override {
        throw std::logic_error("not used");
    }

    // Appends without replacing: a second `Put` for the same user in the same group adds a second
    // row.
    void Put(const std::string& instance, const std::string& group, const std::string& uid, int score) {
        groups[Community::GroupUsersPath(instance, group)].push_back({uid, {{"UserId", uid}, {"Score", score}}});
    }
    std::map<std::string, std::vector<std::pair<std::string, Backend::Fields>>> groups;
    int reads = 0;
    bool failing = false;
};

// The time the recovery measures grace and expiry against. It starts an hour after the end, past
// the two minutes of grace and well within 30 days, so an ordinary test recovers on its first
// pass.
class Time final : public Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return now; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    Engine::UtcTime now = kEnd + std::chrono::hours(1);
};

// The ledger's own clock, apart from `Time`. A test about the age of ledger rows has to move both,
// or the two sides disagree about how much time has passed.
class Clock final : public Engine::IClock {
public:
    double MonotonicSeconds() const override { return 0; }
    Engine::UtcTime UtcNow() const override { return now; }
    Engine::UtcTime now = kEnd;
};

// Keeps the event names in order and drops their parameters.
class Quiet final : public Core::ISendAnalyticsCommand {
public:
    void Invoke(std::string_view name, Framework::Core::EventParameters&) override { events.emplace_back(name); }
    void InvokeError(std::string_view, Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
    std::vector<std::string> events;
};

// Holds each request without presenting it, so a granted reward stays undelivered until a test
// calls `MarkDelivered` on its row.
class HeldPopups final : public Rewards::IRewardViewQueue {
public:
    void Invoke(Request request) override { open.push_back(std::move(request)); }
    void AddOnPresentFailed(PresentFailed) override {}
    std::vector<Request> open;
};

class RankedRewardTest : public ::testing::Test {
protected:
    RankedRewardTest() { ledger->Initialize(); }

    // An entry as uploads leave it.
    void Participate(Kind kind, const std::string& instance, int score, std::optional<Engine::UtcTime> end = kEnd,
                     const std::string& group = "g1") {
        // A missing end is passed as the smallest save time, the value the service treats as
        // unknown.
        service.RecordParticipation(kind, instance, group, score, end ? Ms(*end) : SaveTime::min());
    }
    // Runs one recovery pass to its end on the test's scheduler. Time moves a quarter second a
    // frame for at most 50 frames, 12.5 seconds in all, so a pass that hangs fails the assertion
    // instead of blocking the run.
    void Pass() {
        auto handle = scheduler.Start(service.RunPass());
        for (int i = 0; i < 50 && !handle.IsDone(); ++i) {
            frame.gameTime += 0.25;
            ++frame.frame;
            scheduler.RunFrame(frame);
        }
        ASSERT_TRUE(handle.IsDone());
        handle.Result();
    }
    // Throws for an unknown id, so a misspelt instance fails the test instead of adding an empty
    // entry. The reference is to the live entry and shows later changes.
    const RankedRewardState::Entry& EntryOf(const std::string& id) { return record.record.Entries.at(id); }
    // The gold of the popups shown, in order.
    std::vector<std::string> Shown() {
        // Flattens all popups into one list, so a test that cares how rewards are grouped must
        // also check `popups.open`.
        std::vector<std::string> out;
        for (const auto& r : popups.open)
            for (const auto& reward : r.Set.Rewards) out.push_back(reward.Value);
        return out;
    }
    // An absent key counts as not held.
    bool Holds(const std::optional<std::string>& key) { return key && ledger->HasClaim(*key); }
    bool Warned(const std::string& text) {
        for (const auto& m : log.Messages(Engine::LogLevel::Warning))
            if (m.find(text) != std::string::npos) return true;
        return false;
    }

    // Comes first so that it is capturing before the ledger and the service are built, and is
    // still there while they are destroyed.
    TestSupport::LogCapture log;
    TestSupport::RecordStub<RankedRewardState> record;
    TestSupport::RecordStub<Data::CommunityEventState> coopRecord;
    TestSupport::RecordStub<Data::PvpCommunityEventState> raceRecord;
    TestSupport::RecordStub<Data::EndgameEventState> endgameRecord;
    TestSupport::RecordStub<Data::RewardLedgerState> ledgerRecord;
    HeldPopups popups;
    Clock clock;
    Quiet analytics;
    Definitions definitions;
    Auth auth;
    Leaderboards boards;
    Time time;
    Async::Scheduler scheduler;
    Async::FrameTime frame;
    // The ledger and the landing share one ledger record, and the service below borrows nearly
    // everything above it. Keep the borrowed members ahead of their users, as destruction runs in
    // reverse.
    std::shared_ptr<Rewards::RewardLanding> landing =
        std::make_shared<Rewards::RewardLanding>(TestSupport::Lend(ledgerRecord), nullptr);
    std::shared_ptr<Rewards::RewardLedger> ledger = std::make_shared<Rewards::RewardLedger>(
        TestSupport::Lend(ledgerRecord), TestSupport::Lend<Rewards::IRewardViewQueue>(popups),
        std::make_shared<Rewards::RandomRewardBoxResolver>(nullptr, nullptr), landing,
        TestSupport::Lend<Engine::IClock>(clock), TestSupport::Lend<Core::ISendAnalyticsCommand>(analytics));
    RankedRewardService service{TestSupport::Lend(record),
                                TestSupport::Lend(coopRecord),
                                TestSupport::Lend(raceRecord),
                                TestSupport::Lend(endgameRecord),
                                ledger,
                                TestSupport::Lend<Community::IRankedEventDefinitions>(definitions),
                                TestSupport::Lend<Backend::IAuthentication>(auth),
                                TestSupport::Lend<Backend::IDocumentDatabase>(boards),
                                TestSupport::Lend<Framework::Core::ITimeProvider>(time),
                                TestSupport::Lend(scheduler),
                                {},
                                {},
                                {},
                                {},
                                TestSupport::Lend<Core::ISendAnalyticsCommand>(analytics)};
};

// ---- participation and the foreground claim ----------------------------------------------------

TEST_F(RankedRewardTest, UploadsKeepTheBestScoreTheLastGroupAndAKnownEnd) {
    Participate(Kind::Pvp, "Race__1", 40, std::nullopt);
    EXPECT_EQ(record.forced, 1) << "a new entry is written at once";
    Participate(Kind::Pvp, "Race__1", 30, std::nullopt);
    EXPECT_EQ(record.forced, 1) << "nothing that must survive a crash changed";
    // A higher score, another group and the first known end arrive together and cause one more
    // immediate write. The lower score of 30 before it left the stored 40 in place.
    Participate(Kind::Pvp, "Race__1", 60, kEnd, "g2");
    const auto& e = EntryOf("Race__1");
    EXPECT_EQ(e.UserId, "me");
    EXPECT_EQ(e.GroupId, "g2");
    EXPECT_EQ(e.Score, 60);
    EXPECT_EQ(e.EndDate, Ms(kEnd));
    EXPECT_EQ(record.forced, 2);

    // Ignored: no instance, no group, a group that is not one plain name, nobody signed in.
    Participate(Kind::Pvp, "", 5);
    Participate(Kind::Pvp, "Race__2", 5, kEnd, "");
    // The group id becomes part of the collection path that is queried, so an id with separators
    // could lead to a different collection.
    Participate(Kind::Pvp, "Race__3", 5, kEnd, "../users");
    Participate(Kind::Pvp, "Race__4", 5, kEnd, "a/b");
    // Signing out comes last, because the rejections above must be due to their own arguments and
    // not to the missing user.
    auth.user.reset();
    Participate(Kind::Pvp, "Race__5", 5);
    EXPECT_EQ(record.record.Entries.size(), 1u);
}

TEST_F(RankedRewardTest, TheForegroundClaimTakesTheRankOnceAndKeepsARaceOpenForItsTrack) {
    EXPECT_TRUE(service.TryClaim("Unknown__1")) << "no entry: the caller's grant goes ahead";
    Participate(Kind::Pvp, "Race__1", 40);
    Participate(Kind::Endgame, "Endgame__1", 40);
    // The first claim takes the rank and the second is refused, yet the entry stays open because a
    // race may also owe personal tiers.
    EXPECT_TRUE(service.TryClaim("Race__1"));
    EXPECT_FALSE(service.TryClaim("Race__1"));
    EXPECT_TRUE(service.IsRankClaimed("Race__1"));
    EXPECT_EQ(EntryOf("Race__1").Status, Status::Pending) << "the race's personal tiers are still to check";
    EXPECT_TRUE(service.TryClaim("Endgame__1"));
    // An endgame entry owes nothing but its rank, so taking the rank settles it.
    EXPECT_EQ(EntryOf("Endgame__1").Status, Status::Granted);
    EXPECT_FALSE(service.IsRankClaimed(""));
}

// ---- ranks and prizes ----------------------------------------------------------------------------

struct RankCase {
    // `rank` counts from 1, and 0 means the player has no row. The total is 64 bits wide because
    // scores are added up over the group.
    const char* what;
    std::vector<std::pair<const char*, int>> rows;
    int localScore;
    int rank;
    std::int64_t total;
};

TEST(RankedRewardRanks, HighestFirstTiesByUserIdAndTheLocalBestCounts) {
    // Some cases traced: in the tie, "abe" sorts before "me" and "me" before "zed", giving rank 2.
    // A local best of 70 replaces the stored 20, so the total is 50 + 70 = 120. For a missing
    // player the local 99 does not create a row, and the total is 0, not 50. The last case adds up
    // to 4,000,000,000, beyond a 32-bit int.
    const RankCase cases[] = {
        {"alone", {{"me", 5}}, 0, 1, 5},
        {"behind one", {{"a", 50}, {"me", 20}, {"b", 10}}, 0, 2, 80},
        {"a tie goes by user id", {{"zed", 20}, {"me", 20}, {"abe", 20}}, 0, 2, 60},
        {"the local best raises the stored score", {{"a", 50}, {"me", 20}}, 70, 1, 120},
        {"a lower local score changes nothing", {{"a", 50}, {"me", 60}}, 10, 1, 110},
        {"missing", {{"a", 50}}, 99, 0, 0},
        {"a total past 32 bits", {{"a", 2'000'000'000}, {"me", 2'000'000'000}}, 0, 2, 4'000'000'000},
    };
    for (const auto& c : cases) {
        std::vector<Community::CommunityEventRecord> records;
        for (const auto& [id, score] : c.rows) {
            Community::CommunityEventRecord r;
            r.UserId = id;
            r.Score = score;
            records.push_back(r);
        }
        // The local score is passed apart from the rows because the stored row may lag behind what
        // the player reached on this device.
        const auto s = RankedRewardService::Rank(records, "me", c.localScore);
        EXPECT_EQ(s.Rank, c.rank) << c.what;
        EXPECT_EQ(s.GroupTotal, c.total) << c.what;
    }
}

// The race list has three places, so rank 4 gets nothing, and neither does rank 0, the mark of a
// missing player. The endgame list has two, and rank 9 falls back to the second, 400.
TEST(RankedRewardPrizes, ARaceHasNoneBeyondItsListTheEndgameGivesItsLast) {
    Definitions d;
    const std::vector<std::pair<int, std::vector<std::string>>> race = {
        {1, {"100", "101"}}, {3, {"300"}}, {4, {}}, {0, {}}};
    for (const auto& [rank, golds] : race) {
        std::vector<std::string> got;
        for (const auto& r : RankedRewardService::GetPvpRankRewards(d.race, rank)) got.push_back(r.Value);
        EXPECT_EQ(got, golds) << "race rank " << rank;
    }
    const std::vector<std::pair<int, std::string>> endgame = {{1, "500"}, {2, "400"}, {9, "400"}};
    for (const auto& [rank, gold] : endgame) {
        const auto prizes = RankedRewardService::GetEndgameRankRewards(d.endgame, rank);
        ASSERT_EQ(prizes.size(), 1u);
        EXPECT_EQ(prizes[0].Value, gold) << "endgame rank " << rank;
    }
    // With an empty list there is no last prize to fall back to, so the result must be empty too.
    d.endgame.LeaderboardRewards.clear();
    EXPECT_TRUE(RankedRewardService::GetEndgameRankRewards(d.endgame, 1).empty());
}

// ---- the recovery's states --------------------------------------------------------------------

struct StateCase {
    // `sinceEnd` is how long after the event's end the pass runs, and `reads` is how many
    // leaderboard queries that pass may make.
    const char* what;
    std::chrono::milliseconds sinceEnd;
    Status status;
    int reads;
};

TEST_F(RankedRewardTest, TheGraceAndTheExpiryAreCountedFromTheEnd) {
    using std::chrono::milliseconds;
    // Both limits are tested to the millisecond. Grace is over at exactly two minutes, while an
    // entry exactly 30 days old is still paid and expires one millisecond later. The waiting and
    // the expired entry must be decided without a read.
    const StateCase cases[] = {
        {"within the grace", std::chrono::minutes(2) - milliseconds(1), Status::Pending, 0},
        {"at the grace's end", std::chrono::minutes(2), Status::Granted, 1},
        {"at exactly 30 days", std::chrono::hours(24 * 30), Status::Granted, 1},
        {"past 30 days", std::chrono::hours(24 * 30) + milliseconds(1), Status::Expired, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A new instance for each case, since a rank key granted in one case would still be held
        // by the ledger in the next.
        const std::string id = "Endgame__" + std::to_string(++n);
        boards.Put(id, "g1", "me", 10);
        Participate(Kind::Endgame, id, 10);
        time.now = kEnd + c.sinceEnd;
        const int before = boards.reads;
        Pass();
        EXPECT_EQ(EntryOf(id).Status, c.status) << c.what;
        EXPECT_EQ(boards.reads - before, c.reads) << c.what;
        // The first case leaves its entry pending. If it stayed in the record, the next pass would
        // recover it as well and spoil the count of reads.
        record.record.Entries.erase(id);
    }
}

TEST_F(RankedRewardTest, AnUnknownEndIsStampedAtTheFirstAttemptAndWaitsItsGrace) {
    boards.Put("Endgame__1", "g1", "me", 10);
    Participate(Kind::Endgame, "Endgame__1", 10, std::nullopt);
    // The first pass can only stamp the end with the current time. The grace is counted from that
    // stamp, so the entry waits although the event may have ended long ago.
    Pass();
    EXPECT_EQ(EntryOf("Endgame__1").EndDate, Ms(time.now));
    EXPECT_EQ(EntryOf("Endgame__1").Status, Status::Pending);
    // Exactly the grace, which is enough.
    time.now += std::chrono::minutes(2);
    Pass();
    EXPECT_EQ(EntryOf("Endgame__1").Status, Status::Granted);
    EXPECT_TRUE(Holds(RewardClaimKeys::Rank("Endgame__1")));
}

TEST_F(RankedRewardTest, ActiveInstancesForegroundClaimsAndUnknownDefinitionsAreLeftAlone) {
    // Each instance has a row with a good score, so an entry left pending here is not waiting for
    // a missing player.
    boards.Put("Coop__1", "g1", "me", 500);
    boards.Put("Race__1", "g1", "me", 500);
    boards.Put("Gone__1", "g1", "me", 500);
    Participate(Kind::Community, "Coop__1", 500);
    Participate(Kind::Pvp, "Race__1", 500);
    Participate(Kind::Endgame, "Gone__1", 500);
    // Three different reasons to wait: Coop is the active instance, Race is being claimed in the
    // foreground, and Gone has no definition.
    coopRecord.record.ActiveEventInstance = "Coop__1";
    service.BeginForegroundClaim("Race__1");
    Pass();
    // Repeated to show that the missing definition is not warned about again on the next pass.
    Pass();
    for (const char* id : {"Coop__1", "Race__1", "Gone__1"}) EXPECT_EQ(EntryOf(id).Status, Status::Pending) << id;
    // All three are turned away before the leaderboard is asked.
    EXPECT_EQ(boards.reads, 0);
    EXPECT_TRUE(Warned("[RankedRewards] Gone event config was not found for Gone__1"));
    int warnings = 0;
    for (const auto& m : log.Messages(Engine::LogLevel::Warning)) warnings += m.find("Gone__1") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "warned once per run";
    EXPECT_TRUE(popups.open.empty());
}

TEST_F(RankedRewardTest, AMissingPlayerIsLookedForTenTimesThenSettled) {
    // The group can be read and holds another player, so what fails is the lookup of "me" and not
    // the read.
    boards.Put("Race__1", "g1", "other", 900);
    boards.Put("Coop__1", "g1", "other", 900);
    Participate(Kind::Pvp, "Race__1", 60);
    Participate(Kind::Community, "Coop__1", 60);
    // The personal tiers go by this saved score: 60 reaches the targets 10 and 50 but not 200.
    raceRecord.record.ActiveEvents["Race__1"].Score = 60;  // past the first two personal tiers
    for (int i = 1; i <= 9; ++i) {
        Pass();
        EXPECT_EQ(EntryOf("Race__1").FailedLookups, i);
        EXPECT_EQ(EntryOf("Race__1").Status, Status::Pending);
    }
    EXPECT_TRUE(Warned("[RankedRewards] me not found in group g1 of Race__1 (9/10)"));
    // The tenth failed lookup gives up on the rank, but a race's personal tiers need no
    // leaderboard and are still paid.
    Pass();
    EXPECT_EQ(EntryOf("Race__1").Status, Status::Granted) << "the tenth pays the race's reached personal tiers";
    // The second tier was built without `MultiReward`, so its 12 comes from `Reward`.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"11", "12"})) << "a tier without MultiReward pays its Reward";
    EXPECT_FALSE(Holds(RewardClaimKeys::Rank("Race__1")));
    EXPECT_EQ(raceRecord.record.ActiveEvents["Race__1"].NextPersonalRewardIndex, 2);
    // The group's total of 900 would reach two shared tiers, but a player who is not in the group
    // gets none of them.
    EXPECT_EQ(EntryOf("Coop__1").Status, Status::NotEligible);
}

TEST_F(RankedRewardTest, FailedReadsAndUnsafeIdsAreRetriedUntilTheyExpire) {
    boards.failing = true;
    Participate(Kind::Endgame, "Endgame__1", 10);
    // Written straight into the record, because `RecordParticipation` would refuse such a group
    // id. The pass has to cope with entries it did not check on the way in.
    record.record.Entries["Endgame__2"] = EntryOf("Endgame__1");
    record.record.Entries["Endgame__2"].InstanceId = "Endgame__2";
    record.record.Entries["Endgame__2"].GroupId = "../../users/me";  // never read
    record.record.Entries["Prefixless"] = EntryOf("Endgame__1");
    // Without the double underscore the id names no definition, so this entry fails on its own and
    // must not stop the others.
    record.record.Entries["Prefixless"].InstanceId = "Prefixless";
    Pass();
    // Only the first entry reached the database; the other two failed before any query.
    EXPECT_EQ(boards.reads, 1);
    for (const char* id : {"Endgame__1", "Endgame__2", "Prefixless"}) {
        EXPECT_EQ(EntryOf(id).Status, Status::Pending) << id;
        EXPECT_TRUE(Warned(std::string("[RankedRewards] recovery failed for ") + id + ": ")) << id;
    }
}

// ---- the kinds --------------------------------------------------------------------------------

TEST_F(RankedRewardTest, ARacePaysItsRankAndItsPersonalTiersInOnePopup) {
    boards.Put("Race__1", "g1", "a", 900);
    boards.Put("Race__1", "g1", "me", 250);
    Participate(Kind::Pvp, "Race__1", 250);
    // The last value is the next personal tier, so tier 0 counts as paid. With 250 points tiers 1
    // and 2, at 50 and 200, are owed, and second place behind 900 adds the 200 gold.
    raceRecord.record.ActiveEvents["Race__1"] = {"g1", 250, 1};  // the first tier was paid at once
    Pass();
    EXPECT_EQ(EntryOf("Race__1").Status, Status::Granted);
    EXPECT_EQ(EntryOf("Race__1").FinalRank, 2);
    EXPECT_TRUE(EntryOf("Race__1").RankRewardClaimed);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"200", "12", "13"}));
    // The rank and both tiers are granted together, so the player sees one popup.
    ASSERT_EQ(popups.open.size(), 1u);
    EXPECT_EQ(popups.open[0].Set.Reason, "RankedEventRecovery");
    for (const auto& key : {RewardClaimKeys::Rank("Race__1"), RewardClaimKeys::PersonalTier("Race__1", 1),
                            RewardClaimKeys::PersonalTier("Race__1", 2)})
        EXPECT_TRUE(Holds(key)) << *key;
    // The recovery starts at the saved index and does not go back, so the key of tier 0 was
    // neither taken nor needed.
    EXPECT_FALSE(Holds(RewardClaimKeys::PersonalTier("Race__1", 0)));
    // Equal to the length of the track: nothing is left to claim.
    EXPECT_EQ(raceRecord.record.ActiveEvents["Race__1"].NextPersonalRewardIndex, 3);
    // One claim for the single grant, then one recovery event for each of its three parts: the
    // rank and two tiers.
    EXPECT_EQ(analytics.events,
              (std::vector<std::string>{"RewardClaimed", "RewardRecovered", "RewardRecovered", "RewardRecovered"}));
}

TEST_F(RankedRewardTest, ARaceWhoseRankWasTakenInTheForegroundIsNotReadAgain) {
    Participate(Kind::Pvp, "Race__1", 60);
    raceRecord.record.ActiveEvents["Race__1"] = {"g1", 60, 0};
    service.BeginForegroundClaim("Race__1");
    // Taking the rank also ends the foreground claim. The pass below works on the entry although
    // nothing calls `EndForegroundClaim`.
    EXPECT_TRUE(service.TryClaim("Race__1"));
    Pass();
    // The rank is settled and the personal tiers depend only on the saved score, so there is no
    // reason to query the group.
    EXPECT_EQ(boards.reads, 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"11", "12"}));
    EXPECT_EQ(EntryOf("Race__1").Status, Status::Granted);
}

TEST_F(RankedRewardTest, GroupTiersPayOnTheTotalAndAKeyAlreadyTakenOnlyRepairsItsMark) {
    // The scores add up to 150 + 100 + 90 = 340, which passes the targets 100 and 300 but not
    // 1000. The player's own 100 would reach only the first.
    boards.Put("Coop__1", "g1", "a", 150);
    boards.Put("Coop__1", "g1", "me", 100);
    boards.Put("Coop__1", "g1", "b", 90);
    Participate(Kind::Community, "Coop__1", 100);
    // The first tier was claimed in the foreground and its mark lost; the second is owed.
    ASSERT_TRUE(ledger->Grant({}, {RewardClaimKeys::CommunityTier("Coop__1", 0)}));
    // Drops whatever the setup's grant put in the queue, so `Shown()` covers the pass alone.
    popups.open.clear();
    Pass();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2"})) << "the total 340 reaches tiers 0 and 1, not 2";
    // Tier 0 is marked without being paid, because its key was already held; tier 1 is both paid
    // and marked.
    EXPECT_EQ(coopRecord.record.ActiveEvents["Coop__1"].CommunityRewardsClaimed, (std::vector<int>{0, 1}));
    EXPECT_EQ(EntryOf("Coop__1").Status, Status::Granted);

    // Everything already held: nothing is shown, the marks are repaired, the entry settles.
    boards.Put("Coop__2", "g1", "me", 400);
    Participate(Kind::Community, "Coop__2", 400);
    ASSERT_TRUE(ledger->Grant(
        {}, {RewardClaimKeys::CommunityTier("Coop__2", 0), RewardClaimKeys::CommunityTier("Coop__2", 1)}));
    popups.open.clear();
    Pass();
    EXPECT_TRUE(popups.open.empty());
    EXPECT_EQ(coopRecord.record.ActiveEvents["Coop__2"].CommunityRewardsClaimed, (std::vector<int>{0, 1}));
    // Nothing was granted in this pass, so the entry ends as not eligible, unlike Coop__1, where
    // one tier was paid.
    EXPECT_EQ(EntryOf("Coop__2").Status, Status::NotEligible);
}

TEST_F(RankedRewardTest, ARankTheLedgerAlreadyHoldsIsNotPaidAgainAndOnlyItsMarkIsRepaired) {
    boards.Put("Endgame__1", "g1", "me", 10);
    Participate(Kind::Endgame, "Endgame__1", 10);
    // The foreground's grant lands while the recovery's read is under way: the ledger refuses.
    boards.failing = false;
    // An empty reward set still takes its key, so this spends the rank without touching the
    // entry's own mark.
    ASSERT_TRUE(ledger->Grant({}, {RewardClaimKeys::Rank("Endgame__1")}));
    popups.open.clear();
    Pass();
    EXPECT_TRUE(popups.open.empty()) << "the rank is held: nothing is granted twice";
    EXPECT_TRUE(EntryOf("Endgame__1").RankRewardClaimed);
    // For a rank the held key counts as a payment, so the entry settles as granted even though
    // this pass paid nothing.
    EXPECT_EQ(EntryOf("Endgame__1").Status, Status::Granted);
}

// Two endgame entries would otherwise show the same title, so both carry their date. The race is
// the only one of its kind and goes without.
TEST_F(RankedRewardTest, TwoEndedEntriesOfAKindCarryTheirEndDateInTheTitle) {
    boards.Put("Endgame__1", "g1", "me", 10);
    boards.Put("Endgame__2", "g1", "me", 10);
    boards.Put("Race__1", "g1", "me", 10);
    Participate(Kind::Endgame, "Endgame__1", 10);
    Participate(Kind::Endgame, "Endgame__2", 10);
    Participate(Kind::Pvp, "Race__1", 10);
    Pass();
    // Each entry gets its own popup, even within one pass.
    ASSERT_EQ(popups.open.size(), 3u);
    int dated = 0;
    for (const auto& p : popups.open) {
        const bool hasDate = p.Set.Title.find("(Ended on ") != std::string::npos;
        dated += hasDate;
        EXPECT_EQ(hasDate, p.Set.EventInstanceId != "Race__1") << p.Set.Title;
    }
    EXPECT_EQ(dated, 2);
}

TEST_F(RankedRewardTest, NoPassRunsWithoutASignedInPlayer) {
    boards.Put("Endgame__1", "g1", "me", 10);
    Participate(Kind::Endgame, "Endgame__1", 10);
    auth.user.reset();
    // Both ways in are tried: `ProcessPending` first, then a pass run directly. They share the
    // scheduler, so work queued by the first call would run during `Pass` as well.
    service.ProcessPending();
    Pass();
    EXPECT_EQ(boards.reads, 0);
    EXPECT_EQ(EntryOf("Endgame__1").Status, Status::Pending);
}

// The ledger keeps its delivered rows 14 days, the recovery looks back 30: a recovery grant whose
// marks a crash lost, delivered and then older than 14 days when the entry is next tried (the
// player away, or the backend out of reach), still holds its keys, so the tier is not paid again.
// The same for a race's rank taken by the recovery, past the ledger's cap of 200 deliveries.
TEST_F(RankedRewardTest, ARecoveryWhoseMarksWereLostIsNotPaidAgainWeeksLater) {
    for (bool manyDeliveriesSince : {false, true}) {
        SCOPED_TRACE(manyDeliveriesSince ? "200 deliveries since" : "20 days later");
        const std::string id = manyDeliveriesSince ? "Coop__2" : "Coop__1";
        // A score of 150 reaches only the first shared tier, so each round has exactly one reward
        // that could be paid twice.
        Participate(Kind::Community, id, 150);
        boards.Put(id, "g1", "me", 150);
        // Set again in each round, since the first round leaves both clocks 20 days on.
        time.now = clock.now = kEnd + std::chrono::hours(1);
        // Popups pile up over the two rounds, so the test compares counts instead of absolute
        // contents.
        const std::size_t shownBefore = Shown().size();
        Pass();
        ASSERT_EQ(Shown().size(), shownBefore + 1) << "the first tier is recovered";
        // The crash: the ledger's row was written, the marks after it were not.
        record.record.Entries.at(id).Status = Status::Pending;
        coopRecord.record.ActiveEvents[id].CommunityRewardsClaimed.clear();
        // The popup lands at the next start.
        const auto key = Rewards::RewardClaimKeys::CommunityTier(id, 0);
        auto row = ledger->FindClaimRow(*key);
        ASSERT_TRUE(row);
        // Pruning applies to delivered rows, so the row has to be delivered before its age or the
        // cap can matter.
        ledger->MarkDelivered(*row);
        if (manyDeliveriesSince) {
            // Makes the recovered row older than all that follow, so it is the first the cap would
            // drop.
            clock.now += std::chrono::minutes(5);  // the other rewards come later
            // Ten more than the cap of 200. Each grant needs a key of its own, or the ledger would
            // refuse it and the assertion would fail.
            for (int i = 0; i < 210; ++i) {
                Rewards::RewardSet other;
                other.Rewards = {Gold(1)};
                other.Reason = "Other";
                other.TransactionId = "t" + std::to_string(i);
                ASSERT_TRUE(ledger->Grant(other, {"other:" + std::to_string(i)}));
                ledger->MarkDelivered(*ledger->FindClaimRow("other:" + std::to_string(i)));
            }
        } else {
            // Past the 14 days of the ledger but within the 30 of the recovery, the stretch in
            // which the entry is still tried although its row is old enough to be pruned.
            time.now = clock.now = kEnd + std::chrono::hours(24 * 20);
            ledger->Initialize();  // a start weeks later prunes the old deliveries
        }
        // Taken after the other grants, since those queue popups too.
        const std::size_t shownAfter = Shown().size();
        Pass();
        EXPECT_EQ(Shown().size(), shownAfter) << "the tier is not paid a second time";
        // Whatever happened to the row, its key must outlast it; without the key the pass above
        // would have paid again.
        EXPECT_TRUE(Holds(key));
        EXPECT_EQ(coopRecord.record.ActiveEvents[id].CommunityRewardsClaimed, (std::vector<int>{0}))
            << "the mark is repaired";
        EXPECT_NE(EntryOf(id).Status, Status::Pending);
    }
}

}  // namespace

namespace {

// Pruning has to tell apart the keys the recovery may still ask for. The kind of key decides, not
// the event it names: `EventEnd` and `Achievement` also carry "Race__1" here and are not kept.
TEST(RankedRewardKeys, OnlyARankedEventsRankAndTiersAreKeptForTheRecovery) {
    using Keys = Rewards::RewardClaimKeys;
    const struct {
        Keys::Key_t key;
        bool ranked;
    } cases[] = {
        {Keys::Rank("Race__1"), true},
        {Keys::CommunityTier("Coop__1", 2), true},
        {Keys::PersonalTier("Race__1", 0), true},
        {Keys::Duel("Duel__1", 3), false},
        {Keys::EventEnd("Race__1", "Why"), false},
        {Keys::Achievement("Race__1", "a1"), false},
        {Keys::QueueItem("0f8f"), false},
        {Keys::CosmeticLevel("Cos__1", 1), false},
    };
    for (const auto& c : cases) {
        // The key makers return an optional, so its presence is checked before it is read.
        ASSERT_TRUE(c.key);
        EXPECT_EQ(Keys::IsRankedEventKey(*c.key), c.ranked) << *c.key;
    }
}

}  // namespace
