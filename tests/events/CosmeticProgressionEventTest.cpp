// The cosmetic progression event: its notification rule and lowest item, the exchange of the
// leftover points at the end, the completion, and what a purchase pays through the ledger.
#include <gtest/gtest.h>

#include "CosmeticWorld.h"
#include "rewards/RewardClaimKeys.h"

namespace EventsTest {
namespace {

using namespace std::chrono_literals;
using P::Events::CosmeticEventRewards;
using Outcome = CosmeticEventRewards::Outcome;

// The part before the double underscore names the configuration, here the default one; the rest
// tells instances apart.
const std::string kInstance = "CosmeticProgressionEventDefault__a";

struct Running : CosmeticWorld {
    // Feeds, builds and settles in that order, so a test body begins with the instance already
    // started and saved.
    Running() {
        Feed({{kInstance, kStart - 1h, kStart + 72h, std::nullopt}});
        Progression();
        Settle();
    }
    // Buys through the reward service and not through the event's own BuyItem, which is the one
    // that also brings the completion dialog.
    CosmeticEventRewards::Purchase Buy(int level, int item) {
        return Rewards()->BuyProgressionItem(definitions->progression, level, item);
    }
};

// Level 0 of the test data: a hat at 50 (item 0), a scarf at 30 (item 1).
struct Pip {
    const char* name;
    float lastSeen;
    float balance;
    std::vector<bool> bought;  // level 0
    // Index within level 0, or -1 when no unbought item there was out of reach at the last look.
    int lowest;
    bool lit;
};

class ProgressionNotification : public ::testing::TestWithParam<Pip> {};

TEST_P(ProgressionNotification, LightsWhenTheCheapestItemOutOfReachAtTheLastLookIsAffordable) {
    const auto& p = GetParam();
    Running w;
    // Opening and closing the view with this balance in place is what records it as last seen. The
    // balance set afterwards is the one the rule compares with the prices.
    w.SetBalance(CurrencyType::CosmeticProgressionPoints, p.lastSeen);
    w.progression->ShowEventView();
    w.progression->LastViewData()->OnClose();
    w.SetBalance(CurrencyType::CosmeticProgressionPoints, p.balance);
    if (!p.bought.empty()) w.progressionState.record.BoughtItems[0] = p.bought;
    // The index is asked for level 0, while the notification may go on to the next level: with
    // level 0 all bought the index is -1, and 80 points still light it for the boots.
    EXPECT_EQ(w.progression->GetIndexOfLowestAvailableItem(0), p.lowest);
    EXPECT_EQ(w.progression->ShouldActivateNotification(), p.lit);
}

// An item counts when it is unbought and costs more than the last seen balance. After a look at 0
// the cheapest such item is the scarf, dark at 29 and lit at 30; after a look at 40 it is the hat,
// dark at 45 and lit at 50. With the hat bought and the scarf left, even 100 points light nothing:
// level 0 is unfinished, so the boots at 80 do not count yet.
INSTANTIATE_TEST_SUITE_P(Rule, ProgressionNotification,
                         ::testing::Values(Pip{"NothingSeenCheapestFirst", 0, 30, {}, 1, true},
                                           Pip{"NothingSeenShort", 0, 29, {}, 1, false},
                                           // Closed with 40: the scarf (30) was in reach, the hat (50) was not.
                                           Pip{"SeenFortyWaitsForTheHat", 40, 45, {}, 0, false},
                                           Pip{"SeenFortyHatAffordable", 40, 50, {}, 0, true},
                                           Pip{"HatBoughtNothingLeftOutOfReach", 40, 100, {true, false}, -1, false},
                                           // Level 0 all bought: the next level's boots (80) count.
                                           Pip{"NextLevelCounts", 0, 80, {true, true}, -1, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CosmeticProgressionEvent, NoPipWithoutARunningInstanceOrWithEverythingBought) {
    CosmeticWorld idle;
    idle.Progression();
    idle.Settle();
    idle.SetBalance(CurrencyType::CosmeticProgressionPoints, 1000);
    EXPECT_FALSE(idle.progression->ShouldActivateNotification());
    Running w;
    w.SetBalance(CurrencyType::CosmeticProgressionPoints, 1000);
    w.progressionState.record.BoughtItems = {{0, {true, true}}, {1, {true}}};
    EXPECT_FALSE(w.progression->ShouldActivateNotification());
}

struct Exchange {
    // Points that one energy costs.
    float conversion;
    float balance;
    // The granted reward's value as text; nothing means no grant, no claim and no popup.
    std::optional<std::string> energy;
};

class EndExchange : public ::testing::TestWithParam<Exchange> {};

TEST_P(EndExchange, LeftoverPointsBecomeEnergyGrantedAtTheEndAndTheBalanceGoes) {
    const auto& e = GetParam();
    Running w;
    w.settings.conversion = e.conversion;
    w.SetBalance(CurrencyType::CosmeticProgressionPoints, e.balance);
    std::vector<P::Ui::SignalView::ShowViewSignal> shown;
    w.subs.push_back(w.bus.Subscribe<P::Ui::SignalView::ShowViewSignal>(
        [&](const P::Ui::SignalView::ShowViewSignal& s) { shown.push_back(s); }));
    w.Feed({});
    w.schedule.InvalidateCache();
    auto handle = w.scheduler.Start(w.progression->RefreshActiveEvent());
    w.RunUntilDone(handle);
    EXPECT_FLOAT_EQ(w.Balance(CurrencyType::CosmeticProgressionPoints), 0);
    // The claim key carries the instance, so the end of another instance has a claim of its own.
    const auto key = P::Rewards::RewardClaimKeys::EventEnd(kInstance, "CosmeticProgressionEventEnd");
    EXPECT_EQ(w.ledger->HasClaim(*key), e.energy.has_value());
    if (e.energy) {
        ASSERT_EQ(w.grants.size(), 1u);
        EXPECT_EQ(w.grants[0].Reward.Currency, CurrencyType::Energy);
        EXPECT_EQ(w.grants[0].Reward.Value, *e.energy);
        EXPECT_EQ(w.grants[0].EventInstanceId, kInstance);
        ASSERT_EQ(shown.size(), 1u) << "the popup shows what was granted";
        EXPECT_EQ(shown[0].ViewToShow.Name(), "UnclaimedRewardsView");
    } else {
        EXPECT_TRUE(w.grants.empty());
        EXPECT_TRUE(shown.empty());
    }
}

// The points are divided by the rate and rounded up: 250 at 100 is 2.5 and grants 3, 101 grants 2,
// and 250 at 50 grants 5. A balance that does not exceed the rate grants nothing, as 100 at 100
// shows, yet the points are still cleared.
INSTANTIATE_TEST_SUITE_P(Rates, EndExchange,
                         ::testing::Values(Exchange{100, 250, "3"}, Exchange{100, 100, std::nullopt},
                                           Exchange{100, 0, std::nullopt}, Exchange{100, 101, "2"},
                                           Exchange{0, 250, "3"},  // 0 or below: the default 100
                                           Exchange{-5, 250, "3"}, Exchange{50, 250, "5"}));

TEST(CosmeticProgressionEvent, TheEndSettlesOnceAcrossARestartBetweenTheGrantAndTheClearedInstance) {
    Running w;
    w.SetBalance(CurrencyType::CosmeticProgressionPoints, 250);
    // Runs the settlement by hand for 250 points, which grants 3 energy but leaves the instance in
    // the record.
    w.Rewards()->SettleProgressionEnd(w.progression->EndExchange(250));
    // A stop here: the instance is still saved; the next start settles it again.
    w.SetBalance(CurrencyType::CosmeticProgressionPoints, 0);
    w.Restart();
    w.Feed({});
    // The restart kept the records, the ledger and the list of grants. The new event therefore
    // meets its old instance unlisted and ends it, and the count below covers both sides of the
    // restart.
    w.Progression();
    w.Settle();
    EXPECT_EQ(w.Granted("3"), 1) << "the energy is granted once";
    EXPECT_FALSE(w.progressionState.record.ActiveEventInstance);
}

TEST(CosmeticProgressionEvent, APurchaseSpendsMarksAndGrantsTheItemAtOnce) {
    Running w;
    w.SetBalance(CurrencyType::CosmeticProgressionPoints, 60);
    const auto bought = w.Buy(0, 0);
    EXPECT_EQ(bought.Result, Outcome::Bought);
    EXPECT_FALSE(bought.LevelCompleted);
    EXPECT_FLOAT_EQ(w.Balance(CurrencyType::CosmeticProgressionPoints), 10);
    // Looks at the saved copy and not at the live record, so the purchase must have been saved
    // within the call.
    EXPECT_EQ(w.progressionState.saved.BoughtItems.at(0), (std::vector<bool>{true, false}));
    EXPECT_EQ(w.Granted("hat_01"), 1);
    EXPECT_TRUE(w.ledger->HasClaim(*P::Rewards::RewardClaimKeys::CosmeticItem(kInstance, 0, 0)));
    // With 10 points left the hat at 50 is also too dear, so this answer shows that the bought
    // flag takes precedence over the balance.
    EXPECT_EQ(w.Buy(0, 0).Result, Outcome::AlreadyBought);
    EXPECT_EQ(w.Granted("hat_01"), 1);
}

TEST(CosmeticProgressionEvent, AShortBalanceBuysNothingAndMarksNothing) {
    Running w;
    w.SetBalance(CurrencyType::CosmeticProgressionPoints, 49);
    EXPECT_EQ(w.Buy(0, 0).Result, Outcome::InsufficientBalance);
    EXPECT_FLOAT_EQ(w.Balance(CurrencyType::CosmeticProgressionPoints), 49);
    EXPECT_TRUE(w.progressionState.record.BoughtItems.empty());
    EXPECT_TRUE(w.grants.empty());
    // Level 5 and item 7 lie outside the test data; both come back as an outcome, not as an
    // exception.
    EXPECT_EQ(w.Buy(5, 0).Result, Outcome::NoSuchItem);
    EXPECT_EQ(w.Buy(0, 7).Result, Outcome::NoSuchItem);
}

TEST(CosmeticProgressionEvent, TheLastItemOfALevelPaysTheLevelOnceAndCompletesTheInstanceAtTheEnd) {
    Running w;
    std::vector<std::string> completed;
    w.subs.push_back(w.bus.Subscribe<P::Events::EventCompletedSignal>(
        [&](const P::Events::EventCompletedSignal& s) { completed.push_back(s.EffectiveInstanceId); }));
    // Exactly the sum of the three prices, 30, 50 and 80, so one charge too many would make a
    // later purchase fail.
    w.SetBalance(CurrencyType::CosmeticProgressionPoints, 160);
    EXPECT_FALSE(w.Buy(0, 1).LevelCompleted);
    EXPECT_TRUE(w.Buy(0, 0).LevelCompleted);
    EXPECT_EQ(w.Granted("100"), 1);
    EXPECT_EQ(w.Rewards()->PayCompletedLevels(w.definitions->progression), 0) << "paid already";
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(w.Buy(1, 0).LevelCompleted);
    EXPECT_EQ(w.Granted("200"), 1);
    // No frame runs between the last purchase and this check, so the completion signal has to come
    // within the purchase itself.
    EXPECT_EQ(completed, std::vector<std::string>{kInstance}) << "the spend checks the completion";
}

TEST(CosmeticProgressionEvent, OpeningTheScreenPaysACompletedLevelWhoseRewardsWereNeverPaid) {
    Running w;
    w.progressionState.record.BoughtItems[0] = {true, true};  // an older record: bought, never paid
    w.progression->ShowEventView();
    EXPECT_EQ(w.Granted("100"), 1);
    // The bought flags are the same as at the first opening; the ledger's claim is what marks the
    // level as paid.
    w.progression->ShowEventView();
    EXPECT_EQ(w.Granted("100"), 1);
    EXPECT_TRUE(w.ledger->HasClaim(*P::Rewards::RewardClaimKeys::CosmeticLevel(kInstance, 0)));
}

TEST(CosmeticProgressionEvent, TheScreenOpensOnlyForAListedInstanceAndOtherwiseRefreshes) {
    CosmeticWorld w;
    w.Progression();
    w.Settle();
    std::vector<std::string> shown;
    w.subs.push_back(w.bus.Subscribe<P::Ui::SignalView::ShowViewSignal>(
        [&](const P::Ui::SignalView::ShowViewSignal& s) { shown.push_back(s.ViewToShow.Name()); }));
    const int before = w.progression->CompletedRefreshes();
    w.progression->ShowEventView();
    w.Settle();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(w.progression->CompletedRefreshes(), before + 1);
}

TEST(CosmeticProgressionEvent, ARunningInstanceReadsItsOwnConfigurationElseTheDefault) {
    CosmeticWorld w;
    auto special = TwoLevels("BatsCosmeticEvent");
    // A third level, left empty, tells this configuration from the default with two.
    special.Levels.resize(3);
    w.schedule.RegisterEventConfig(&special);
    w.Feed({{"BatsCosmeticEvent__x", kStart - 1h, kStart + 72h, std::nullopt}});
    w.Progression();
    w.Settle();
    EXPECT_EQ(w.progression->GetActiveEventData().Levels.size(), 3u);
    // Changing the record is enough, without a refresh: the configuration is looked up from the
    // saved instance at the call, and a name that is not registered falls back to the default.
    w.progressionState.record.ActiveEventInstance = "Unknown__x";
    EXPECT_EQ(w.progression->GetActiveEventData().CachedName, "CosmeticProgressionEventDefault");
}

TEST(CosmeticProgressionEvent, TheRecordKeepsItsFieldsThroughAFile) {
    P::Events::CosmeticProgressionEventState s;
    s.ActiveEventInstance = kInstance;
    // Levels 0 and 3 leave a gap, so the file has to keep the level numbers and not just the
    // order. Level 1 has no flags at all and must not pass as complete, though an empty list would
    // satisfy a plain "all true" test.
    s.BoughtItems = {{0, {true, false}}, {3, {true}}};
    s.IsIntroduced = true;
    nlohmann::json j;
    s.WriteFields(j);
    P::Events::CosmeticProgressionEventState back;
    back.ReadFields(j);
    EXPECT_EQ(back, s);
    EXPECT_TRUE(back.IsAllBought(3));
    EXPECT_FALSE(back.IsAllBought(0));
    EXPECT_FALSE(back.IsAllBought(1)) << "a level without flags is not complete";
}

TEST(CosmeticProgressionEvent, TheIntroPlaysOnceAtAnOpeningAfterItsTutorialPhase) {
    Running w;
    w.definitions->progression.IntroDialogId = "CosmeticProgressionIntro";
    w.progression->ShowEventView();
    EXPECT_TRUE(w.dialogs.empty()) << "the phase is not done yet";
    EXPECT_FALSE(w.progressionState.record.IsIntroduced);
    // The opening before this left IsIntroduced unset, so the intro was not used up and waits for
    // a later one. Of the two openings that follow, the first plays it and sets the flag.
    w.tutorial.record.TutorialPhasesCompleted.push_back("CosmeticProgressionEvent");
    w.progression->ShowEventView();
    w.progression->ShowEventView();
    EXPECT_EQ(w.dialogs, std::vector<std::string>{"CosmeticProgressionIntro"});
    EXPECT_TRUE(w.progressionState.saved.IsIntroduced);
}

TEST(CosmeticProgressionEvent, ACompletedLevelPlaysItsDialogAfterItsRewardsAreSeen) {
    Running w;
    w.definitions->progression.Levels[1].CompletionDialogId = "CosmeticProgressionComplete";
    w.progressionState.record.BoughtItems[0] = {true, true};
    w.SetBalance(CurrencyType::CosmeticProgressionPoints, 80);
    // Goes through the event and not the reward service, because the event plays the dialog. The
    // dialog must not come inside the call; it follows within the next 30 frames.
    EXPECT_TRUE(w.progression->BuyItem(1, 0).LevelCompleted);
    EXPECT_TRUE(w.dialogs.empty());
    w.Settle(30);
    EXPECT_EQ(w.dialogs, std::vector<std::string>{"CosmeticProgressionComplete"});
}

}  // namespace
}  // namespace EventsTest
