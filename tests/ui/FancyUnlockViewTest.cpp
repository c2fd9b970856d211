// The unlock splash in a user-interface scene with the display queue, made by its pool from the
// shipped template: it waits behind a popup, fades in, plays its timeline, ignores early taps,
// closes by itself or shows its dismiss button, and goes back to its pool once however its
// close requests overlap.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "DialogTestSupport.h"
#include "framework/ui/AnimationManager.h"
#include "framework/ui/DefaultFancyAnimController.h"
#include "platform/di/Container.h"
#include "platform/di/MemoryPool.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TimelinePlayer.h"
#include "ui/FancyUnlockView.h"

namespace {

using Pebblefen::Framework::Ui::AnimationManager;
using Pebblefen::Framework::Ui::DefaultFancyAnimController;
using Pebblefen::Framework::Ui::PopupDialogView;
using Pebblefen::Ui::FancyUnlockType;
using Pebblefen::Ui::FancyUnlockView;

// Reads the whole template as text. A file that can't be opened yields an empty string and no
// error here, so the trouble would only show up later, when the template is used.
std::string ShippedTemplate() {
    std::ifstream in(std::string(PF_CONTENT_DIR) + "/Templates/Views/pnlFancyUnlockView.yaml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FancyUnlockTest : public DialogsTest::DialogScene {
protected:
    // The template has to be registered before Start, and the manager and signal bus are resolved
    // after it. The pool comes last because its factory needs both.
    void SetUp() override {
        DialogScene::SetUp();
        templates["Templates/Views/pnlFancyUnlockView"] = ShippedTemplate();
        Start();
        auto manager = Container().Resolve<Pebblefen::Framework::Ui::IViewDisplayManager>();
        auto bus = Container().Resolve<Di::SignalBus>();
        // The factory runs when the pool makes a new splash, not on each Spawn, so a reused splash
        // keeps the collaborators it was constructed with and whatever state its last use left
        // behind.
        pool = std::make_shared<FancyUnlockView::Pool>(
            [this, manager, bus] {
                auto& object = runtime.Scenes().Instantiate("Templates/Views/pnlFancyUnlockView", &Obj("Canvas"));
                auto view = object.GetComponentShared<FancyUnlockView>();
                view->Construct(manager, bus, animations, tweener);
                return Di::Pooled<FancyUnlockView>{view, object.SelfRef(), true};
            },
            1);
        Frames();
    }
    // The pool goes first, while the scene in which its objects were made still exists.
    void TearDown() override {
        pool.reset();
        DialogScene::TearDown();
    }

    // What the splash command does with a splash from the pool.
    FancyUnlockView& Queue(const std::string& description, bool autoDismiss, int priority = 0) {
        auto view = pool->Spawn();
        view->SetPool(pool);
        // Set together with the pool above; closing then returns the splash to the pool, which the
        // tests read from its inactive count.
        view->SetDestroyOnClose(true);
        view->SetupUnlock(FancyUnlockType::Default, "New item!", description, "", view->ActiveWorldColor(),
                          {{DefaultFancyAnimController::AutoDismiss, autoDismiss}});
        view->SetPriority(priority);
        // Counts closings over all splashes of a test, so a hide action raised twice shows up as a
        // number too high.
        view->AddHideAction([this] { ++hidden; });
        view->QueueForDisplay();
        return *view;
    }
    // Steps in frames of 0.01 s: 0.35 s is 35 frames. Adding 0.5 rounds to the nearest count, so a
    // product just under a whole number does not lose a frame.
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 100 + 0.5); i < n; ++i) runtime.RunFrame(0.01);
    }
    static Engine::TimelinePlayer& Timeline(FancyUnlockView& view) { return *view.CurrentTimeline(); }
    bool DismissShown(FancyUnlockView& view) { return view.Owner()->Find("btnClose")->ActiveSelf(); }

    std::shared_ptr<AnimationManager> animations = std::make_shared<AnimationManager>();
    std::shared_ptr<Engine::Tweener> tweener = std::make_shared<Engine::Tweener>(runtime);
    std::shared_ptr<FancyUnlockView::Pool> pool;
    int hidden = 0;
};

// The popup is fired first and holds the display, so the splash stays inactive for as long as the
// popup is up.
TEST_F(FancyUnlockTest, ASplashQueuedBehindAPopupWaitsForItsTurn) {
    Fire(PopupDialogView::ShowPopupSignal{"Something else first", ""});
    Frames();
    auto& splash = Queue("Wood", false, 0);
    Run(2);
    EXPECT_FALSE(splash.Owner()->ActiveInHierarchy());
    EXPECT_FALSE(splash.IsActive());
    Dialog().Hide();
    // One frame after the popup hides, the splash is visible but still fading in. IsActive and the
    // timeline follow only once the 0.3 s fade is over.
    runtime.RunFrame(0.01);
    EXPECT_TRUE(splash.Owner()->ActiveInHierarchy());
    EXPECT_LT(splash.Opacity(), 1);
    EXPECT_FALSE(Timeline(splash).IsPlaying());
    Run(0.3);
    EXPECT_TRUE(splash.IsActive());
    EXPECT_TRUE(Timeline(splash).IsPlaying());
}

// Taps: only a fully shown splash hears them, and the timeline's controller closes it only
// past its first quarter second.
struct TapCase {
    // Becomes part of the test's name through the generator below, so it may hold only letters,
    // digits and underscores, and must be unique.
    const char* name;
    double afterShow;  // seconds from the splash's showing (the fade-in takes 0.3)
    bool closes;
};
// Subtract the 0.3 s fade to get the time on the timeline: 0.5 is 0.2 s in, before the quarter
// second, and 0.62 is 0.32 s in, just past it.
const TapCase kTaps[] = {
    {"DuringTheFadeIn", 0.1, false},
    {"TwoTenthsIntoTheTimeline", 0.5, false},
    {"ThreeTenthsIntoTheTimeline", 0.62, true},
    {"AfterTheEnd", 3, true},
};
// Adds the parameter to the existing fixture, so its set-up, pool and helpers are reused.
class TapTable : public FancyUnlockTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTable, EarlyTapsDoNothing) {
    auto& splash = Queue("Wood", false);
    Run(GetParam().afterShow);
    splash.ScreenTap({270, 480});
    // Checked with no frame in between: a tap that counts starts the closing at once.
    EXPECT_EQ(splash.IsClosing(), GetParam().closes);
    // Leaves time for the fade-out, after which an accepted tap has raised the hide action and
    // returned the splash to the pool.
    Run(0.5);
    EXPECT_EQ(hidden, GetParam().closes ? 1 : 0);
    EXPECT_EQ(pool->NumInactive(), GetParam().closes ? 1u : 0u);
}
INSTANTIATE_TEST_SUITE_P(Taps, TapTable, ::testing::ValuesIn(kTaps), [](const auto& i) { return i.param.name; });

TEST_F(FancyUnlockTest, AutoDismissClosesAtTheEndWithoutTheDismissButton) {
    auto& splash = Queue("Wood", true);
    const double end = 0.3 + Timeline(splash).Duration();
    bool everShown = false;
    // Stops about two frames before the end and looks at the button after each frame, so even a
    // single frame of it showing would be caught.
    for (int i = 0; i < static_cast<int>(end * 100) - 2; ++i) {
        runtime.RunFrame(0.01);
        everShown |= DismissShown(splash);
    }
    EXPECT_FALSE(splash.IsClosing());
    // Crosses the end of the timeline, where the closing must begin without a tap; the next run
    // covers the fade-out.
    Run(0.1);
    EXPECT_TRUE(splash.IsClosing());
    Run(0.35);
    EXPECT_FALSE(everShown);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(pool->NumInactive(), 1u);
}

TEST_F(FancyUnlockTest, WithoutAutoDismissTheTimelineHoldsItsLastFrameAndTheDismissButtonShows) {
    auto& splash = Queue("Wood", false);
    // This is 0.2 s into the timeline, where the button is still hidden; 0.1 s later it must be
    // there.
    Run(0.3 + 0.2);
    EXPECT_FALSE(DismissShown(splash));
    Run(0.1);
    EXPECT_TRUE(DismissShown(splash));
    // Far longer than the timeline, to show that it holds its end time and the splash does not
    // close on its own.
    Run(10);
    EXPECT_DOUBLE_EQ(Timeline(splash).Time(), Timeline(splash).Duration());
    EXPECT_FALSE(splash.IsClosing());
    EXPECT_EQ(hidden, 0);
    Press(splash.Owner()->Path() + "/btnClose");
    Run(0.35);
    EXPECT_EQ(hidden, 1);
}

TEST_F(FancyUnlockTest, AHideDuringTheFadeOutPoolsItOnceAndRaisesItsHideActionOnce) {
    auto& splash = Queue("Wood", false);
    Run(1);
    splash.TapToClose();
    Run(0.1);
    splash.TapToClose();  // already closing: ignored
    // Hide cuts the running fade-out short: the hide action has been raised by the very next line,
    // without another frame.
    splash.Hide();
    EXPECT_EQ(hidden, 1);
    Run(1);
    // By now the splash is back in the pool, and a late Hide must neither raise the action again
    // nor return it a second time.
    splash.Hide();
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(pool->NumInactive(), 1u);
    EXPECT_EQ(pool->NumActive(), 0u);
    EXPECT_FALSE(animations->IsKnown(&splash));
    // The qualified name is needed because this fixture's own Queue hides the one from
    // DialogScene.
    EXPECT_TRUE(DialogScene::Queue().empty());
}

// An empty description makes the panel fully transparent. As the splash is reused, that colour
// would carry over unless the next setup restores it.
TEST_F(FancyUnlockTest, AnEmptyDescriptionClearsItsPanelAndTheNextUseRestoresIt) {
    auto& first = Queue("", false);
    auto* panel = first.Owner()->Find("pnlDescription")->GetComponent<Engine::Image>();
    EXPECT_EQ(panel->color.a, 0);
    Run(1);
    first.TapToClose();
    // Long enough for the splash to be back in the pool, so the next Spawn hands out the same
    // object and the panel pointer still applies.
    Run(0.5);
    auto& second = Queue("Wood", false);
    EXPECT_EQ(&first, &second);  // the same pooled splash
    EXPECT_EQ(panel->color, second.descBackgroundColor);
    EXPECT_EQ(second.Owner()->Find("pnlDescription/Description")->GetComponent<Engine::Text>()->text, "Wood");
}

// The splash has the higher priority and stays on top, yet queueing another view shows it anew:
// fade and timeline begin again.
TEST_F(FancyUnlockTest, AViewQueuedOverASplashStartsItsFadeAndTimelineOver) {
    auto& splash = Queue("Wood", false, 5);
    Run(1.2);
    // Makes sure the timeline is well under way, so that finding it at 0 below means it was
    // rewound.
    ASSERT_GT(Timeline(splash).Time(), 0.5);
    Fire(PopupDialogView::ShowPopupSignal{"Lower", ""});  // below the splash
    runtime.RunFrame(0.01);
    EXPECT_TRUE(splash.Owner()->ActiveInHierarchy());
    EXPECT_LT(splash.Opacity(), 0.1f);
    EXPECT_EQ(Timeline(splash).Time(), 0);
    EXPECT_FALSE(splash.IsActive());
    Run(0.3);
    EXPECT_TRUE(splash.IsActive());
}

TEST_F(FancyUnlockTest, TwoSplashesAtOnceComeFromThePoolAndBothReturn) {
    auto& a = Queue("A", true);
    auto& b = Queue("B", true);
    // The first splash is still in use, so the second Spawn must deliver a different object.
    EXPECT_NE(&a, &b);
    Run(8);
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(pool->NumInactive(), 2u);
    // No tween may outlive the closed splashes, since it would go on changing objects that wait in
    // the pool.
    EXPECT_EQ(tweener->ActiveCount(), 0u);
}

}  // namespace
