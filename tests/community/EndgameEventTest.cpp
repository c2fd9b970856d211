// The end-of-content event: it starts only once the story is done, follows the schedule through
// start, replacement and end, pays the rank prize once from the definition the instance ran
// with, and shows the end-of-content notice after the last story task's area is recorded.
#include <gtest/gtest.h>

#include "CommunityWorld.h"
#include "community/EndgameEvent.h"
#include "community/IRankedRewards.h"
#include "community/RankedRewardService.h"
#include "data/AreaData.h"
#include "data/StoryProgress.h"
#include "data/records/EndgameEventState.h"
#include "rewards/ContentEndView.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/RewardClaimKeys.h"

namespace {

using namespace CommunityTest;
using Pebblefen::Community::EndgameEvent;
using Pebblefen::Community::EndgameEventViewData;

// Three story tasks in two areas; the last one repeats (it never enters the completed set).
class ThreeTaskStory final : public Data::IStoryDataLoader {
public:
    // The task ids matter to the tests: `FinishStory` and the expected lists of open tasks repeat
    // them, and the open tasks are expected in this order.
    ThreeTaskStory() {
        areas.push_back({"Beach", {}, false, {Event("Beach-01", "Beach"), Event("Beach-02", "Beach")}});
        areas.push_back({"Cafe", {}, false, {Event("Cafe-01Repeat", "Cafe")}});
    }
    static Data::StoryEvent Event(const std::string& id, const std::string& area) {
        Data::StoryEvent e;
        e.Task.CachedName = id;
        e.Task.AreaNameId = area;
        return e;
    }
    const std::vector<StoryArea>& StoryData() const override { return areas; }
    const std::vector<Data::DialogCharacter>& InitialAvailableNpcs() const override { return npcs; }
    std::optional<std::set<std::string>>& LinkedTasks() override { return linked; }
    std::vector<StoryArea> areas;
    std::vector<Data::DialogCharacter> npcs;
    std::optional<std::set<std::string>> linked;
};

// Stands in for the rank service and notes what the event tells it. `claimed` is filled by the
// tests alone. `foreground` holds the instances whose claim is open in a window.
class Ranked final : public Pebblefen::Community::IRankedRewards {
public:
    void RecordParticipation(Data::RankedRewardState::EventKind, const std::string& id, const std::string&, int score,
                             Pebblefen::Framework::Data::SaveTime) override {
        // Written as "id=score", for example "EndgameEvent__1=22", so one comparison checks both.
        recorded.push_back(id + "=" + std::to_string(score));
    }
    void BeginForegroundClaim(const std::string& id) override { foreground.insert(id); }
    void EndForegroundClaim(const std::string& id) override { foreground.erase(id); }
    bool IsRankClaimed(const std::string& id) const override { return claimed.count(id) != 0; }
    bool TryClaim(const std::string& id) override {
        // Closes the foreground claim but does not add to `claimed`. A test can therefore tell
        // from the missing foreground mark that a claim went through, while `IsRankClaimed` keeps
        // answering what the test set.
        foreground.erase(id);
        return true;
    }
    std::vector<std::string> recorded;
    std::set<std::string> foreground, claimed;
};

// The past variants the boot preloaded, by name.
class PastVariants final : public Pebblefen::Community::IRankedEventDefinitions {
public:
    const Data::CommunityEventData* Community(std::string_view) const override { return nullptr; }
    const Data::PvpCommunityEventData* Pvp(std::string_view) const override { return nullptr; }
    const Data::EndgameEventData* Endgame(std::string_view prefix) const override {
        // Only the exact name matches. Any other prefix gets null, as for a variant that was not
        // preloaded.
        return prefix == past.CachedName ? &past : nullptr;
    }
    Data::EndgameEventData past;
};

// Puts the same coins into the single reward and into the one-item list. The claim test expects
// exactly one paid reward, so paying both fields would show up as two.
Data::CommunityRewardItem Prize(int coins) {
    Data::CommunityRewardItem item;
    item.Reward = RewardsTest::RewardsWorld::Coins(coins);
    item.MultiReward = {item.Reward};
    return item;
}

// The event under test with its definition and schedule replaced by fields. The rest of its
// behaviour is the real class's.
class ScriptedEndgame final : public EndgameEvent {
public:
    using EndgameEvent::EndgameEvent;
    const Data::EndgameEventData& Definition() const override { return definition; }
    Async::Task<std::vector<Pebblefen::Events::ActiveEventRecord>> GetScheduledActiveEvents() override {
        // Counted before the scripted failure, so a read that throws counts as well. The body is a
        // coroutine, so the exception reaches whoever awaits the task.
        ++scheduleReads;
        if (failures > 0) {
            --failures;
            throw std::runtime_error("schedule unreachable");
        }
        co_return records;
    }
    Data::EndgameEventData definition;
    std::vector<Pebblefen::Events::ActiveEventRecord> records;
    int failures = 0;
    int scheduleReads = 0;
};

// Adds the endgame event to the community world and shares its bus, scheduler, clock, backend and
// documents. The base is built first, so the members below can use its fields in their
// initializers.
struct EndgameWorld : CommunityWorld {
    EndgameWorld() {
        auto& bus = *rewards.bus;
        // The signals have to be declared before anything subscribes to them or fires them, which
        // includes the subscription below and the event's own `Initialize`. Optional subscribers
        // let a test fire or receive them without a listener for each one.
        bus.DeclareSignal<EndgameEvent::ClaimEndgameRewardSignal>().OptionalSubscriber();
        bus.DeclareSignal<EndgameEvent::EventActivityChangedSignal>().OptionalSubscriber();
        bus.DeclareSignal<EndgameEvent::LeaderboardUpdated>().OptionalSubscriber();
        bus.DeclareSignal<EndgameEvent::ShowEventViewSignal>().OptionalSubscriber();
        // The base world may have declared this signal already, so it is declared only when it is
        // still absent.
        if (!bus.IsDeclared<Pebblefen::Rewards::CurrencyTracker::CurrencySignal>())
            bus.DeclareSignal<Pebblefen::Rewards::CurrencyTracker::CurrencySignal>().OptionalSubscriber();
        // Keeps each activity change in order, so tests can tell "never announced" (empty) from
        // "announced once" and check the last value.
        subs.push_back(bus.Subscribe<EndgameEvent::EventActivityChangedSignal>(
            [this](const EndgameEvent::EventActivityChangedSignal& s) { endgameActivity.push_back(s.IsActive); }));
        rewards.LandAtOnce();
        endgame->definition.CachedName = "EndgameEvent";
        // The tests' scores sit around this bound: 4 stays out of a group, while 10, 22 and 30 get
        // in.
        endgame->definition.GroupRegistrationScore = 5;
        // Three distinct amounts, so the coins paid tell which place was used.
        endgame->definition.LeaderboardRewards = {Prize(300), Prize(200), Prize(100)};
        endgame->records = {Instance("EndgameEvent__1")};
        past->past.CachedName = "EndgameEventSpring";
        // Different in amounts and in length from the current list, so a prize taken from the
        // wrong definition cannot pass.
        past->past.LeaderboardRewards = {Prize(70), Prize(7)};
    }
    // Runs before any member is destroyed, so the event is shut down while its bus, ledger and
    // records still exist.
    ~EndgameWorld() { endgame->Dispose(); }

    // The repeatable task is marked by its count and not by the set, as the game records it.
    // Calling this after some tasks are already in the set is harmless.
    void FinishStory() {
        auto& t = tasks->record;
        t.CompletedTasksHash.insert({"Beach-01", "Beach-02"});
        t.TaskCompletionCount["Cafe-01Repeat"] = 1;
    }
    void StartEndgame() {
        endgame->Initialize();
        // Gives the refresh begun by `Initialize` time to finish, including an upload if the
        // stored score calls for one.
        Run(1.0);
    }
    // Creates the entry when it is absent. Tests use this to store a score before the event has
    // started the instance.
    Data::EndgameEventState::ActiveEventEntry& Entry(const std::string& id = "EndgameEvent__1") {
        return endgameState->record.ActiveEvents[id];
    }
    // The windows requested so far that carry this event's data and say it has ended. The pointer
    // form of `any_cast` gives null for other windows' data, so they are skipped without an
    // exception.
    std::vector<EndgameEventViewData> EndViews() const {
        std::vector<EndgameEventViewData> views;
        for (const auto& s : shown)
            if (const auto* d = std::any_cast<EndgameEventViewData>(&s.Data); d && d->Event.IsEventEnded)
                views.push_back(*d);
        return views;
    }
    // What the ledger holds under the instance's rank key. No row, or a row without a reward set,
    // gives an empty list, so "nothing paid" needs no special case in the tests.
    std::vector<Data::RewardData> Paid(const std::string& id) {
        auto row = rewards.Ledger().FindClaimRow(*Pebblefen::Rewards::RewardClaimKeys::Rank(id));
        if (!row) return {};
        auto set = rewards.Ledger().RowSet(*row);
        return set ? set->Rewards : std::vector<Data::RewardData>{};
    }

    std::shared_ptr<ThreeTaskStory> story = std::make_shared<ThreeTaskStory>();
    std::shared_ptr<Ranked> ranked = std::make_shared<Ranked>();
    std::shared_ptr<PastVariants> past = std::make_shared<PastVariants>();
    std::shared_ptr<TestSupport::RecordStub<Data::EndgameEventState>> endgameState =
        std::make_shared<TestSupport::RecordStub<Data::EndgameEventState>>();
    // The schedule is left out because `ScriptedEndgame` answers for it. The ledger belongs to
    // `rewards`, so its pointer here has a deleter that does nothing.
    std::shared_ptr<Community::CommunityEventServices> endgameServices =
        std::make_shared<Community::CommunityEventServices>(
            rewards.bus, scheduler, Unowned<Pebblefen::Framework::Core::ITimeProvider>(time),
            std::make_shared<Pebblefen::Accounts::ServerFunctions>(Unowned<Backend::IFunctions>(backend)),
            Unowned<Backend::IDocumentDatabase>(documents), Unowned<Pebblefen::Rewards::ISocialUserProvider>(player),
            tasks, std::shared_ptr<Pebblefen::Rewards::RewardLedger>(&rewards.Ledger(), [](auto*) {}), rewards.landing,
            Di::Optional<Backend::IAuthentication>(Unowned<Backend::IAuthentication>(auth)),
            Di::Optional<Pebblefen::Events::EventSchedule>(), Di::Optional<Pebblefen::Core::IServerSettings>(),
            Di::Optional<Pebblefen::Core::ISendAnalyticsCommand>(rewards.command),
            Di::Optional<Pebblefen::Framework::Data::ISaveCommits>(),
            Di::Optional<Pebblefen::Framework::Core::IntervalTimers>(),
            Di::Optional<Pebblefen::Framework::Core::IApplicationLifecycle>(),
            Di::Optional<Community::CommunityEventServices::Strip>(),
            Di::Optional<Pebblefen::Ui::DynamicViewPresenter>(), Di::Optional<Community::IRankedRewards>(ranked));
    std::shared_ptr<ScriptedEndgame> endgame = std::make_shared<ScriptedEndgame>(
        endgameServices, endgameState, rewards.data, story, Di::Optional<Community::IRankedEventDefinitions>(past));
    std::vector<bool> endgameActivity;
};

// A one-off task is done when it is in the completed set, a repeatable one when its count is above
// zero.
TEST(StoryProgress, ARepeatableStoryTaskCountsOnceCompletedAndGridTasksByTheirSet) {
    struct Case {
        const char* what;
        std::set<std::string> completed;
        std::map<std::string, int> counts;
        bool done;
        std::vector<std::string> left;
    };
    // In the last row the set has three entries and the story three tasks, and the repeatable has
    // its count, yet Beach-02 is open. Comparing totals would call that story done, so each story
    // task has to be looked up by name.
    const Case cases[] = {
        {"nothing done", {}, {}, false, {"Beach-01", "Beach-02", "Cafe-01Repeat"}},
        {"the repeatable never enters the set", {"Beach-01", "Beach-02"}, {}, false, {"Cafe-01Repeat"}},
        {"a repeat counted zero times", {"Beach-01", "Beach-02"}, {{"Cafe-01Repeat", 0}}, false, {"Cafe-01Repeat"}},
        {"the repeatable completed once", {"Beach-01", "Beach-02"}, {{"Cafe-01Repeat", 1}}, true, {}},
        {"as many grid tasks as story tasks, one story task open",
         {"Beach-01", "Grid-07", "Grid-08"},
         {{"Cafe-01Repeat", 3}},
         false,
         {"Beach-02"}},
    };
    ThreeTaskStory story;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Data::TaskState tasks;
        tasks.CompletedTasksHash = c.completed;
        tasks.TaskCompletionCount = c.counts;
        EXPECT_EQ(Data::StoryProgress::IsStoryDone(story, tasks), c.done);
        EXPECT_EQ(Data::StoryProgress::IncompleteTasks(story, tasks), c.left);
    }
    // A story without areas has no open task, yet it must not count as done, or a player whose
    // story data is empty would enter the endgame.
    ThreeTaskStory empty;
    empty.areas.clear();
    EXPECT_FALSE(Data::StoryProgress::IsStoryDone(empty, Data::TaskState{}));
}

TEST(EndgameEvent, APlayerWithStoryTasksLeftStartsNoInstanceUntilTheStoryIsDone) {
    EndgameWorld w;
    w.tasks->record.CompletedTasksHash.insert({"Beach-01", "Beach-02"});
    w.StartEndgame();
    // Initialization completes even though no instance may start, so the later refresh is an
    // ordinary one and not a retry.
    EXPECT_TRUE(w.endgame->IsInited());
    EXPECT_FALSE(w.endgame->IsActive());
    EXPECT_FALSE(w.endgameState->record.IsActive());

    // The repeatable last task done: the next refresh starts the instance.
    w.tasks->record.TaskCompletionCount["Cafe-01Repeat"] = 1;
    // The test calls the minute tick itself. Finishing the task in the record alone sends no
    // signal, so this refresh is what notices it.
    w.endgame->OnOneMinute();
    w.Run(1.0);
    EXPECT_TRUE(w.endgame->IsActive());
    EXPECT_EQ(w.endgame->ActiveEventInstance(), "EndgameEvent__1");
    EXPECT_EQ(w.endgameActivity, std::vector<bool>{true});
    // A score of 0 below the registration score: no upload, no group, no listener.
    EXPECT_TRUE(w.backend.names.empty());
    EXPECT_FALSE(w.endgame->HasFeedListener());
}

TEST(EndgameEvent, OrderPointsRaiseTheScoreUploadJoinAGroupAndFollowItsLeaderboard) {
    EndgameWorld w;
    w.FinishStory();
    w.StartEndgame();
    ASSERT_TRUE(w.endgame->IsActive());
    // The rival's row exists before the player joins, so the first leaderboard delivered can
    // already hold both players.
    w.OtherRow("rival", 40, "EndgameEvent__1");
    // The fraction is cut off, not rounded: 22.9 adds 22 points, where rounding would give 23.
    w.rewards.bus->Fire(Pebblefen::Rewards::CurrencyTracker::CurrencySignal{0, 0, 0, nullptr,
                                                                            Data::CurrencyType::EndgamePoints, 22.9f});
    // Another currency on the same signal must be ignored. If it counted, the score would be 27
    // and a second upload might follow.
    w.rewards.bus->Fire(
        Pebblefen::Rewards::CurrencyTracker::CurrencySignal{0, 0, 0, nullptr, Data::CurrencyType::Gems, 5});
    w.Run(1.0);
    EXPECT_EQ(w.Entry().Score, 22);
    // Checks the saved copy as well as the live record, so points that were added but not saved
    // would fail here.
    EXPECT_EQ(w.endgameState->saved.ActiveEvents["EndgameEvent__1"].Score, 22);
    ASSERT_EQ(w.backend.payloads.size(), 1u);
    EXPECT_EQ(w.backend.payloads[0].at("Score"), 22);
    EXPECT_EQ(w.Entry().GroupId, "g1");
    EXPECT_EQ(w.ranked->recorded, std::vector<std::string>{"EndgameEvent__1=22"});
    EXPECT_TRUE(w.endgame->HasFeedListener());
    ASSERT_EQ(w.endgame->Leaderboard().size(), 2u);
    // The rival's 40 ranks above the player's 22.
    EXPECT_EQ(w.endgame->Leaderboard()[0].UserId, "rival");
}

TEST(EndgameEvent, OrdinalSuffixes) {
    // The last two digits decide first: 11, 12 and 13 take "th", so 111 and 113 do too. Otherwise
    // the last digit decides: 21 and 1001 take "st", 102 takes "nd".
    const std::pair<int, const char*> cases[] = {{0, "th"},   {1, "st"},   {2, "nd"},   {3, "rd"},  {4, "th"},
                                                 {11, "th"},  {12, "th"},  {13, "th"},  {21, "st"}, {102, "nd"},
                                                 {111, "th"}, {113, "th"}, {1001, "st"}};
    for (const auto& [n, suffix] : cases) EXPECT_EQ(EndgameEvent::GetOrdinalSuffix(n), suffix) << n;
}

// How an instance leaves: the schedule drops it or lists another; the end window follows only for
// a registered player whose rank is not claimed, and a replacement starts only with the story done.
TEST(EndgameEvent, EndTransitions) {
    // `endView` says whether the end window is expected, and `activeAfter` which instance runs
    // after the change. Nullopt means none.
    struct Case {
        const char* what;
        int score;
        bool rankClaimed;
        bool replaced;
        bool storyTaskAdded;
        bool endView;
        std::optional<std::string> activeAfter;
    };
    const Case cases[] = {
        {"ended, registered", 30, false, false, false, true, std::nullopt},
        {"ended below the registration score", 4, false, false, false, false, std::nullopt},
        {"ended with the rank already claimed", 30, true, false, false, false, std::nullopt},
        {"replaced, story done", 30, false, true, false, true, "EndgameEvent__2"},
        {"replaced after new story tasks", 30, false, true, true, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EndgameWorld w;
        w.FinishStory();
        w.StartEndgame();
        ASSERT_TRUE(w.endgame->IsActive());
        // Compared with the registration score of 5: 30 registers the player, 4 does not.
        w.endgame->IncrementEventScore(c.score);
        w.Run(1.0);
        // Set after the event has started and before the refresh that ends it, because the claim
        // state matters at the moment the instance leaves.
        if (c.rankClaimed) w.ranked->claimed.insert("EndgameEvent__1");
        // Reopens the story while the event runs. The old instance must still end with its window,
        // but the listed replacement may not start.
        if (c.storyTaskAdded) w.story->areas.back().StoryEvents.push_back(ThreeTaskStory::Event("Cafe-02", "Cafe"));
        w.endgame->records =
            c.replaced ? std::vector{Instance("EndgameEvent__2")} : std::vector<Pebblefen::Events::ActiveEventRecord>{};
        w.endgame->OnOneMinute();
        w.Run(1.0);
        const auto views = w.EndViews();
        ASSERT_EQ(views.size(), c.endView ? 1u : 0u);
        if (c.endView) {
            EXPECT_EQ(views[0].Event.EventId, "EndgameEvent__1");
            EXPECT_EQ(views[0].Event.PersonalScore, c.score);
            // A very low priority, below the -1 of the content end notice.
            EXPECT_EQ(w.shown.back().Priority, -100);
            // The foreground claim is open as soon as the window is requested, which leaves the
            // prize to the player's own claim there.
            EXPECT_TRUE(w.ranked->foreground.count("EndgameEvent__1"));
        }
        EXPECT_EQ(w.endgame->ActiveEventInstance(), c.activeAfter);
        // The last announcement has to match the outcome: true when a replacement runs, false when
        // nothing does.
        EXPECT_EQ(w.endgameActivity.back(), c.activeAfter.has_value());
        // The old rows stay until the next group's documents arrive.
        if (c.score >= 5 && !c.activeAfter) {
            EXPECT_FALSE(w.endgame->Leaderboard().empty());
        }
    }
}

TEST(EndgameEvent, AnInstanceEndingWithinAMinuteEndsOnTheDotByItsTimer) {
    EndgameWorld w;
    w.FinishStory();
    // Ends 30 seconds after the start, sooner than a minute tick could be relied on to notice it.
    w.endgame->records = {Instance("EndgameEvent__1", kStart + 30s)};
    w.StartEndgame();
    ASSERT_TRUE(w.endgame->IsActive());
    w.endgame->records.clear();
    // The test never calls the minute tick, so a further read after this point comes from the
    // event's own timer.
    const int reads = w.endgame->scheduleReads;
    // Puts the clock past the end before the scheduler runs the 31 seconds, so the instance counts
    // as over when the timer fires.
    w.time.now = kStart + 31s;
    w.Run(31.0);
    EXPECT_GT(w.endgame->scheduleReads, reads);
    EXPECT_FALSE(w.endgame->ActiveEventInstance());
}

// The prize of a claim: the place's item, the last one beyond the list and without a row, from
// the definition the instance ran with (a past variant's too); paid once under the rank key.
TEST(EndgameEvent, TheClaimPaysThePlacesPrizeOnceWithTheIndexFallback) {
    // `index` is the zero-based place: 0 pays the first prize. Both -1 (no row for the player) and
    // 7 (beyond the three prizes) pay the last one, 100.
    struct Case {
        const char* instance;
        int index;
        int coins;
    };
    const Case cases[] = {
        {"EndgameEvent__1", 0, 300},     {"EndgameEvent__1", 1, 200},  {"EndgameEvent__1", 2, 100},
        {"EndgameEvent__1", 7, 100},     {"EndgameEvent__1", -1, 100}, {"EndgameEventSpring__3", 0, 70},
        {"EndgameEventSpring__3", 4, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.instance) + " " + std::to_string(c.index));
        EndgameWorld w;
        w.endgame->Initialize();
        // The score is stored by hand, with no story finished and no instance started, so the
        // claim has to work for an instance that is no longer active.
        w.endgameState->record.ActiveEvents[c.instance].Score = 40;
        w.ranked->foreground.insert(c.instance);
        // Fired straight after `Initialize` with no time run in between, so the claim handler has
        // to be subscribed by the time that call returns.
        w.rewards.bus->Fire(EndgameEvent::ClaimEndgameRewardSignal{c.instance, c.index});
        w.Run(0.5);
        const auto paid = w.Paid(c.instance);
        ASSERT_EQ(paid.size(), 1u);
        EXPECT_EQ(paid[0].Value, std::to_string(c.coins));
        EXPECT_FALSE(w.ranked->foreground.count(c.instance));
        // A second claim is refused by the rank key.
        const auto rows = w.rewards.Rows().size();
        w.rewards.bus->Fire(EndgameEvent::ClaimEndgameRewardSignal{c.instance, 0});
        EXPECT_EQ(w.rewards.Rows().size(), rows);
    }
}

// With an empty prize list there is no last item to fall back on. Nothing is written to the ledger
// and the rank service is not told that the claim is finished, so the claim is not used up.
TEST(EndgameEvent, AClaimWithoutPrizesKeepsTheForegroundClaimOpen) {
    EndgameWorld w;
    w.endgame->definition.LeaderboardRewards.clear();
    w.endgame->Initialize();
    w.ranked->foreground.insert("EndgameEvent__1");
    w.rewards.bus->Fire(EndgameEvent::ClaimEndgameRewardSignal{"EndgameEvent__1", 0});
    EXPECT_TRUE(w.Paid("EndgameEvent__1").empty());
    EXPECT_TRUE(w.ranked->foreground.count("EndgameEvent__1"));
}

TEST(EndgameEvent, AFailedFirstRefreshIsRetriedByTheNextCompletedTask) {
    EndgameWorld w;
    w.FinishStory();
    w.endgame->failures = 1;
    w.StartEndgame();
    EXPECT_FALSE(w.endgame->IsInited());
    // Both flags have to be down after the failure. If the in-progress flag stayed up, a later
    // attempt would look like one already running.
    EXPECT_FALSE(w.endgame->IsInitInProgress());
    EXPECT_FALSE(w.endgame->IsActive());
    // Not a story task: the retry hangs on any completed task, not on story progress, which is
    // already complete here.
    w.rewards.bus->Fire(Pebblefen::Tasks::TaskMarker::TaskCompletedSignal{"Grid-03"});
    w.Run(1.0);
    EXPECT_TRUE(w.endgame->IsInited());
    EXPECT_FALSE(w.endgame->IsInitInProgress());
    EXPECT_TRUE(w.endgame->IsActive());
}

TEST(EndgameEvent, AFailedActivationIsRunAgainByTheNextRefresh) {
    EndgameWorld w;
    w.FinishStory();
    // Above the registration score before the start, so activation has to upload at once and meets
    // the scripted refusal.
    w.Entry().Score = 10;
    w.backend.failures = 1;
    w.StartEndgame();
    // The upload failed: stored active, but no activity signal yet.
    EXPECT_TRUE(w.endgameActivity.empty());
    w.endgame->OnOneMinute();
    w.Run(1.0);
    // Exactly one announcement: the failed attempt stayed silent, and the repeated one announced
    // the event after its upload succeeded.
    EXPECT_EQ(w.endgameActivity, std::vector<bool>{true});
    EXPECT_EQ(w.Entry().GroupId, "g1");
}

TEST(EndgameEvent, TheLastStoryTaskShowsTheContentEndOnceItsAreaIsRecorded) {
    EndgameWorld w;
    w.StartEndgame();
    const auto contentEnds = [&w] {
        int n = 0;
        for (const auto& s : w.shown)
            n += s.ViewToShow == Pebblefen::Ui::ViewType::Of<Pebblefen::Rewards::ContentEndView>();
        return n;
    };
    // A story task, but not the last one open, so no notice may follow.
    w.tasks->record.CompletedTasksHash.insert("Beach-01");
    w.rewards.bus->Fire(Pebblefen::Tasks::TaskMarker::TaskCompletedSignal{"Beach-01"});
    w.Run(0.5);
    EXPECT_EQ(contentEnds(), 0);
    w.FinishStory();
    w.rewards.bus->Fire(Pebblefen::Tasks::TaskMarker::TaskCompletedSignal{"Cafe-01Repeat"});
    w.Run(0.5);
    EXPECT_EQ(contentEnds(), 0);  // the area's celebration has not been recorded yet
    // Only the record changes and no further signal is fired: the notice started by the earlier
    // task is still waiting and has to see the area by itself.
    w.tasks->record.CompletedAreas.push_back("Cafe");
    w.Run(0.5);
    EXPECT_EQ(contentEnds(), 1);
    EXPECT_EQ(w.shown.back().Priority, -1);
    // A repeat of the repeatable task shows nothing more.
    w.tasks->record.TaskCompletionCount["Cafe-01Repeat"] = 2;
    w.rewards.bus->Fire(Pebblefen::Tasks::TaskMarker::TaskCompletedSignal{"Cafe-01Repeat"});
    w.Run(0.5);
    EXPECT_EQ(contentEnds(), 1);
}

}  // namespace
