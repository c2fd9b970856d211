// What the daily challenge's window and toast play: a day the player has not seen open pops and
// fades its lock cover when it opens (a day seen open before opens at once), a claimed row fades
// out while it shrinks and back in at the end of its list, and the toast slides in from where
// its template rests it and back out, switched off once out.
#include <gtest/gtest.h>

#include "AchievementWorld.h"
#include "achievements/DailyChallengeEventToast.h"
#include "achievements/DailyChallengeTab.h"
#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Timers.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace AchievementsTest {
namespace {

// A small running engine with a hand-driven clock, so animations advance only when a test runs
// frames. Members are built in the order written, and the tweener, the timers and the scene all
// need the runtime above them.
struct ViewScene {
    // Runs whole frames of one step each, so 0.25 seconds are five frames. The small tolerance
    // stops rounding in the running sum from adding a frame when t ends up a hair below s.
    void Seconds(double s, double step = 0.05) {
        for (double t = 0; t < s - 1e-9; t += step) runtime.RunFrame(step);
    }
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Tweener tweener{runtime};
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    Engine::Scene& scene = runtime.Scenes().CreateScene("Window");
};

// One day's tab with its lock cover (a half-dark image) and an empty task list.
struct TabScene : ViewScene {
    // Builds the tab by hand in place of a template and leaves it locked, so that a later
    // SetLock(false) is a real opening. Whether that opening plays is decided by SetSeen, which
    // each test calls itself.
    explicit TabScene(int day) {
        auto& object = scene.CreateObject("Day" + std::to_string(day));
        cover = &scene.CreateObject("Lock");
        cover->SetParent(&object);
        cover->AddComponent<Engine::Image>().color = kCover;
        auto& list = scene.CreateObject("List");
        tab = &object.AddComponent<Achievements::DailyChallengeTab>();
        tab->TabDay = day;
        tab->lockIcon = cover->SelfRef();
        tab->taskList = list.SelfRef();
        tab->SetLock(true);
    }
    // Read from the image each time, since the fade changes the component's own colour.
    float CoverAlpha() const { return cover->GetComponent<Engine::Image>()->color.a; }
    float Scale() const { return tab->Owner()->GetTransform().localScale.x; }
    // The alpha is neither 0 nor 1, so a cover restored to full opacity instead of its own value
    // would be noticed.
    static constexpr Engine::Color kCover{0.2f, 0.2f, 0.1f, 0.44f};
    Achievements::DailyChallengeTab* tab = nullptr;
    Engine::GameObject* cover = nullptr;
};

// The unlock plays when the day is later than the last day seen open and a tweener is there to
// play it. Day 3 with two seen plays; day 2 with two seen, or day 1 with three, opens at once.
TEST(DailyChallengeTabs, ADayNotSeenOpenPlaysItsUnlockOnceAndADaySeenOpensAtOnce) {
    struct Case {
        const char* name;
        // The tab's own day, and the highest day the player has already seen open; 0 means none.
        int day, seenOpen;
        bool withTweener, plays;
    };
    const Case cases[] = {
        {"the first day, never seen open", 1, 0, true, true},    {"the third day, two seen open", 3, 2, true, true},
        {"the second day, seen open before", 2, 2, true, false}, {"a day seen open further on", 1, 3, true, false},
        {"no tweener: it opens at once", 1, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TabScene s(c.day);
        // Must come before the unlocking: SetLock(false) decides at that moment whether to
        // animate. A null tweener leaves the tab without any animation.
        s.tab->SetSeen(c.seenOpen, c.withTweener ? &s.tweener : nullptr);
        EXPECT_TRUE(s.cover->ActiveSelf()) << "a locked day is covered";
        s.tab->SetLock(false);
        // Opening marks the day as seen at once, on both paths, without waiting for the animation
        // to end.
        EXPECT_TRUE(s.tab->IsSeen());
        if (!c.plays) {
            EXPECT_FALSE(s.cover->ActiveSelf());
            EXPECT_FLOAT_EQ(s.Scale(), 1.0f);
            continue;
        }
        EXPECT_TRUE(s.cover->ActiveSelf()) << "the cover stays while it fades";
        // The scale jumps to its peak in the same call, before any frame has run, and then eases
        // back to 1.
        EXPECT_FLOAT_EQ(s.Scale(), Achievements::DailyChallengeTab::UnlockPop);
        s.Seconds(0.25);
        EXPECT_GT(s.CoverAlpha(), 0.0f);
        EXPECT_LT(s.CoverAlpha(), TabScene::kCover.a) << "half way the cover is fading";
        // 0.65 seconds have now passed since the opening, enough for both the fade and the pop to
        // end.
        s.Seconds(0.4);
        EXPECT_FALSE(s.cover->ActiveSelf());
        EXPECT_FLOAT_EQ(s.CoverAlpha(), TabScene::kCover.a) << "ready to cover the day again";
        EXPECT_NEAR(s.Scale(), 1.0f, 1e-4);
        // Locked and opened again in the same showing: it has been seen, nothing plays.
        s.tab->SetLock(true);
        // Covering works right after a played fade only because the fade gave the cover its alpha
        // back; otherwise the locked day would show an active but invisible cover.
        EXPECT_TRUE(s.cover->ActiveSelf());
        s.tab->SetLock(false);
        EXPECT_FALSE(s.cover->ActiveSelf());
        EXPECT_NEAR(s.Scale(), 1.0f, 1e-4);
    }
}

// Follows the row on a timeline: a pause at full alpha, about 0.25 seconds out, then as long back
// in. The checks sit at the end of the pause, at the low point, half way back and after the end.
TEST(DailyChallengeRows, AClaimedRowFadesOutAsItShrinksAndBackInAtTheEndOfItsList) {
    AchievementWorld w({Long("t1", "Points", 1)});
    // The row's own flags are set by hand further down; the record is set to Completed as well, so
    // that both agree when the row is tapped.
    w.State().SetAchievementStatus("t1", Data::AchievementStatus::Completed);
    ViewScene s;
    auto& object = s.scene.CreateObject("t1");
    auto& group = object.AddComponent<Engine::CanvasGroup>();
    auto& row = object.AddComponent<Achievements::DailyChallengeTask>();
    row.canvasGroup = group.SelfRef<Engine::CanvasGroup>();
    row.achievement = "t1";
    row.tracker = w.tracker.get();
    row.tweener = &s.tweener;
    row.isLocked = false;
    row.isCompleted = true;
    int claims = 0;
    // Stands in for the window's claim. It counts and checks its arguments but changes nothing
    // itself, so a single claim after two taps rests on what the first OnTap left behind.
    row.onClaimReward = [&](const std::string& id, Engine::GameObject*, const std::string& reason) {
        EXPECT_EQ(id, "t1");
        EXPECT_EQ(reason, "DailyChallengeTask");
        ++claims;
    };
    row.OnTap();
    row.OnTap();  // the second tap finds it claimed
    EXPECT_EQ(claims, 1);
    s.Seconds(Achievements::DailyChallengeTask::ClaimedPause);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f) << "it waits before it goes";
    s.Seconds(0.25);
    // The low point: fully transparent and smaller than its normal size, the moment when a change
    // of place in the list cannot be seen.
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_LT(object.GetTransform().localScale.x, 1.0f);
    s.Seconds(0.25);
    EXPECT_GT(group.alpha, 0.0f);
    EXPECT_LT(group.alpha, 1.0f) << "coming back";
    // 0.8 seconds after the pause, a little more than the whole way out and back, so the row must
    // be exactly at rest again.
    s.Seconds(0.3);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_NEAR(object.GetTransform().localScale.x, 1.0f, 1e-4);
}

// A toast with one panel, wired by hand. The bus knows the signal before the toast is constructed
// with it, and the arguments left empty here are not needed for sliding.
struct ToastScene : ViewScene {
    ToastScene() {
        bus.DeclareSignal<Achievements::DailyChallengeEventToast::Signal>().OptionalSubscriber();
        auto& root = scene.CreateObject("DailyChallengeEventToast");
        panel = &scene.CreateObject("Panel");
        panel->SetParent(&root);
        // Off to the side and with a y of its own, so a test can see both that the hidden x is
        // taken from here and that y never changes.
        panel->GetTransform().anchoredPosition = {900, -300};
        toast = &root.AddComponent<Achievements::DailyChallengeEventToast>();
        toast->Panel = panel->SelfRef();
        toast->Construct(Unowned(bus), timers, {}, {}, Di::Optional<Engine::Tweener>(Unowned(tweener)));
        runtime.RunFrame(0.05);  // the toast starts with the scene's first frame
    }
    float X() const { return panel->GetTransform().anchoredPosition.x; }
    Di::SignalBus bus{"UserInterface"};
    Engine::GameObject* panel = nullptr;
    Achievements::DailyChallengeEventToast* toast = nullptr;
};

// The panel starts switched off, and its place in the template becomes the hidden position. A
// signal brings it to x = 0, and after its time on screen it returns to 900.
TEST(DailyChallengeToast, SlidesInFromItsRestingPlaceAndOutAgainWhenItsTimeIsUp) {
    ToastScene s;
    EXPECT_FALSE(s.panel->ActiveSelf());
    EXPECT_FLOAT_EQ(s.toast->HiddenX(), 900);
    s.bus.Fire(Achievements::DailyChallengeEventToast::Signal{"Merge twice", 2, 2, {}, {}});
    EXPECT_TRUE(s.panel->ActiveSelf());
    s.Seconds(0.15);
    EXPECT_GT(s.X(), 0);
    EXPECT_LT(s.X(), 900) << "on its way in";
    s.Seconds(0.2);
    EXPECT_FLOAT_EQ(s.X(), 0);
    EXPECT_FLOAT_EQ(s.panel->GetTransform().anchoredPosition.y, -300) << "it moves sideways only";
    // Long enough for the time on screen to run out. IsShowing already turns false when the slide
    // out starts, while the panel itself is switched off only at the end of the slide.
    s.Seconds(3);
    EXPECT_FALSE(s.toast->IsShowing());
    s.Seconds(0.35);
    EXPECT_FLOAT_EQ(s.X(), 900);
    EXPECT_FALSE(s.panel->ActiveSelf()) << "switched off once out";
}

TEST(DailyChallengeToast, ATapRunsItsActionAndSlidesItOutAndANewSignalBringsItBack) {
    ToastScene s;
    int opened = 0;
    // The last field is the action for a tap, and this toast reports step 1 of 2.
    s.bus.Fire(Achievements::DailyChallengeEventToast::Signal{"Merge twice", 1, 2, {}, [&] { ++opened; }});
    s.Seconds(0.4);
    s.toast->OnClick();
    EXPECT_EQ(opened, 1);
    // The tap ends the showing at once, but the panel has to stay active for the slide that
    // follows.
    EXPECT_FALSE(s.toast->IsShowing());
    s.Seconds(0.15);
    EXPECT_TRUE(s.panel->ActiveSelf()) << "still sliding out";
    // A new task done while it slides out: it turns back and stays.
    s.bus.Fire(Achievements::DailyChallengeEventToast::Signal{"Merge twice", 2, 2, {}, {}});
    // Longer than the interrupted slide out had left to run. If its ending still took effect, the
    // panel would be switched off or back at 900 by now.
    s.Seconds(0.4);
    EXPECT_TRUE(s.panel->ActiveSelf());
    EXPECT_FLOAT_EQ(s.X(), 0);
    // The text comes from the second signal, so the returning toast does not keep the 1/2 it
    // showed before.
    EXPECT_EQ(s.toast->Progress(), "2/2");
}

}  // namespace
}  // namespace AchievementsTest
