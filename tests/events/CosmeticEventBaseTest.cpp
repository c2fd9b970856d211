// The scheduled cosmetic event base, seen through the cosmetic progression event: how what the
// schedule reports turns into the start, resumption, refresh and end of the saved instance.
#include <gtest/gtest.h>

#include "CosmeticWorld.h"

namespace EventsTest {
namespace {

using namespace std::chrono_literals;

// The window opens an hour before kStart, so the event already runs at the first refresh.
ActiveEventRecord Running(std::string id, Engine::UtcTime end = kStart + 72h) {
    return {std::move(id), kStart - 1h, end, std::nullopt};
}

// One row is one refresh in a fresh world: the saved instance and the listed records go in, the
// analytics and the instance left in the record come out. A saved instance that the feed no longer
// lists is one whose event is over.
struct Transition {
    const char* name;
    std::optional<std::string> saved;     // the record's instance before the refresh
    std::vector<ActiveEventRecord> feed;  // what the schedule lists
    std::vector<std::string> lifecycle;   // the analytics of the refresh, in order
    std::optional<std::string> savedAfter;
};

class BaseRefresh : public ::testing::TestWithParam<Transition> {};

TEST_P(BaseRefresh, TurnsTheScheduleIntoStartsResumptionsAndEnds) {
    const auto& t = GetParam();
    CosmeticWorld w;
    w.progressionState.record.ActiveEventInstance = t.saved;
    // One flag is planted in each case, so the last check can tell a reset from a record that
    // never held purchases.
    w.progressionState.record.BoughtItems[0] = {true, false};
    w.Feed(t.feed);
    // The saved instance, the purchases and the feed must be in place by now: this call builds and
    // initializes the event, and its first refresh works from them.
    w.Progression();
    w.Settle();
    EXPECT_TRUE(w.progression->IsInited());
    EXPECT_EQ(w.analytics.Lifecycle(), t.lifecycle);
    EXPECT_EQ(w.progressionState.record.ActiveEventInstance, t.savedAfter);
    if (!t.savedAfter) {
        EXPECT_EQ(w.progression->ActiveEventEndDate(), Engine::UtcTime::min());
    }
    // An end is a saved instance that is gone or replaced afterwards: a to none and a to b count,
    // a to a does not. A plain start has nothing saved, so the planted flag has to survive it.
    const bool ended = t.saved && t.savedAfter != t.saved;
    EXPECT_EQ(w.progressionState.record.BoughtItems.empty(), ended) << "an end resets the purchases";
}

// The order inside lifecycle matters: when a gives way to b, the end of a is reported before the
// start of b. With b and c both listed, b wins by position and c leaves no trace.
INSTANTIATE_TEST_SUITE_P(Transitions, BaseRefresh,
                         ::testing::Values(Transition{"NothingToDo", std::nullopt, {}, {}, std::nullopt},
                                           Transition{"Start",
                                                      std::nullopt,
                                                      {Running("CosmeticProgressionEventDefault__a")},
                                                      {"EventStart:CosmeticProgressionEventDefault__a"},
                                                      "CosmeticProgressionEventDefault__a"},
                                           Transition{"ResumeAfterRestart",
                                                      "CosmeticProgressionEventDefault__a",
                                                      {Running("CosmeticProgressionEventDefault__a")},
                                                      {"EventActive:CosmeticProgressionEventDefault__a"},
                                                      "CosmeticProgressionEventDefault__a"},
                                           Transition{"EndWhenUnlisted",
                                                      "CosmeticProgressionEventDefault__a",
                                                      {},
                                                      {"EventEnd:CosmeticProgressionEventDefault__a"},
                                                      std::nullopt},
                                           Transition{"EndThenStartTheNext",
                                                      "CosmeticProgressionEventDefault__a",
                                                      {Running("CosmeticProgressionEventDefault__b")},
                                                      {"EventEnd:CosmeticProgressionEventDefault__a",
                                                       "EventStart:CosmeticProgressionEventDefault__b"},
                                                      "CosmeticProgressionEventDefault__b"},
                                           Transition{"OnlyTheFirstRecordCounts",
                                                      std::nullopt,
                                                      {Running("CosmeticProgressionEventDefault__b"),
                                                       Running("CosmeticProgressionEventDefault__c")},
                                                      {"EventStart:CosmeticProgressionEventDefault__b"},
                                                      "CosmeticProgressionEventDefault__b"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CosmeticEventBase, LaterRefreshesOfTheSameInstanceStartNothing) {
    CosmeticWorld w;
    w.Feed({Running("CosmeticProgressionEventDefault__a")});
    w.Progression();
    w.Settle();
    // Without this the second refresh could be answered from the cached list. The expected
    // analytics hold one EventStart and no EventActive, so a repeated refresh neither starts nor
    // resumes.
    w.schedule.InvalidateCache();
    auto handle = w.scheduler.Start(w.progression->RefreshActiveEvent());
    w.RunUntilDone(handle);
    EXPECT_EQ(w.analytics.Lifecycle(), std::vector<std::string>{"EventStart:CosmeticProgressionEventDefault__a"});
    EXPECT_EQ(w.progression->ActiveEventEndDate(), kStart + 72h);
}

TEST(CosmeticEventBase, AnEndUnderAMinuteAwayRefreshesAtTheEndWithoutTheMinuteTick) {
    CosmeticWorld w;
    w.Feed({Running("CosmeticProgressionEventDefault__a", kStart + 30s)});
    w.Progression();
    w.Settle(5);
    ASSERT_EQ(w.progressionState.record.ActiveEventInstance, "CosmeticProgressionEventDefault__a");
    const int before = w.progression->CompletedRefreshes();
    // The feed is emptied before the timer is due, so the refresh it causes finds the instance
    // unlisted and ends it. Advance alone triggers nothing: the count still holds after the next
    // 250 frames.
    w.Feed({});
    w.Advance(30s);
    w.Settle(250);  // 25 game seconds: not yet
    EXPECT_EQ(w.progression->CompletedRefreshes(), before);
    // This brings the run to 355 frames, or 35.5 game seconds: past the end at 30 but short of a
    // minute, so the one extra refresh cannot come from a minute tick.
    w.Settle(100);
    EXPECT_EQ(w.progression->CompletedRefreshes(), before + 1);
    EXPECT_FALSE(w.progressionState.record.ActiveEventInstance);
}

TEST(CosmeticEventBase, AnEndAMinuteAwayOrMoreSetsNoTimer) {
    CosmeticWorld w;
    w.Feed({Running("CosmeticProgressionEventDefault__a", kStart + 60s)});
    w.Progression();
    w.Settle(5);
    const int before = w.progression->CompletedRefreshes();
    // 700 frames are 70 game seconds, so a timer set for the end at 60 would have fired in this
    // stretch. With the test above this fixes the limit: 30 seconds away gets a timer, exactly 60
    // does not.
    w.Settle(700);
    EXPECT_EQ(w.progression->CompletedRefreshes(), before);
}

TEST(CosmeticEventBase, PrerequisitesThatComeTrueThroughATaskStartTheEventAtOnce) {
    CosmeticWorld w;
    // The world marks the trigger task as done by default. It has to be cleared before the event
    // is built, or the first refresh would start the event.
    w.tasks->record.CompletedTasksHash.clear();
    w.Feed({Running("CosmeticProgressionEventDefault__a")});
    w.Progression();
    w.Settle();
    EXPECT_FALSE(w.progression->IsInited());
    EXPECT_TRUE(w.analytics.Lifecycle().empty());
    // The record changes ahead of the signal, so a check made while the signal is handled already
    // finds the task done.
    w.tasks->record.CompletedTasksHash.insert("Trigger");
    w.bus.Fire(P::Tasks::TaskMarker::TaskCompletedSignal{"Trigger"});
    w.Settle();
    EXPECT_EQ(w.analytics.Lifecycle(), std::vector<std::string>{"EventStart:CosmeticProgressionEventDefault__a"});
}

TEST(CosmeticEventBase, TheSocialSwitchOffOrAnEmptyTriggerKeepTheEventWaiting) {
    for (int c = 0; c < 2; ++c) {
        CosmeticWorld w;
        // Each pass gets a new world that would start the event but for one setting. An empty
        // trigger counts as unmet, not as a condition that is absent.
        if (c == 0) w.settings.social = false;
        if (c == 1) w.settings.progressionTrigger.clear();
        w.Feed({Running("CosmeticProgressionEventDefault__a")});
        w.Progression();
        w.Settle();
        EXPECT_FALSE(w.progression->IsInited()) << c;
    }
}

TEST(CosmeticEventBase, AFailedFirstRefreshIsTriedAgainAtTheNextTask) {
    CosmeticWorld w;
    w.feed.fault = std::make_exception_ptr(std::runtime_error("offline"));
    w.Progression();
    w.Settle();
    EXPECT_FALSE(w.progression->IsInited());
    w.feed.fault = nullptr;
    w.Feed({Running("CosmeticProgressionEventDefault__a")});
    // "Other" is not the trigger, which the world already counts as done. The signal is just the
    // occasion for a retry after the failure.
    w.bus.Fire(P::Tasks::TaskMarker::TaskCompletedSignal{"Other"});
    w.Settle();
    EXPECT_TRUE(w.progression->IsInited());
    EXPECT_EQ(w.progressionState.record.ActiveEventInstance, "CosmeticProgressionEventDefault__a");
}

TEST(CosmeticEventBase, ASpendResetsTheLastSeenBalanceWhetherOrNotTheViewIsOpen) {
    CosmeticWorld w;
    w.Feed({Running("CosmeticProgressionEventDefault__a")});
    w.Progression();
    w.Settle();
    // SetBalance writes the record directly, and the opening then takes 40 as the last seen
    // balance. The gain to 50 leaves it, the spend to 45 sets it to 0 even with the view open, and
    // closing stores the 45.
    w.SetBalance(CurrencyType::CosmeticProgressionPoints, 40);
    w.progression->ShowEventView();
    EXPECT_TRUE(w.progression->IsViewing());
    EXPECT_FLOAT_EQ(w.progression->LastViewCurrencyBalance(), 40);
    w.wallet->ModifyBalance(CurrencyType::CosmeticProgressionPoints, 10, "Order", "None");
    EXPECT_FLOAT_EQ(w.progression->LastViewCurrencyBalance(), 40) << "a gain leaves it";
    w.wallet->ModifyBalance(CurrencyType::CosmeticProgressionPoints, -5, "Spend", "None");
    EXPECT_FLOAT_EQ(w.progression->LastViewCurrencyBalance(), 0);
    w.progression->LastViewData()->OnClose();
    EXPECT_FALSE(w.progression->IsViewing());
    EXPECT_FLOAT_EQ(w.progression->LastViewCurrencyBalance(), 45);
}

}  // namespace
}  // namespace EventsTest
