// The group event engine: activation and registration, the upload and the live leaderboard,
// personal tiers passed in one increase (claims opened with the score, landed once), an
// activation that failed run again, the refresh chain past a stalled pass, an instance replaced.
#include <gtest/gtest.h>

#include "CommunityWorld.h"
#include "community/CommunityEventTutorialSource.h"
#include "community/CommunityEventVfx.h"
#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardClaimKeys.h"
#include "support/LogCapture.h"

namespace CommunityTest {
namespace {

using Pebblefen::Rewards::RewardClaimKeys;

// Activation alone stores the instance and its entry, sends one EventStart and reports the event
// active, but a score of 0 is below registration. So there is no backend call, and with no group
// there is nothing to listen to.
TEST(CommunityEventEngine, BelowTheRegistrationScoreNothingIsUploaded) {
    CommunityWorld w;
    w.Start();
    EXPECT_TRUE(w.event->IsActive());
    EXPECT_EQ(w.state->record.ActiveEventInstance, "CommunityEvent__1");
    EXPECT_TRUE(w.state->record.ActiveEvents.count("CommunityEvent__1"));
    EXPECT_TRUE(w.backend.names.empty());
    EXPECT_FALSE(w.event->HasFeedListener());
    EXPECT_EQ(w.activity, std::vector<bool>{true});
    EXPECT_EQ(w.rewards.command->Count("EventStart"), 1);
}

// Joining is a chain: the score goes up in an upload, the reply names the group, the group is
// stored in the entry, and the listener opens on that group's rows.
TEST(CommunityEventEngine, ReachingTheRegistrationScoreJoinsAGroupAndListensToIt) {
    CommunityWorld w;
    w.Start();
    w.OtherRow("bot1", 40);
    w.OtherRow("bot2", 12);
    w.event->IncrementEventScore(12);
    // The upload and its reply are handled over later frames, so the payload, the group and the
    // listener can only be checked after this run.
    w.Run(1.0);
    ASSERT_EQ(w.backend.payloads.size(), 1u);
    const auto& p = w.backend.payloads[0];
    EXPECT_EQ(p["EventId"], "CommunityEvent__1");
    EXPECT_EQ(p["Score"], 12);
    EXPECT_EQ(p["Username"], "Mira");
    EXPECT_EQ(p["AvatarId"], 3);
    EXPECT_TRUE(p["Avatar"].is_null());
    EXPECT_EQ(w.Entry().GroupId, "g1");
    EXPECT_TRUE(w.event->HasFeedListener());
    // Highest first; equal scores keep the order the backend delivered them in (ids' order here).
    const auto& rows = w.event->Leaderboard();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].UserId, "bot1");
    EXPECT_EQ(rows[1].UserId, "bot2");
    EXPECT_EQ(rows[2].UserId, "me");
    // The position is a zero-based index into the sorted rows: with 40, 12 and 12 points, the
    // player's own row comes third, at index 2.
    EXPECT_EQ(w.event->OwnPosition(), std::optional<std::size_t>(2));
    // Another player's write reaches the leaderboard through the listener.
    w.OtherRow("friend", 90);
    // No Run separates the write from this check, so the listener has to put the row in place,
    // sorted, during the write itself.
    EXPECT_EQ(w.event->Leaderboard().front().UserId, "friend");
    // The total counts the player's own 12 points along with the other rows: 40 + 12 + 12 + 90 =
    // 154.
    EXPECT_EQ(w.event->GroupTotal(), 40 + 12 + 12 + 90);
}

// The group id from the reply becomes part of a document path, so an id that is empty, a dot name
// or contains a slash must be dropped before use. The score of 15 is enough to upload, which means
// the refusal comes from the reply and not from a missing registration.
TEST(CommunityEventEngine, AReplyGroupThatIsNoPathSegmentIsNotFollowed) {
    for (const char* bad : {"", "..", "g1/../g2", "."}) {
        CommunityWorld w;
        w.backend.replyGroup = bad;
        TestSupport::LogCapture log;
        w.Start();
        w.event->IncrementEventScore(15);
        w.Run(1.0);
        EXPECT_FALSE(w.Entry().GroupId) << bad;
        EXPECT_FALSE(w.event->HasFeedListener()) << bad;
        // Zero reads shows that the id was refused before a path was built from it and read, not
        // after a failed lookup.
        EXPECT_EQ(w.documents.reads, 0) << bad;
    }
}

// One increase against a track with tiers at 10, 20 and 50 points. The starting score and index
// have to agree: at 15 points the first tier is already passed, so the index is 1.
struct TierCase {
    const char* name;
    int before;      // score before the increase
    int nextBefore;  // personal index before it
    int add;
    std::vector<int> reached;
    int nextAfter;
};

class PersonalTiers : public testing::TestWithParam<TierCase> {};

TEST_P(PersonalTiers, ComeBackAscendingWithTheirClaimsOpened) {
    const auto& c = GetParam();
    CommunityWorld w;
    w.Start();
    // The score and index are written straight into the entry, so a case can begin in the middle
    // of the track without earlier increases opening claims of their own.
    w.Entry().Score = c.before;
    w.Entry().NextPersonalRewardIndex = c.nextBefore;
    const auto reached = w.event->IncrementEventScore(c.add);
    // An empty result means that no instance is running. A running instance that reaches no tier
    // gives an empty list instead, so the two must be told apart before the result is read.
    ASSERT_TRUE(reached);
    EXPECT_EQ(*reached, c.reached);
    EXPECT_EQ(w.Entry().NextPersonalRewardIndex, c.nextAfter);
    // Nothing runs between the increase and this check, so the score has to be saved inside
    // IncrementEventScore. For the negative case the saved score is 12 - 5 = 7.
    EXPECT_EQ(w.state->saved.ActiveEvents["CommunityEvent__1"].Score, c.before + c.add);  // saved with it
    // Each tier reached has a claim row that is still pending: the increase opens the claim, and
    // GrantPersonalReward pays it later.
    for (int index : c.reached) {
        auto row = w.rewards.Ledger().FindClaimRow(*RewardClaimKeys::PersonalTier("CommunityEvent__1", index));
        ASSERT_TRUE(row) << index;
        EXPECT_TRUE(w.rewards.Ledger().IsPending(*row));
    }
}

// From 5 points, adding 20 gives 25, which passes 10 and 20 but not 50, so tiers 0 and 1 come
// back. From 15, adding 40 gives 55, and index 1 keeps the first tier from being returned again.
// Index 3 lies past the last tier, so nothing more can be reached. A drop from 12 to 7 leaves the
// index at 1: a tier passed is not taken back.
INSTANTIATE_TEST_SUITE_P(
    Increases, PersonalTiers,
    testing::Values(TierCase{"BelowTheFirst", 0, 0, 9, {}, 0}, TierCase{"ExactlyTheFirst", 0, 0, 10, {0}, 1},
                    TierCase{"TwoAtOnce", 5, 0, 20, {0, 1}, 2}, TierCase{"AllThree", 0, 0, 500, {0, 1, 2}, 3},
                    TierCase{"FromTheMiddle", 15, 1, 40, {1, 2}, 3}, TierCase{"TrackDone", 60, 3, 100, {}, 3},
                    TierCase{"NegativeIsNoTier", 12, 1, -5, {}, 1}),
    [](const testing::TestParamInfo<TierCase>& i) { return std::string(i.param.name); });

// The ledger's claim decides whether a grant pays. The first grant for an index lands its claim,
// and a later grant for the same index finds it landed and adds no coins.
TEST(CommunityEventEngine, APersonalTierLandsOnce) {
    CommunityWorld w;
    w.Start();
    const auto reached = w.event->IncrementEventScore(25);
    ASSERT_EQ(*reached, (std::vector<int>{0, 1}));
    // Read after the increase, so the 1 + 2 coins expected below can only come from the grants.
    const double before = w.rewards.record->record.Currencies[Data::CurrencyType::Coins];
    for (int index : *reached)
        w.event->GrantPersonalReward(index, w.event->definition.PersonalRewardTrack[index].Reward, {}, {});
    w.event->GrantPersonalReward(0, w.event->definition.PersonalRewardTrack[0].Reward, {}, {});  // again: nothing
    EXPECT_DOUBLE_EQ(w.rewards.record->record.Currencies[Data::CurrencyType::Coins], before + 1 + 2);
    auto row = w.rewards.Ledger().FindClaimRow(*RewardClaimKeys::PersonalTier("CommunityEvent__1", 1));
    ASSERT_TRUE(row);
    EXPECT_FALSE(w.rewards.Ledger().IsPending(*row));
}

// With an empty schedule, start-up leaves the event idle, and an increase returns an empty
// optional instead of an empty list of tiers.
TEST(CommunityEventEngine, NoInstanceNoScore) {
    CommunityWorld w;
    w.event->records.clear();
    w.Start();
    EXPECT_FALSE(w.event->IncrementEventScore(10));
    EXPECT_FALSE(w.event->IsActive());
}

// The instance is stored before its upload runs, so a failed upload leaves it stored as active
// while start-up is unfinished. A retry therefore can't take the stored instance as proof that
// activation was completed.
TEST(CommunityEventEngine, AFailedActivationRunsAgainOnTheNextRefresh) {
    CommunityWorld w;
    w.Entry().Score = 15;  // uploads at activation
    // One failure is enough: the upload during activation uses it up, and the retry goes through.
    w.backend.failures = 1;
    TestSupport::LogCapture log;
    w.Start();
    // Stored active, but the start-up failed: no signal, no listener.
    EXPECT_EQ(w.state->record.ActiveEventInstance, "CommunityEvent__1");
    EXPECT_FALSE(w.event->IsInited());
    EXPECT_TRUE(w.activity.empty());
    // A completed task retries the start-up; its pass activates the same instance in full.
    w.rewards.bus->Fire(Pebblefen::Tasks::TaskMarker::TaskCompletedSignal{"any"});
    w.Run(1.0);
    EXPECT_TRUE(w.event->IsInited());
    EXPECT_EQ(w.activity, std::vector<bool>{true});
    EXPECT_TRUE(w.event->HasFeedListener());
    // Two backend calls: the failed upload and the one made by the retry.
    EXPECT_EQ(w.backend.names.size(), 2u);
    EXPECT_EQ(w.rewards.command->Count("EventActive"), 1);
}

// Here start-up has already succeeded, so it is a later refresh pass that fails. The next pass
// must run the activation again even though the stored instance already matches the schedule;
// comparing ids alone would skip it and leave the event without a listener.
TEST(CommunityEventEngine, AFailedActivationAfterStartUpIsRerunByTheNextPass) {
    CommunityWorld w;
    w.Start();
    w.event->records = {Instance("CommunityEvent__2")};
    // A score of 15 makes the second instance upload as it activates, which gives the backend
    // failure something to hit.
    w.state->record.ActiveEvents["CommunityEvent__2"].Score = 15;
    w.backend.failures = 1;
    TestSupport::LogCapture log;
    w.event->StartRefresh();
    w.Run(1.0);
    EXPECT_EQ(w.state->record.ActiveEventInstance, "CommunityEvent__2");
    EXPECT_EQ(w.activity, (std::vector<bool>{true}));  // the first instance's only
    w.event->OnOneMinute();
    w.Run(1.0);
    // Replacing one instance with another adds a second true, with no false between them.
    EXPECT_EQ(w.activity, (std::vector<bool>{true, true}));
    EXPECT_TRUE(w.event->HasFeedListener());
}

// Refreshes are chained, so a new one waits for the one before it. The wait is bounded, because a
// schedule that didn't answer would otherwise block later refreshes too.
TEST(CommunityEventEngine, ARefreshWaitsForAStalledOneAtMostThirtySeconds) {
    CommunityWorld w;
    w.Start();
    w.event->stalled = true;
    w.event->StartRefresh();  // stalls in the schedule
    w.Run(1.0);
    // Taken once the stalled pass has had a second to run, so the count can only move when the
    // waiting refresh goes ahead.
    const int reads = w.event->scheduleReads;
    TestSupport::LogCapture log;
    w.event->StartRefresh();  // waits behind it
    // After 29 seconds the second refresh is still inside its 30-second wait. The 1.5 seconds that
    // follow bring it to 30.5, just past the limit, and it reads the schedule.
    w.Run(29.0);
    EXPECT_EQ(w.event->scheduleReads, reads);
    w.Run(1.5);
    EXPECT_EQ(w.event->scheduleReads, reads + 1);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "previous event refresh still running, refreshing anyway"));
    // Once the stall is lifted, the chain has to finish; a pass left hanging would keep
    // RefreshChain from being done.
    w.event->stalled = false;
    w.Run(1.0);
    EXPECT_TRUE(w.event->RefreshChain().IsDone());
}

// StartRefresh returns without waiting for its pass, so an exception stays in the chain until the
// next refresh picks it up and logs it.
TEST(CommunityEventEngine, AFailedRefreshIsLoggedByTheNextOne) {
    CommunityWorld w;
    w.Start();
    w.event->records = {Instance("CommunityEvent__2")};
    w.state->record.ActiveEvents["CommunityEvent__2"].Score = 15;
    w.backend.failures = 1;
    w.event->StartRefresh();
    w.Run(1.0);
    // The capture begins only after the failing pass has run, so the exception found below must
    // have been logged by the second refresh.
    TestSupport::LogCapture log;
    w.event->StartRefresh();
    w.Run(1.0);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Exception, "updateEventScore"));
}

// Ending the old instance clears the leaderboard and closes its listener before the new one takes
// over, so rows of the old group can't show up under the new instance.
TEST(CommunityEventEngine, AReplacedInstanceEndsFirstThenTheNewOneStarts) {
    CommunityWorld w;
    w.Start();
    w.event->IncrementEventScore(12);
    w.Run(1.0);
    ASSERT_TRUE(w.event->HasFeedListener());
    // Two instances are scheduled, and the first in the list becomes active.
    w.event->records = {Instance("CommunityEvent__2"), Instance("CommunityEvent__3")};
    w.event->OnOneMinute();
    w.Run(1.0);
    EXPECT_EQ(w.rewards.command->Count("EventEnd"), 1);
    // One EventStart for each of the two instances activated so far.
    EXPECT_EQ(w.rewards.command->Count("EventStart"), 2);
    EXPECT_EQ(w.state->record.ActiveEventInstance, "CommunityEvent__2");
    EXPECT_TRUE(w.event->Leaderboard().empty());
    // The new instance starts at a score of 0, below registration, so it has no group and opens no
    // listener of its own.
    EXPECT_FALSE(w.event->HasFeedListener());
    EXPECT_EQ(w.documents.ActiveListeners(), 0);
    // The ended instance's entry stays.
    EXPECT_EQ(w.state->record.ActiveEvents["CommunityEvent__1"].Score, 12);
    // The schedule empties: the instance ends and the event goes idle.
    w.event->records.clear();
    // The false at the end of the activity list comes only here, when no instance follows the one
    // that ends.
    w.event->OnOneMinute();
    w.Run(1.0);
    EXPECT_FALSE(w.state->record.ActiveEventInstance);
    EXPECT_EQ(w.activity, (std::vector<bool>{true, true, false}));
}

// OnOneMinute isn't called in this test, so the refresh has to come from a timer the event sets
// for the end of its instance.
TEST(CommunityEventEngine, AnEndWithinAMinuteRefreshesExactlyThen) {
    CommunityWorld w;
    w.event->records = {Instance("CommunityEvent__1", kStart + 20s)};
    w.Start();
    const int reads = w.event->scheduleReads;
    w.event->records.clear();
    // The wall clock is set by hand apart from Run, and both must reach the end: Run makes the
    // timer due, and this time is what the pass then sees.
    w.time.now = kStart + 20s;
    w.Run(20.5);
    EXPECT_GT(w.event->scheduleReads, reads);
    EXPECT_FALSE(w.state->record.ActiveEventInstance);
}

// A pause must not start a pass, while coming back starts exactly one, since the schedule may have
// changed in the meantime.
TEST(CommunityEventEngine, APauseRefreshesNothingAResumeDoes) {
    CommunityWorld w;
    w.Start();
    const int reads = w.event->scheduleReads;
    w.event->OnApplicationPaused(true);
    w.Run(1.0);
    EXPECT_EQ(w.event->scheduleReads, reads);
    w.event->OnApplicationPaused(false);
    w.Run(1.0);
    EXPECT_EQ(w.event->scheduleReads, reads + 1);
}

// Start-up needs the trigger task in the tasks' record. Until it is there the event logs that it
// is not ready and waits for a completed task.
TEST(CommunityEventEngine, LockedUntilTheTriggerTaskIsDone) {
    CommunityWorld w;
    w.tasks->record.CompletedTasksHash.clear();
    TestSupport::LogCapture log;
    w.Start();
    EXPECT_FALSE(w.event->IsInited());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "not ready yet"));
    // The record is filled before the signal is fired. A signal for any task retries the start-up,
    // as the failed activation above shows, so it is the record that must already hold the
    // trigger.
    w.tasks->record.CompletedTasksHash.insert(kTrigger);
    w.rewards.bus->Fire(Pebblefen::Tasks::TaskMarker::TaskCompletedSignal{kTrigger});
    w.Run(1.0);
    EXPECT_TRUE(w.event->IsActive());
}

}  // namespace

// Items of the presentation: plain objects of a scene, counted while out.
class ItemsOnAScene final : public Pebblefen::Rewards::ITileParticles {
public:
    Engine::Vec2 ScreenSize() const override { return {540, 960}; }
    // The scene owns the object; the caller gets a plain pointer and must hand the item back
    // through Despawn, or `out` stays above zero.
    Engine::GameObject* Spawn(const Data::RewardData&, const std::string&, Engine::Vec2, float) override {
        ++out;
        return &scene.CreateObject("RewardItem");
    }
    void Despawn(Engine::GameObject& item) override {
        --out;
        runtime.Destroy(item);
    }
    // The flight takes no time here: the callback runs before the call returns.
    void FlyToScreen(const Data::RewardData&, const std::string&, Engine::Vec2, Engine::Vec2, float,
                     std::function<void()> onComplete) override {
        onComplete();
    }
    // The order of these members matters: the runtime takes the clock, and the scene is loaded
    // through the runtime.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml("objects: []\n", "Items.yaml"), "Items",
                                                         Engine::LoadSceneMode::Additive);
    int out = 0;
};

// With a presenter the tier's claim stays open while its reward flies and lands on arrival, once;
// nobody presenting it (no presenter bound) pays it at once.
TEST(CommunityEventEngine, APresentedPersonalTierIsPaidWhenItArrives) {
    for (bool presenter : {true, false}) {
        CommunityWorld w;
        auto items = std::make_shared<ItemsOnAScene>();
        w.services->particles = Di::Optional<Pebblefen::Rewards::ITileParticles>(items);
        // The subscriber is declared optional because one of the two rounds fires the signal with
        // nobody bound to it.
        w.rewards.bus->DeclareSignal<Community::CommunityEventVfx::PresentRewardSignal>().OptionalSubscriber();
        std::vector<Community::CommunityEventVfx::PresentRewardSignal> presented;
        // Declared outside the branch, so it lasts to the end of the round, and after `presented`,
        // so it is destroyed before the list its handler writes to.
        Di::Subscription presenting;
        if (presenter)
            presenting = w.rewards.bus->Subscribe<Community::CommunityEventVfx::PresentRewardSignal>(
                [&](const Community::CommunityEventVfx::PresentRewardSignal& s) {
                    *s.Taken = true;
                    // The copy keeps OnComplete, so the test decides when the reward arrives.
                    // Setting Taken first tells the sender that someone will call it; left false,
                    // the engine pays the reward itself.
                    presented.push_back(s);
                });
        w.Start();
        ASSERT_EQ(*w.event->IncrementEventScore(10), (std::vector<int>{0}));
        const double before = w.rewards.record->record.Currencies[Data::CurrencyType::Coins];
        w.event->GrantPersonalReward(0, w.event->definition.PersonalRewardTrack[0].Reward, {}, {200, 300});
        auto row = w.rewards.Ledger().FindClaimRow(*RewardClaimKeys::PersonalTier("CommunityEvent__1", 0));
        ASSERT_TRUE(row);
        // Only the presented round has a time between the grant and the payment. The claim stays
        // pending through it and the coins don't move until OnComplete is called.
        if (presenter) {
            ASSERT_EQ(presented.size(), 1u);
            EXPECT_EQ(presented[0].PresentationPosition.y, 300);
            EXPECT_TRUE(presented[0].Item);
            EXPECT_EQ(items->out, 1) << "the item flies";
            EXPECT_TRUE(w.rewards.Ledger().IsPending(*row)) << "not paid while it flies";
            EXPECT_DOUBLE_EQ(w.rewards.record->record.Currencies[Data::CurrencyType::Coins], before);
            presented[0].OnComplete();
            presented[0].OnComplete();  // a second arrival pays nothing more
        }
        // Both rounds must end alike: no item left out, the claim landed and exactly one coin
        // added.
        EXPECT_EQ(items->out, 0) << "the item is taken back";
        EXPECT_FALSE(w.rewards.Ledger().IsPending(*row));
        EXPECT_DOUBLE_EQ(w.rewards.record->record.Currencies[Data::CurrencyType::Coins], before + 1)
            << (presenter ? "presented" : "not presented");
    }
}

}  // namespace CommunityTest

namespace CommunityTest {
namespace {

// The co-operative event's tutorial reads the run the player is in, and nothing between runs.
TEST(CommunityEventTutorialSource, GivesTheRunThePlayerIsIn) {
    CommunityWorld w;
    // The source is built before the event starts and kept, so it must ask the event on each call;
    // a value copied here would still be empty after Start.
    const Community::CommunityEventTutorialSource source(w.event);
    EXPECT_EQ(source.ActiveEventInstance(), "") << "before any run";
    w.Start();
    EXPECT_EQ(source.ActiveEventInstance(), "CommunityEvent__1");
    // A source without an event answers like one between runs, so its caller needs no null check.
    const Community::CommunityEventTutorialSource none(nullptr);
    EXPECT_EQ(none.ActiveEventInstance(), "");
}

}  // namespace
}  // namespace CommunityTest
