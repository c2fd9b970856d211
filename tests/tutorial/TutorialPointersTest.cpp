// The tutorial's pointers on the shipped templates: a request's delay, the runner's repeats (the
// hand stays, its tap does not restart; a moved target moves it), the hand following its
// parent's visibility or hiding under a covered screen, no pointer for a new player with a
// level-up waiting, several screen pointers of one step sharing the hand, and the world pointer
// pool, which a repeated request no longer drains.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "tutorial/TutorialInstall.h"
#include "tutorial/pointers/IPointerConditions.h"
#include "tutorial/pointers/TutorialHand.h"
#include "tutorial/pointers/TutorialPointers.h"

namespace {

using namespace Pebblefen::Tutorial;
using Request = TutorialConfig::ShowPointerSignal;

// Stands in for the game's answers with two plain fields. PointerWorld hands the pointers a shared
// pointer to the same object it keeps, so a case can flip a field between two repeats and the
// pointers read the new value the next time they ask.
class Conditions final : public IPointerConditions {
public:
    bool HoldsForLevelUp() const override { return levelUpHold; }
    bool IsScreenCovered() const override { return covered; }
    bool levelUpHold = false;
    bool covered = false;
};

// Builds the real pointers over a manual clock, a small canvas scene and a signal bus. Members are
// created from top to bottom and destroyed in reverse, so the order of the fields matters: clock
// feeds runtime, and runtime and sprites feed ui.
class PointerWorld {
public:
    // The order here carries meaning: the screen size and template source are set before anything
    // loads, the signals are declared before the pointers take the bus, and Initialize comes last.
    // The hand must exist when this returns, because the tests read it before running a frame.
    PointerWorld() {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
        // Turns a template address into a file below the content directory, so an address "a/b"
        // loads PF_CONTENT_DIR/a/b.yaml. The cases therefore run on the real template files and
        // depend on what those files hold.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        // The scaler's reference resolution equals the screen size set above. Popup is a plain 400
        // by 400 rect in the middle of the canvas and serves as the parent in the cases that pass
        // one.
        scene = &runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Canvas
    tag: Canvas
    rect: {stretch: true}
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - {name: Popup, rect: {anchor: [0.5, 0.5], size: [400, 400]}}
)",
                                                                 "UserInterface.yaml"),
                                               "UserInterface", Engine::LoadSceneMode::Additive);
        container.SetRuntime(&runtime);
        container.Bind<Engine::Runtime>().FromInstance(TestSupport::Lend(runtime));
        DeclareGlobalSignals(container);
        container.Start();
        pointers = std::make_shared<TutorialPointers>(container.Resolve<Di::SignalBus>(), TestSupport::Lend(runtime),
                                                      conditions, &container);
        pointers->Initialize();
        ui.Layout();
    }
    // Dispose runs while the bus and the runtime are still alive. The quiet switch is not a member
    // of this world, so it has to be turned back by hand or the tests that follow would stay quiet
    // too.
    ~PointerWorld() {
        pointers->Dispose();
        TestSupport::SetLogQuiet(false);
    }
    // The default of a tenth of a second is the pace at which Repeat sends its requests. Layout
    // follows the frame so that positions read afterwards belong to the frame just run.
    void Frame(double seconds = 0.1) {
        runtime.RunFrame(seconds);
        ui.Layout();
    }
    void Fire(const Request& r) { container.Bus().Fire(r); }
    void Hide() { container.Bus().Fire(TutorialConfig::HidePointerSignal{}); }
    Engine::GameObject* Hand() { return pointers->Hand(); }
    // Tests the pointer first, so a missing hand counts as not shown. It reads the hand's own
    // active flag, not that of its parents.
    bool HandShown() { return Hand() && Hand()->ActiveSelf(); }
    // Reads through HandView without a null check, so a test should know the hand exists before
    // calling it.
    int TapStarts() { return pointers->HandView()->TapStarts(); }
    // With no screen point it gives (-1, -1), a place off the screen that none of the cases
    // expects, so a missing point fails a position check instead of matching it.
    Engine::Vec2 HandAt() { return pointers->HandScreenPoint().value_or(Engine::Vec2{-1, -1}); }
    // Walks the whole pool and counts the active pointers. An index with no object is passed over,
    // so the count works however much of the pool has been created.
    int WorldPointersShown() {
        int n = 0;
        for (int i = 0; i < TutorialPointers::MaximumNumberOfWorldPointers; ++i)
            if (auto* p = pointers->WorldPointer(i); p && p->ActiveSelf()) ++n;
        return n;
    }

    // Declared before runtime because runtime's initializer takes it. Moving it below would hand
    // over a clock that is not yet constructed.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Engine::Scene* scene = nullptr;
    Di::Container container{"GameStart"};
    std::shared_ptr<Conditions> conditions = std::make_shared<Conditions>();
    // Declared last, so this reference is let go before the container and the runtime that the
    // pointers were given.
    std::shared_ptr<TutorialPointers> pointers;
};

// Fills in just the fields a screen request needs and leaves the rest at their defaults, so a case
// that wants RestartAnimation sets it on the result.
Request Screen(float x, float y, float delay = 0, Engine::GameObject* parent = nullptr) {
    Request r;
    r.PointerType = TutorialPointerType::Screen;
    r.ScreenPosition = Pebblefen::Data::Float2{x, y};
    r.Delay = delay;
    r.Parent = parent;
    return r;
}

// Gives a world position with z at 0 and sets no screen position, delay or parent.
Request World(float x, float y) {
    Request r;
    r.PointerType = TutorialPointerType::World;
    r.Position = {x, y, 0};
    return r;
}

// One case: what happens, step by step, and how the pointers stand at the end.
struct PointerCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits and underscores.
    const char* name;
    std::function<void(PointerWorld&)> play;
    // Has no default of its own and is always compared, unlike the tap count and the place.
    bool handShown;
    int tapStarts = -1;           // -1: not checked
    Engine::Vec2 handAt{-1, -1};  // (-1, -1): not checked
    // Always compared as well: a case that leaves it out asserts that no world pointer is up.
    int worldShown = 0;
};

class Pointers : public testing::TestWithParam<PointerCase> {};

// A fresh PointerWorld per case keeps taps and pool use from leaking between cases. The null check
// is an ASSERT because the accessors used further down go through the hand.
TEST_P(Pointers, StandAsTheRequestsLeaveThem) {
    const PointerCase& c = GetParam();
    PointerWorld w;
    ASSERT_NE(w.Hand(), nullptr);
    EXPECT_FALSE(w.HandShown()) << "the hand starts put away";
    c.play(w);
    EXPECT_EQ(w.HandShown(), c.handShown);
    // Zero is a real expectation here, that the tap never started; only a negative value turns the
    // check off.
    if (c.tapStarts >= 0) {
        EXPECT_EQ(w.TapStarts(), c.tapStarts);
    }
    // x alone decides whether the place is checked, so an expected place needs an x of 0 or more.
    if (c.handAt.x >= 0) {
        EXPECT_NEAR(w.HandAt().x, c.handAt.x, 0.5f);
        EXPECT_NEAR(w.HandAt().y, c.handAt.y, 0.5f);
    }
    EXPECT_EQ(w.WorldPointersShown(), c.worldShown);
}

// The runner's pass: every request of the step, every tenth of a second, for `seconds`.
void Repeat(PointerWorld& w, double seconds, const std::vector<Request>& requests) {
    // Adding 0.5 before the cut rounds to the nearest whole count, so a product that lands a hair
    // below a whole number does not lose a frame: 1.9 seconds gives 19.5, cut to 19 rounds.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
        // Requests go out before the frame, so round n is sent (n - 1) tenths of a second after
        // the start. With a delay of 2, a run of 1.9 sends its last request at 1.8 and stays short
        // of it, while a run of 2.2 sends its last at 2.1 and gets past it.
        for (const auto& r : requests) w.Fire(r);
        w.Frame();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pointers,
    testing::Values(PointerCase{"AScreenRequestShowsTheHandThereWithOneTap",
                                [](PointerWorld& w) {
                                    w.Fire(Screen(300, 500));
                                    w.Frame();
                                },
                                true,
                                1,
                                {300, 500}},
                    PointerCase{"RepeatsForTheSamePlaceDoNotRestartTheTap",
                                [](PointerWorld& w) { Repeat(w, 2, {Screen(300, 500)}); },
                                true,
                                1,
                                {300, 500}},
                    PointerCase{"ATargetThatMovesFarMovesTheHandAndTapsAgain",
                                [](PointerWorld& w) {
                                    Repeat(w, 0.5, {Screen(300, 500)});
                                    // The target jumps by 400 both ways. The first of these five
                                    // rounds starts the second tap and the other four add none,
                                    // hence a count of 2.
                                    Repeat(w, 0.5, {Screen(700, 900)});
                                },
                                true,
                                2,
                                {700, 900}},
                    PointerCase{"ATargetThatBarelyMovesLeavesTheHandAlone",
                                [](PointerWorld& w) {
                                    Repeat(w, 0.5, {Screen(300, 500)});
                                    // The target shifts by 0.3 and 0.2, less than half a pixel.
                                    // The tap count staying at 1 is what shows that the move was
                                    // not taken as a new place.
                                    Repeat(w, 0.5, {Screen(300.3f, 500.2f)});
                                },
                                true,
                                1,
                                {300, 500}},
                    PointerCase{"RestartAnimationTapsAgainInPlace",
                                [](PointerWorld& w) {
                                    Repeat(w, 0.3, {Screen(300, 500)});
                                    auto r = Screen(300, 500);
                                    // Sent a single time after three plain repeats of the same
                                    // place, so the 2 is the first showing plus this restart.
                                    r.RestartAnimation = true;
                                    w.Fire(r);
                                    w.Frame();
                                },
                                true,
                                2,
                                {300, 500}},
                    PointerCase{"ADelayedRequestWaitsItsTwoSeconds",
                                [](PointerWorld& w) { Repeat(w, 1.9, {Screen(300, 500, 2)}); }, false, 0},
                    PointerCase{"ADelayedRequestShowsAtTheFirstRepeatAfterItsDelay",
                                [](PointerWorld& w) { Repeat(w, 2.2, {Screen(300, 500, 2)}); },
                                true,
                                1,
                                {300, 500}},
                    PointerCase{"AHideDuringTheWaitStartsANewWait",
                                [](PointerWorld& w) {
                                    Repeat(w, 1.5, {Screen(300, 500, 2)});
                                    // Both halves last 1.5 seconds. If the wait went on across the
                                    // hide, the total of 3 seconds would pass the delay of 2 and
                                    // the hand would be up; it stays down because the second half
                                    // counts from zero.
                                    w.Hide();
                                    Repeat(w, 1.5, {Screen(300, 500, 2)});
                                },
                                false, 0},
                    PointerCase{"AWaitStartedAfterAHideEndsTwoSecondsLater",
                                [](PointerWorld& w) {
                                    Repeat(w, 1.5, {Screen(300, 500, 2)});
                                    w.Hide();
                                    // Counted from the hide, the rounds run from 0 to 2.1 seconds,
                                    // so the last ones reach the delay of 2 on their own, without
                                    // the 1.5 seconds before the hide.
                                    Repeat(w, 2.2, {Screen(300, 500, 2)});
                                },
                                true, 1},
                    PointerCase{"ALevelUpWaitingForANewPlayerShowsNothing",
                                [](PointerWorld& w) {
                                    w.conditions->levelUpHold = true;
                                    // Sends both kinds in each round, since the hold has to stop
                                    // the world pointer as well as the hand.
                                    Repeat(w, 1, {Screen(300, 500), World(2, 2)});
                                },
                                false,
                                0,
                                {-1, -1},
                                0},
                    PointerCase{"WithoutAParentTheHandHidesUnderACoveredScreen",
                                [](PointerWorld& w) {
                                    Repeat(w, 0.3, {Screen(300, 500)});
                                    // Covers the screen after the hand is already up, so the
                                    // repeats that follow have to take it down, not merely keep it
                                    // from appearing.
                                    w.conditions->covered = true;
                                    Repeat(w, 0.3, {Screen(300, 500)});
                                },
                                false},
                    PointerCase{"WithoutAParentTheHandComesBackWhenTheScreenClears",
                                [](PointerWorld& w) {
                                    w.conditions->covered = true;
                                    Repeat(w, 0.3, {Screen(300, 500)});
                                    // The same request was repeated while the screen was covered,
                                    // so this also shows that being held back then does not use
                                    // the request up.
                                    w.conditions->covered = false;
                                    Repeat(w, 0.3, {Screen(300, 500)});
                                },
                                true},
                    PointerCase{"AParentShownKeepsTheHandUpUnderACoveredScreen",
                                [](PointerWorld& w) {
                                    w.conditions->covered = true;
                                    // The screen is covered from the start, yet the hand shows:
                                    // with a parent given, the parent's visibility decides and the
                                    // covered screen does not.
                                    Repeat(w, 0.3, {Screen(300, 500, 0, w.scene->Find("Canvas/Popup"))});
                                },
                                true},
                    PointerCase{"AParentHiddenHidesTheHand",
                                [](PointerWorld& w) {
                                    auto* popup = w.scene->Find("Canvas/Popup");
                                    Repeat(w, 0.3, {Screen(300, 500, 0, popup)});
                                    // The popup is looked up once, while it is active, and the
                                    // later requests still name it. The hand has to follow its
                                    // parent down although the requests keep coming.
                                    popup->SetActive(false);
                                    Repeat(w, 0.3, {Screen(300, 500, 0, popup)});
                                },
                                false},
                    PointerCase{"ScreenPointersOfOneStepShareTheHandWhichEndsAtTheLast",
                                [](PointerWorld& w) {
                                    // Both requests go out before the frame, so the hand stands at
                                    // the later one when the frame ends. The tap count is left
                                    // unchecked because the case makes no promise about it.
                                    Repeat(w, 0.5, {Screen(100, 200), Screen(800, 1500)});
                                },
                                true,
                                -1,
                                {800, 1500}},
                    PointerCase{"ARepeatedWorldRequestTakesOnePointer",
                                [](PointerWorld& w) { Repeat(w, 3, {World(2, 3)}); },
                                false,
                                0,
                                {-1, -1},
                                1},
                    PointerCase{"AFullPoolIgnoresAFourthPlace",
                                [](PointerWorld& w) {
                                    // Four places compete and three pointers end up shown. The ten
                                    // rounds also check that asking again for a place already held
                                    // does not push another out.
                                    Repeat(w, 1, {World(0, 0), World(5, 0), World(10, 0), World(15, 0)});
                                },
                                false,
                                0,
                                {-1, -1},
                                3},
                    PointerCase{"AHideGivesThePoolBack",
                                [](PointerWorld& w) {
                                    Repeat(w, 0.3, {World(0, 0), World(5, 0), World(10, 0)});
                                    // The three requests before this fill the pool. A final count
                                    // of 1 needs two things: the old pointers are put away, and
                                    // one of them is free for the new place.
                                    w.Hide();
                                    Repeat(w, 0.3, {World(15, 0)});
                                },
                                false,
                                0,
                                {-1, -1},
                                1},
                    PointerCase{"NoneAndMoveShowNothing",
                                [](PointerWorld& w) {
                                    // `none` is a default request with its type left untouched,
                                    // which must count as no pointer at all.
                                    Request none, move;
                                    move.PointerType = TutorialPointerType::Move;
                                    Repeat(w, 0.3, {none, move});
                                },
                                false, 0}),
    [](const testing::TestParamInfo<PointerCase>& i) { return std::string(i.param.name); });

TEST(PointerPool, TheWorldPointerStandsWhereItWasAsked) {
    PointerWorld w;
    Repeat(w, 0.3, {World(2, 3), World(8, -1)});
    std::vector<Engine::Vec2> at;
    // Collects in pool order, and the checks below expect the first request at the lower index, so
    // the pool has to hand out its pointers from the front.
    for (int i = 0; i < TutorialPointers::MaximumNumberOfWorldPointers; ++i) {
        if (auto* p = w.pointers->WorldPointer(i); p && p->ActiveSelf()) {
            at.push_back(Engine::WorldPositionOf(*p));
        }
    }
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(at.size(), 2u);
    EXPECT_FLOAT_EQ(at[0].x, 2);
    EXPECT_FLOAT_EQ(at[0].y, 3);
    EXPECT_FLOAT_EQ(at[1].x, 8);
    EXPECT_FLOAT_EQ(at[1].y, -1);
}

TEST(PointerPool, TheHandTapsWhileShownAndStopsWhenHidden) {
    PointerWorld w;
    Repeat(w, 0.3, {Screen(300, 500)});
    EXPECT_TRUE(w.pointers->HandView()->IsAnimating());
    // No frame runs between the hide and the checks, so the tap and the hand must stop while the
    // signal is being handled.
    w.Hide();
    EXPECT_FALSE(w.pointers->HandView()->IsAnimating());
    EXPECT_FALSE(w.HandShown());
}

}  // namespace
