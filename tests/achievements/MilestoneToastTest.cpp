// The milestone toast and what feeds it: a running event's points rising show the progress toward
// its first milestone still on its way; the toast shows "current/target", runs its click action
// and hides after its time.
#include <gtest/gtest.h>

#include "AchievementWorld.h"
#include "achievements/MilestoneEventToast.h"
#include "achievements/MilestoneEventToastFeed.h"
#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "platform/ui/Text.h"

namespace AchievementsTest {
namespace {

// All milestones made here count the stat "Points". The default context equals the CachedName of
// the event in FeedWorld, which is what ties a milestone to that event.
std::shared_ptr<Data::PebblefenAchievementLong> Milestone(const std::string& id, std::int64_t target,
                                                          const std::string& context = "Bats") {
    auto a = Long(id, "Points", target);
    a->Category = Data::AchievementCategory::Event;
    a->ContextIds = {context};
    return a;
}

// The real feed over a real tracker, with the toast replaced by a list of the (current, max) pairs
// it would get. "other" has the lowest target, 5, but belongs to a different event; if contexts
// were ignored, it would show up in the pairs.
struct FeedWorld {
    FeedWorld() : w({Milestone("m1", 10), Milestone("m2", 25), Milestone("other", 5, "Elsewhere")}) {
        w.bus.DeclareSignal<MilestoneEventToast::Signal>().OptionalSubscriber();
        shown = w.bus.Subscribe<MilestoneEventToast::Signal>(
            [this](const MilestoneEventToast::Signal& s) { toasts.emplace_back(s.Current, s.Max); });
        bats.CachedName = "Bats";
        bats.StatId = "Points";
        // The event is made active before Enable, so the world starts with it running.
        w.events.active = {&bats};
        w.Enable();
    }
    AchievementWorld w;
    Data::EventDataBase bats;
    // The feed uses the bus and the time of w without owning them, so w has to be declared before
    // it.
    MilestoneEventToastFeed feed{Unowned(w.bus), w.setCache, w.tracker,
                                 Unowned<Framework::Core::ITimeProvider>(w.time)};
    std::vector<std::pair<std::int64_t, std::int64_t>> toasts;
    Di::Subscription shown;
};

// The running total decides the pair: 4 gives 4/10, 4 + 8 = 12 gives 12/25, and 12 + 3 = 15 gives
// 15/25.
TEST(MilestoneEventToastFeed, RisingPointsShowTheProgressTowardTheNextMilestoneOnItsWay) {
    FeedWorld f;
    f.w.Increment("Points", 4);
    f.w.Increment("Points", 8);  // past the first milestone: the second is next
    // Frames without new points add no toast; the list below holds one pair per increment.
    f.w.Frames(3);
    f.w.Increment("Points", 3);
    EXPECT_EQ(f.toasts, (std::vector<std::pair<std::int64_t, std::int64_t>>{{4, 10}, {12, 25}, {15, 25}}));
    // 15 + 10 = 25 equals the last target exactly, and that already counts as reached.
    f.w.Increment("Points", 10);  // both reached
    f.w.Increment("Coins", 50);   // no running event counts coins
    EXPECT_EQ(f.toasts.size(), 3u);
}

// The total stays 0, and a "0/10" toast must not appear.
TEST(MilestoneEventToastFeed, NothingEarnedTowardTheNextMilestoneShowsNoToast) {
    FeedWorld f;
    f.w.Increment("Points", 0);
    EXPECT_TRUE(f.toasts.empty());
}

// The event is running when the world starts and is taken away afterwards, so the feed must look
// at the active events when the points change.
TEST(MilestoneEventToastFeed, AnEventThatIsNotRunningShowsNothing) {
    FeedWorld f;
    f.w.events.active.clear();
    f.w.Increment("Points", 4);
    EXPECT_TRUE(f.toasts.empty());
}

// The toast component sits on the root and switches its child panel, so hiding the panel leaves
// the component's own object active. Construct comes before Start, as the toast needs its bus and
// timers by then.
struct ToastScene {
    ToastScene() {
        bus.DeclareSignal<MilestoneEventToast::Signal>().OptionalSubscriber();
        panel->SetParent(root.get());
        text->SetParent(panel.get());
        auto& label = text->AddComponent<Engine::Text>();
        toast = &root->AddComponent<MilestoneEventToast>();
        toast->Panel = panel->SelfRef();
        toast->ProgressText = label.SelfRef<Engine::Text>();
        toast->Construct(Unowned(bus), timers);
        toast->Start();
    }
    // Runs whole frames of a quarter second: 2 makes eight frames, 1.5 makes six. A quarter is
    // exact in binary, so the sum does not drift.
    void Seconds(double s) {
        for (double t = 0; t < s; t += 0.25) runtime.RunFrame(0.25);
    }
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    Di::SignalBus bus{"UserInterface"};
    std::shared_ptr<Engine::GameObject> root = Engine::GameObject::Create("MilestoneEventToast");
    std::shared_ptr<Engine::GameObject> panel = Engine::GameObject::Create("Panel");
    std::shared_ptr<Engine::GameObject> text = Engine::GameObject::Create("Progress");
    MilestoneEventToast* toast = nullptr;
};

// In scene time, the first toast fires at 0 s and the second at 2 s. At 4 s the toast is still up,
// and at 5.5 s, 3.5 s after the second, it is gone.
TEST(MilestoneEventToast, ShowsTheProgressRunsItsClickAndHidesAfterItsTime) {
    ToastScene s;
    EXPECT_FALSE(s.panel->ActiveSelf());
    int clicks = 0;
    s.bus.Fire(MilestoneEventToast::Signal{12, 25, [&clicks] { ++clicks; }});
    EXPECT_TRUE(s.toast->IsShowing());
    EXPECT_TRUE(s.panel->ActiveSelf());
    EXPECT_EQ(s.text->GetComponent<Engine::Text>()->text, "12/25");
    s.toast->OnClick();
    EXPECT_EQ(clicks, 1);
    s.Seconds(2);
    s.bus.Fire(MilestoneEventToast::Signal{15, 25, {}});  // the time starts again, no action now
    s.Seconds(2);
    EXPECT_TRUE(s.toast->IsShowing());
    EXPECT_EQ(s.toast->Progress(), "15/25");
    // The second signal carries an empty action. The click must tolerate that and must not run the
    // first signal's action again.
    s.toast->OnClick();
    EXPECT_EQ(clicks, 1);
    s.Seconds(1.5);
    EXPECT_FALSE(s.toast->IsShowing());
    EXPECT_FALSE(s.panel->ActiveSelf());
}

}  // namespace
}  // namespace AchievementsTest
