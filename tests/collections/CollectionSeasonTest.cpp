// The collection seasons over a scripted schedule: the trigger task, a first season, a resumed
// one, an ended and a replaced one, an end in the last minute, overlapping refreshes; the
// fortune shop's mark, its refusal and its purchase (once, replayed after a stop); prestige
// rounds; the analytics' parameters.
#include <gtest/gtest.h>

#include "CollectionSeasonWorld.h"
#include "collections/CollectionsFortuneShopView.h"
#include "collections/CollectionsListViewLegacy.h"
#include "collections/PrestigeCollectionResetCommand.h"
#include "rewards/RewardClaimKeys.h"

namespace CollectionsTest {
namespace {

// ---- Season transitions ------------------------------------------------------------------------

struct TransitionCase {
    const char* name;
    // The instance in the record before the service starts; nullopt means no season was saved.
    std::optional<std::string> saved;
    // Instances in the order the feed lists them. The order matters, since the first one becomes
    // the season.
    std::vector<std::string> scheduled;
    // The text that Instance() gives, where "(none)" means the record holds no instance.
    std::string instanceAfter;
    // Lines beginning with "Event", compared whole and in order, so an end must come before the
    // start that follows it.
    std::vector<std::string> seasonEvents;
    int endPopups;
    // Expected offer refresh signals over the whole case. A season that ends and is replaced at
    // once still expects a single one.
    int offersRefreshed;
};

class SeasonTransition : public testing::TestWithParam<TransitionCase> {};

// Each case saves an instance, schedules some and starts the service, then checks the record, the
// events, the popups and the offers against the same row. A last refresh with the same schedule
// shows that the transition isn't repeated.
TEST_P(SeasonTransition, FollowsTheFirstScheduledCollection) {
    const auto& c = GetParam();
    SeasonWorld w;
    w.collections.record->Data().ActiveEventInstance = c.saved;
    // Leftover from an earlier season, put there to see whether the transition clears it. The
    // world's constructor leaves a guaranteed shard candidate for the same purpose.
    w.collections.record->Data().ConsecutiveDuplicatesByRarity["1"] = 3;
    std::vector<Pebblefen::Events::ActiveEventRecord> records;
    for (const auto& id : c.scheduled) records.push_back(Record(id));
    w.feed.Set(records);
    w.Start();
    EXPECT_TRUE(w.Service().IsInited());
    EXPECT_EQ(w.Instance(), c.instanceAfter);
    EXPECT_EQ(w.SeasonEvents(), c.seasonEvents);
    EXPECT_EQ(w.EndPopups(), c.endPopups);
    EXPECT_EQ(w.offersRefreshed, c.offersRefreshed);
    // A start is a new instance that differs from the saved one. FirstSeason and ReplacedByTheNext
    // qualify; ResumedAfterARestart doesn't as both are Mem__1, and Ended doesn't as nothing runs
    // afterwards.
    const bool started = c.instanceAfter != "(none)" && c.saved != c.instanceAfter;
    EXPECT_EQ(w.Service().IsIntroduced(), started) << "a season started in this run";
    EXPECT_EQ(w.collections.record->Data().ConsecutiveDuplicatesByRarity.empty(), started)
        << "the pity counters restart with a season";
    // The candidates follow the same rule as the pity counters: gone after a start, kept when a
    // season is resumed or just ends.
    EXPECT_EQ(w.offers->Data().GuaranteedShardCandidates.empty(), started);
    if (c.instanceAfter == "(none)")
        EXPECT_EQ(w.collections.record->Data().EndDate, Pebblefen::Framework::Data::SaveTime::min());
    else
        EXPECT_EQ(w.collections.record->Data().EndDate, kStart + 24h);
    // A second refresh of the same schedule changes nothing.
    const auto before = w.events->sent.size();
    // The size was taken just before this call and covers every analytics line, so a repeated
    // EventActive would fail here too.
    w.Refresh();
    EXPECT_EQ(w.events->sent.size(), before);
    EXPECT_EQ(w.Instance(), c.instanceAfter);
}

// In ReplacedByTheNext a newer instance of the old collection, Mem__3, is listed second. The
// service must take Next__2 for its place in the list and not prefer the collection it already
// ran.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeasonTransition,
    testing::Values(
        TransitionCase{"NoneScheduledNoneSaved", std::nullopt, {}, "(none)", {}, 0, 0},
        TransitionCase{
            "FirstSeason", std::nullopt, {"Mem__1"}, "Mem__1", {"EventStart EventId=Mem EventInstanceId=Mem__1"}, 0, 1},
        TransitionCase{"ResumedAfterARestart",
                       "Mem__1",
                       {"Mem__1"},
                       "Mem__1",
                       {"EventActive EventId=Mem EventInstanceId=Mem__1"},
                       0,
                       0},
        TransitionCase{"Ended", "Mem__1", {}, "(none)", {"EventEnd EventId=Mem EventInstanceId=Mem__1"}, 1, 1},
        TransitionCase{
            "ReplacedByTheNext",
            "Mem__1",
            {"Next__2", "Mem__3"},
            "Next__2",
            {"EventEnd EventId=Mem EventInstanceId=Mem__1", "EventStart EventId=Next EventInstanceId=Next__2"},
            1,
            1}),
    [](const testing::TestParamInfo<TransitionCase>& p) { return std::string(p.param.name); });

TEST(CollectionSeason, WaitsForTheTriggerTaskThenSwitchesOnAtTheNextCompletedTask) {
    SeasonWorld w;
    // The world's constructor marks the trigger task as completed, so this test has to take it out
    // before the service starts.
    w.tasks->Data().CompletedTasksHash.clear();
    w.feed.Set({Record("Mem__1")});
    TestSupport::LogCapture log;
    w.Start();
    EXPECT_FALSE(w.Service().IsInited());
    EXPECT_TRUE(log.HasFrom(Engine::LogLevel::Info, "Collections not ready yet"));
    EXPECT_TRUE(w.feed.names.empty()) << "no schedule asked before the trigger";
    // The record is changed before the signal fires: the signal is sent empty here, and the
    // service finds the completed trigger in the record.
    w.tasks->Data().CompletedTasksHash.insert(Trigger);
    w.bus.Fire(Pebblefen::Tasks::TaskMarker::TaskCompletedSignal{});
    w.Settle();
    EXPECT_TRUE(w.Service().IsInited());
    EXPECT_EQ(w.Instance(), "Mem__1");
}

// Saving the instance and announcing the season are two steps. The first happens at once; the
// event and the introduced flag wait until the display shows nothing.
TEST(CollectionSeason, TheStartWaitsForAClearScreen) {
    SeasonWorld w;
    w.display->nothing = false;
    w.feed.Set({Record("Mem__1")});
    // Start already runs its frames, so the missing event below means that the service is waiting
    // and not that it had too little time.
    w.Start();
    EXPECT_EQ(w.Instance(), "Mem__1") << "saved at once";
    EXPECT_TRUE(w.SeasonEvents().empty());
    EXPECT_FALSE(w.Service().IsIntroduced());
    w.display->nothing = true;
    w.Settle();
    EXPECT_EQ(w.SeasonEvents(), std::vector<std::string>{"EventStart EventId=Mem EventInstanceId=Mem__1"});
    EXPECT_TRUE(w.Service().IsIntroduced());
}

// A saved instance with an empty schedule makes the start end the season, as in the Ended case
// above.
TEST(CollectionSeason, TheEndPopupNamesTheEndingCollectionAndTheBookCloses) {
    SeasonWorld w;
    w.collections.record->Data().ActiveEventInstance = "Mem__1";
    w.Start();
    ASSERT_EQ(w.EndPopups(), 1);
    // Copies of the shown signals are kept in order, so the last one is the popup; the count
    // checked before this makes sure that there is one to read.
    const auto& popup = w.views.back();
    EXPECT_EQ(popup.Priority, Season::EndPopupPriority);
    EXPECT_FALSE(popup.OverlayClickClosesView);
    // The cast throws if the popup carries data of another type, which fails the test before any
    // text is compared.
    const auto& data = std::any_cast<const Pebblefen::Tutorial::CollectionsPopupViewData&>(popup.Data);
    // Title, Icon and Bg come from Mem's own config in the world's specs, so the popup must still
    // know the ending collection after the record has let go of it.
    EXPECT_EQ(data.Title, "Memories");
    EXPECT_EQ(data.Caption1, "This collection event is over!");
    EXPECT_EQ(data.Caption2, "Stay tuned for more!");
    EXPECT_EQ(data.ButtonText, "CLOSE");
    EXPECT_EQ(data.Icon, "EndPic");
    EXPECT_EQ(data.Bg, "EndBack");
    // The hide signals are compared in order: the shop and the set view go before the list.
    EXPECT_EQ(w.hidden, (std::vector<std::string>{"CollectionsFortuneShopView", "CollectionsSetViewLegacy",
                                                  "CollectionsListViewLegacy"}));
}

struct EndTimerCase {
    const char* name;
    // Time from the world's present to the season's end; a negative value puts the end in the
    // past.
    Engine::UtcTime::duration left;
    // Whether the service should hold a timer for the end: yes at 45 seconds, no at 90, and no
    // once the end has passed.
    bool timer;
};

class SeasonEndTimer : public testing::TestWithParam<EndTimerCase> {};

// The 45-second case is followed through to its end; the other two stop after checking that no
// timer is set.
TEST_P(SeasonEndTimer, AnEndInTheLastMinuteHasATimerOfItsOwn) {
    const auto& c = GetParam();
    SeasonWorld w;
    w.feed.Set({Record("Mem__1", w.time.Now() + c.left)});
    w.Start();
    // The season starts even where its end has passed, because the schedule still lists it. It is
    // the listing that decides, as the emptied feed shows further down.
    ASSERT_EQ(w.Instance(), "Mem__1");
    EXPECT_EQ(w.Service().EndTimerDue().has_value(), c.timer);
    if (!c.timer) return;
    // At the end the schedule lists nothing: the timer's refresh ends the season.
    w.feed.Set({});
    // The clock is moved to the end in one step, and the frames run below give the timer and its
    // refresh the turns they need.
    w.Advance(c.left);
    // The feed was emptied above, so the cached schedule is dropped to let the timer's refresh see
    // the new answer.
    w.schedule.InvalidateCache();
    const double seconds = std::chrono::duration<double>(c.left).count();
    // Ten frames for each second left and 40 more: 45 seconds give 450 + 40 = 490 frames.
    for (int i = 0; i < static_cast<int>(seconds * 10) + 40; ++i) w.Frame();
    EXPECT_EQ(w.Instance(), "(none)");
    EXPECT_EQ(w.EndPopups(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeasonEndTimer,
                         testing::Values(EndTimerCase{"FortyFiveSecondsAhead", 45s, true},
                                         EndTimerCase{"NinetySecondsAhead", 90s, false},
                                         EndTimerCase{"AlreadyOver", -5s, false}),
                         [](const testing::TestParamInfo<EndTimerCase>& p) { return std::string(p.param.name); });

// Three refreshes are under way together and could each find Mem__1 outdated. Only one of them may
// carry out the change, so there is one end, one start and one popup.
TEST(CollectionSeason, OverlappingRefreshesStartTheSeasonOnce) {
    SeasonWorld w;
    w.feed.Set({Record("Mem__1")});
    w.Start();
    w.feed.Set({Record("Next__1")});
    // Start has already fetched the schedule with Mem__1, so the cache is dropped before the
    // refreshes ask again.
    w.schedule.InvalidateCache();
    auto a = w.scheduler.Start(w.Service().RefreshActiveEvent());
    auto b = w.scheduler.Start(w.Service().RefreshActiveEvent());
    auto c = w.scheduler.Start(w.Service().RefreshActiveEvent());
    // All three run on the same frames, for at most 80 of them. The assertion after the loop turns
    // a refresh that hangs into a failure instead of an endless test.
    for (int i = 0; i < 80 && !(a.IsDone() && b.IsDone() && c.IsDone()); ++i) w.Frame();
    ASSERT_TRUE(a.IsDone() && b.IsDone() && c.IsDone());
    EXPECT_EQ(w.Instance(), "Next__1");
    // The collection id is part of the prefix because Mem's own EventStart from the first start is
    // in the list as well.
    EXPECT_EQ(w.events->Starting("EventStart EventId=Next").size(), 1u);
    EXPECT_EQ(w.events->Starting("EventEnd").size(), 1u);
    EXPECT_EQ(w.EndPopups(), 1);
}

// An empty schedule ends a season, but a failed request says nothing about it: the instance stays
// and no end popup appears.
TEST(CollectionSeason, AFailedScheduleLeavesTheSeasonAsItWas) {
    SeasonWorld w;
    w.collections.record->Data().ActiveEventInstance = "Mem__1";
    w.feed.fault = std::make_exception_ptr(std::runtime_error("offline"));
    TestSupport::LogCapture log;
    w.Start();
    EXPECT_TRUE(w.Service().IsInited()) << "the minute tick tries again";
    EXPECT_EQ(w.Instance(), "Mem__1");
    EXPECT_EQ(w.EndPopups(), 0);
}

// ---- The fortune shop --------------------------------------------------------------------------

struct ShopWorld : SeasonWorld {
    // The saved and the scheduled instance are the same, so the season is resumed: no end popup
    // and no new start. The service is running when the constructor returns, so a test that needs
    // state in place before the start uses SeasonWorld itself.
    ShopWorld() {
        collections.record->Data().ActiveEventInstance = "Mem__1";
        feed.Set({Record("Mem__1")});
        Start();
    }
    // Holds surplus copies of Sun_2 (3 stars each).
    void Surplus(int copies) { collections.Hold("Sun_2", copies + 1); }
};

struct BadgeCase {
    // Total value of the duplicates, to be measured against the shop's costs of 10, 25 and 50.
    int value;
    // The highest cost not above the value, or 0 below the cheapest entry.
    int markAfterOpening;
};

class FortuneShopMark : public testing::TestWithParam<BadgeCase> {};

TEST_P(FortuneShopMark, OpeningTheShopMarksTheLastEntryTheDuplicatesPay) {
    ShopWorld w;
    // Sun_0 (1 star) copies make the value exactly.
    w.collections.Hold("Sun_0", GetParam().value + 1);
    ASSERT_EQ(w.duplicates->GetAmount(), GetParam().value);
    w.Service().ShowFortuneShop();
    // A value of 30 covers 10 and 25 but not 50, so the mark is 25. Exactly 10 reaches the entry
    // at 10, and 80 stays at 50 because there is none higher.
    EXPECT_EQ(w.collections.record->Data().LastFortuneShopThresholdCrossed, GetParam().markAfterOpening);
    const auto& data =
        std::any_cast<const Pebblefen::Collections::CollectionsFortuneShopView::CollectionsFortuneShopViewData&>(
            w.views.back().Data);
    EXPECT_EQ(data.DuplicatesValue, GetParam().value);
    // The view gets every entry whatever the duplicates are worth, even at a value of 0.
    EXPECT_EQ(data.Rewards.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Values, FortuneShopMark,
                         testing::Values(BadgeCase{0, 0}, BadgeCase{9, 0}, BadgeCase{10, 10}, BadgeCase{30, 25},
                                         BadgeCase{50, 50}, BadgeCase{80, 50}));

// The whole purchase runs inside the signal: duplicates are taken, the number goes up, the reward
// is granted under that number, and the pending copy is cleared.
TEST(FortuneShop, APurchaseTakesItsDuplicatesAndGrantsOnceUnderItsNumber) {
    ShopWorld w;
    w.Surplus(2);  // worth 6
    // Set by hand to something other than 0, so that the reset to 0 after the purchase can be
    // seen.
    w.collections.record->Data().LastFortuneShopThresholdCrossed = 5;
    Data::RewardData coins;
    coins.Type = Data::RewardType::Currency;
    coins.Currency = Data::CurrencyType::Coins;
    coins.Value = "100";
    const int forcedBefore = w.collections.record->forced;
    w.bus.Fire(Pebblefen::Collections::BuyFortuneShopItemSignal{.Cost = 5, .Reward = coins});
    const auto& state = w.collections.record->Data();
    // Three copies held make 2 duplicates worth 6, enough for the cost of 5. Taking one brings 3,
    // and the 2 still open are less than another copy is worth, so 2 copies remain, one of them a
    // duplicate worth 3.
    EXPECT_EQ(state.CollectedShards.at("Sun_2"), 2) << "one copy (3) taken: the rest fell short";
    EXPECT_EQ(w.duplicates->GetAmount(), 3);
    EXPECT_EQ(state.LastFortuneShopThresholdCrossed, 0);
    EXPECT_EQ(state.FortuneShopPurchases, 1);
    EXPECT_FALSE(state.PendingFortuneShopReward);
    // Forced saves are counted from just before the purchase, since the start may have made some
    // of its own. The pending reward and the purchase number have to reach the record for a later
    // start to replay them.
    EXPECT_GE(w.collections.record->forced - forcedBefore, 2);
    ASSERT_EQ(w.rewards.views->requests.size(), 1u);
    const auto& set = w.rewards.views->requests[0].Set;
    EXPECT_EQ(set.Reason, Season::FortuneShopReason);
    EXPECT_EQ(set.TitleKey, Season::FortuneShopTitleKey);
    EXPECT_EQ(set.EventInstanceId, "Mem__1");
    EXPECT_EQ(set.EventId, "Mem");
    // The first purchase claims key 1, the number after counting up. This is the claim that keeps
    // a replay from granting twice.
    EXPECT_TRUE(w.rewards.Ledger().HasClaim(*Season::PurchaseKey(1)));
    EXPECT_EQ(w.events->Starting("Collection Type=Shop").size(), 1u);
}

TEST(FortuneShop, AnEntryTheDuplicatesDoNotPayForIsRefused) {
    ShopWorld w;
    w.Surplus(2);  // worth 6
    TestSupport::LogCapture log;
    // The cost of 10 is above the 6 available, so the purchase is refused before its reward
    // matters and an empty one will do.
    w.bus.Fire(Pebblefen::Collections::BuyFortuneShopItemSignal{.Cost = 10, .Reward = {}});
    EXPECT_TRUE(log.HasFrom(Engine::LogLevel::Info, "nothing bought"));
    EXPECT_EQ(w.collections.record->Data().CollectedShards.at("Sun_2"), 3) << "no duplicate taken";
    EXPECT_EQ(w.collections.record->Data().FortuneShopPurchases, 0);
    EXPECT_TRUE(w.rewards.views->requests.empty());
}

// The record is set up as a stop would leave it: purchase 4 counted and its reward still pending.
// The start must clear the pending reward in both rounds, but show it only where the ledger has no
// claim for 4.
TEST(FortuneShop, APurchaseCutShortByAStopIsGrantedAtTheNextStartOnce) {
    for (const bool grantedBeforeTheStop : {false, true}) {
        SCOPED_TRACE(grantedBeforeTheStop ? "granted, not yet forgotten" : "paid, not yet granted");
        SeasonWorld w;
        auto& state = w.collections.record->Data();
        // The saved instance matches the schedule set below, so the start resumes the season and
        // the purchase is the one thing left to settle.
        state.ActiveEventInstance = "Mem__1";
        state.FortuneShopPurchases = 4;
        Data::RewardData gems;
        gems.Type = Data::RewardType::Currency;
        gems.Currency = Data::CurrencyType::Gems;
        gems.Value = "5";
        state.PendingFortuneShopReward = gems;
        if (grantedBeforeTheStop) {
            Pebblefen::Rewards::RewardSet set;
            set.Rewards = {gems};
            // Grants under the same key that the start will use, which leaves the claim in the
            // ledger while the record still lists the reward as pending.
            ASSERT_TRUE(w.rewards.Ledger().Grant(set, {Season::PurchaseKey(4)}));
        }
        // Taken after the earlier grant, so that anything it showed isn't counted as the start's
        // doing.
        const auto shownBefore = w.rewards.views->requests.size();
        w.feed.Set({Record("Mem__1")});
        w.Start();
        EXPECT_FALSE(state.PendingFortuneShopReward);
        EXPECT_TRUE(w.rewards.Ledger().HasClaim(*Season::PurchaseKey(4)));
        EXPECT_EQ(w.rewards.views->requests.size(), shownBefore + (grantedBeforeTheStop ? 0u : 1u));
    }
}

// ---- Prestige ----------------------------------------------------------------------------------

TEST(Prestige, EachResetRaisesTheLevelAndKeepsTheCompletions) {
    // ShopWorld has started its service by now, so w.season is set. In a SeasonWorld that hasn't
    // been started it would still be null when handed to the command below.
    ShopWorld w;
    PrestigeCollectionResetCommand prestige(EventsTest::Unowned(w.bus), w.collections.record, w.resolver, w.analytics,
                                            w.season);
    // The world doesn't build this command, and the reset signal fired in the loop reaches it once
    // it is initialized.
    prestige.Initialize();
    auto& state = w.collections.record->Data();
    state.CompletedCollections = std::set<std::string>{"Mem"};
    state.IntroducedCollections = std::set<std::string>{"Mem__1"};
    for (int round = 0; round < 2; ++round) {
        // The state is filled again in each round because the reset of the round before emptied
        // it; otherwise the checks for emptiness would prove nothing the second time.
        w.collections.Hold("Sun_0", 2);
        state.UnseenShards = {"Sun_0"};
        state.CollectedSetRewards = std::set<std::string>{"Sun", "Sunrise"};
        state.CollectedCollectionRewards = std::set<std::string>{"Mem"};
        state.ConsecutiveDuplicatesByRarity["2"] = 1;
        w.bus.Fire(Pebblefen::Collections::PrestigeCollectionResetSignal{});
        // The first reset stores level 0 and the second level 1, so the level equals the round and
        // is one less than the number of resets.
        EXPECT_EQ(state.PrestigeLevels.at("Mem"), round);
        EXPECT_TRUE(state.CollectedShards.empty());
        EXPECT_TRUE(state.UnseenShards.empty());
        EXPECT_TRUE(state.CollectedSetRewards->empty());
        EXPECT_TRUE(state.CollectedCollectionRewards->empty());
        EXPECT_TRUE(state.ConsecutiveDuplicatesByRarity.empty());
        // What was completed and introduced outlasts the reset, and so does the running instance:
        // only the progress within the collection starts again.
        EXPECT_EQ(*state.CompletedCollections, std::set<std::string>{"Mem"});
        EXPECT_EQ(*state.IntroducedCollections, std::set<std::string>{"Mem__1"});
        EXPECT_EQ(w.Instance(), "Mem__1");
        // After a reset the collections list is the last view shown.
        EXPECT_EQ(w.views.back().ViewToShow, Ui::ViewType::Of<Pebblefen::Collections::CollectionsListViewLegacy>());
    }
    // The second round's set rewards are new claims.
    EXPECT_NE(Pebblefen::Rewards::RewardClaimKeys::CollectionSet("Mem", "Sun", 1),
              Pebblefen::Rewards::RewardClaimKeys::CollectionSet("Mem", "Sun", 0));
    // The last report carries the level after the second reset, which is 1.
    EXPECT_EQ(w.events->Starting("Collection Type=Prestige").back(),
              "Collection Type=Prestige Reason=Started CollectionId=Mem PrestigeLevel=1");
}

// ---- Analytics ---------------------------------------------------------------------------------

struct AnalyticsCase {
    const char* name;
    // Sends the one report under test; what it needs beyond its arguments comes from the state the
    // test prepares.
    std::function<void(CollectionsAnalytics&)> send;
    // Everything sent, compared whole, so an additional line or a changed parameter order fails.
    std::vector<std::string> expected;
};

class CollectionAnalytics : public testing::TestWithParam<AnalyticsCase> {};

TEST_P(CollectionAnalytics, SendsItsParametersInOrder) {
    // The service isn't started here, so no season event gets in among the lines. The analytics
    // find the collection through the instance written into the record.
    SeasonWorld w;
    auto& state = w.collections.record->Data();
    state.ActiveEventInstance = "Mem__1";
    // Tide belongs to Next and must not count for Mem. Of Mem's shards Sun_0 and Sunrise_0 are
    // held and Sun_1 is listed at 0, which gives the CollectionProgress of 2 in the cases below.
    state.CollectedShards = {{"Sun_0", 2}, {"Sun_1", 0}, {"Sunrise_0", 1}, {"Tide_0", 1}};
    // Sun's reward counts for Mem and Tide's doesn't, hence the CollectionSetProgress of 1.
    state.CollectedSetRewards = std::set<std::string>{"Sun", "Tide"};
    state.PrestigeLevels["Mem"] = 2;
    TestSupport::LogCapture log;
    GetParam().send(*w.analytics);
    EXPECT_EQ(w.events->sent, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionAnalytics,
    testing::Values(
        AnalyticsCase{"ShardsEarned",
                      [](CollectionsAnalytics& a) {
                          // Two shards earned in one go give a single line, for Sun_0. Balance is
                          // its 2 copies in the record, while Value is the 1 earned now.
                          a.ShardsEarned({{"Sun_0", 1}, {"Sun_1", 1}}, "row-7");
                      },
                      {"Collection Type=Shard Reason=Earned Balance=2 ShardId=Sun_0 Value=1 SetId=Sun SetProgress=2 "
                       "CollectionId=Mem CollectionProgress=2 CollectionSetProgress=1 PrestigeLevel=2 "
                       "TransactionId=row-7"}},
        AnalyticsCase{"ShardsEarnedWithoutTransaction",
                      [](CollectionsAnalytics& a) {
                          // The text "None" means that there is no transaction, and TransactionId
                          // is then left out of the line altogether.
                          a.ShardsEarned({{"Sunrise_0", 1}}, "None");
                      },
                      {"Collection Type=Shard Reason=Earned Balance=1 ShardId=Sunrise_0 Value=1 SetId=Sunrise "
                       "SetProgress=1 CollectionId=Mem CollectionProgress=2 CollectionSetProgress=1 PrestigeLevel=2"}},
        AnalyticsCase{"SetCompletedLastSet",
                      [](CollectionsAnalytics& a) { a.SetCompleted("Sunrise"); },
                      {"Collection Type=Set Reason=Completed SetId=Sunrise CollectionId=Mem CollectionProgress=2 "
                       "CollectionSetProgress=1 PrestigeLevel=2"}},
        AnalyticsCase{"PrestigeStarted",
                      [](CollectionsAnalytics& a) { a.PrestigeStarted(); },
                      {"Collection Type=Prestige Reason=Started CollectionId=Mem PrestigeLevel=2"}},
        AnalyticsCase{"ScreenViewSet",
                      [](CollectionsAnalytics& a) { a.ScreenViewCollectionsSet("Sun"); },
                      {"ScreenView Reason=CollectionsSet Type=Mem SetId=Sun PrestigeLevel=2"}},
        AnalyticsCase{"ScreenViewShop",
                      [](CollectionsAnalytics& a) { a.ScreenViewCollectionsFortuneShop(); },
                      {"ScreenView Reason=CollectionsFortuneShop Type=Mem PrestigeLevel=2"}}),
    [](const testing::TestParamInfo<AnalyticsCase>& p) { return std::string(p.param.name); });

// Sun's progress stays at 1 although Sunrise_0 also begins with "Sun": the id is compared up to
// its underscore.
TEST(CollectionAnalyticsCounts, SetMembershipIsTheIdsSetPartNotAPrefix) {
    SeasonWorld w;
    auto& state = w.collections.record->Data();
    state.CollectedShards = {{"Sun_0", 1}, {"Sunrise_0", 1}, {"Sunrise_1", 0}};
    EXPECT_EQ(w.analytics->GetSetProgress("Sun"), 1);
    // Set progress counts the listed entries, so Sunrise_1 at 0 is included and gives 2.
    EXPECT_EQ(w.analytics->GetSetProgress("Sunrise"), 2);
    // The number of shards collected leaves out entries at 0: Sun_0 and Sunrise_0 make 2 of the 3
    // listed.
    EXPECT_EQ(w.analytics->NumberOfShardsCollected(), 2);
}

}  // namespace
}  // namespace CollectionsTest
