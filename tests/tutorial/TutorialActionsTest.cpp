// The tutorial's actions made by the factory and run as the runner runs them: a table of what
// each does to the game (and what it leaves alone: missing objects, a task activated before, a
// feed entry added before, a move prompt switched off), the screens' order, the task strip's
// scroll, the cutscene that does not load, the reward claim's key, and the factory used before
// the runner has stored its container.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ActionWorld.h"
#include "orders/cards/TaskCardView.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Value.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/WorldTransform.h"
#include "support/LogCapture.h"
#include "tasks/IFocusTarget.h"
#include "tasks/npc/NpcActivator.h"
#include "tutorial/actions/ObjectActions.h"
#include "tutorial/actions/PromptActions.h"
#include "tutorial/actions/RewardItemsAction.h"
#include "tutorial/actions/ShowScreenAction.h"
#include "tutorial/actions/TutorialHolds.h"
#include "tutorial/engine/IFocusFinder.h"
#include "tutorial/engine/TutorialPhase.h"
#include "tutorial/pointers/MovePromptController.h"
#include "tutorial/pointers/TutorialHand.h"
#include "tutorial/pointers/TutorialScreen.h"
#include "tutorial/pointers/TutorialTextHint.h"
#include "world/camera/CameraControl.h"
#include "world/camera/Controls.h"
#include "world/camera/InputManager.h"

namespace {

using namespace TutorialTest;
using namespace Pebblefen;
using Tutorial::Actions;
using Tutorial::TextHintController;

// A finder of one object, or none.
class Given final : public Tutorial::ObjectFinder {
public:
    // Keeps the raw pointer without owning it, so the object must outlive the runs of an action
    // that holds this finder. Null stands for an object that was not found.
    explicit Given(Engine::GameObject* o) : object(o) {}
    Engine::GameObject* GetObject() override { return object; }
    Engine::GameObject* object;
};

// Answers with a fixed point on the z = 0 plane and counts the questions, so that a test can tell
// whether an action really went back to this finder.
class Place final : public Tutorial::PositionFinder {
public:
    Place(float x, float y) : at{x, y, 0} {}
    Data::Float3 GetPosition() override {
        ++asked;
        return at;
    }
    Data::Float3 at;
    // Grows by one at each GetPosition. The move prompt test compares two readings of it rather
    // than an exact count.
    int asked = 0;
};

// The smallest focus target that can be told apart by name. Its position is a default Vec2,
// because the rows check only which target was focused.
class Target final : public Tasks::IFocusTarget {
public:
    Engine::Vec2 FocusPosition() const override { return {}; }
    const std::string& Identifier() const override { return name; }
    std::string name = "Target";
};

class Focus final : public Tutorial::IFocusFinder {
public:
    Tasks::IFocusTarget* GetFocus() override {
        ++asked;
        return target;
    }
    // Null until a row sets it, which is the case of a focus step that finds nothing to focus on.
    // The pointer is not owned.
    Tasks::IFocusTarget* target = nullptr;
    int asked = 0;
};

// Wraps a raw pointer for the factory calls, which take shared finders. Object(nullptr) gives a
// valid finder that finds nothing, which is not the same as passing a null finder.
std::shared_ptr<Given> Object(Engine::GameObject* o) { return std::make_shared<Given>(o); }

// ---- What each action does --------------------------------------------------------------
//
// Each row makes its action in a fresh world (`make`, which may set the world up first), runs
// it `runs` times to its end, and checks the world (`check`).

struct ActionCase {
    const char* label;
    // Called once per row, before the first run. The action it returns is reused for all of the
    // row's runs, so whatever the action remembers carries over from one run to the next.
    std::function<Actions::ActionPtr(ActionWorld&)> make;
    // Called once, after the last run and its frame, so it sees the sum of all runs. With two
    // runs, a call that acts every time leaves two entries and one that acts once leaves one.
    std::function<void(ActionWorld&, const TestSupport::LogCapture&)> check;
    // Rows set 2 where the point is what a repeat does: fire again, ask again, or leave alone what
    // the first run did.
    int runs = 1;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for a failing
// row. Without it the report would show the struct as raw bytes.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.label; }

class ActionTable : public testing::TestWithParam<ActionCase> {};

// Drives one row. An action passes only if it finishes within the single frame it is given per
// run, so actions that need time, such as a delay, have tests of their own further down.
TEST_P(ActionTable, DoesWhatItSaysAndLeavesTheRestAlone) {
    // Declared before the world so that it is destroyed after it. The capture therefore covers
    // what the world logs while it is set up and torn down.
    TestSupport::LogCapture log;
    ActionWorld w;
    auto action = GetParam().make(w);
    // Stops the row here, since the loop below dereferences the action.
    ASSERT_TRUE(action);
    for (int i = 0; i < GetParam().runs; ++i) {
        // The handle belongs to this pass of the loop, so a second run starts only after the first
        // has been checked for completion.
        auto run = w.Run(*action);
        w.Frame();
        EXPECT_TRUE(run.IsCompleted()) << "run " << i + 1 << " completes at once";
    }
    GetParam().check(w, log);
}

// A global because `make` and `check` are separate lambdas with no captures. It dangles once the
// row's world is gone, so a row whose check reads it must set it in its own `make`.
Engine::GameObject* g_named = nullptr;  // the object a row made, for its check

// No name generator is passed, so GoogleTest numbers the rows. The label appears through PrintTo,
// and inserting a row in the middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionTable,
    testing::Values(
        ActionCase{"OverlayOnLogsAndShowsTheSharedOverlay", [](ActionWorld& w) { return w.actions->ShowOverlay(true); },
                   [](ActionWorld& w, const TestSupport::LogCapture& log) {
                       EXPECT_TRUE(w.overlay->active);
                       EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "TutorialAction Overlay True"));
                   }},
        ActionCase{"FunctionIsCalledOncePerRun",
                   [](ActionWorld& w) { return w.actions->Function([&w] { w.fired.emplace_back("Called"); }); },
                   [](ActionWorld& w, const TestSupport::LogCapture&) {
                       // Two entries show that the callable is kept by the action and not used up
                       // by the first run.
                       EXPECT_EQ(w.fired, (std::vector<std::string>{"Called", "Called"}));
                   },
                   2},
        ActionCase{"AReadySignalIsFiredAgainAtEveryRun",
                   [](ActionWorld& w) {
                       // The signal is a local of `make` and is gone before the action first runs,
                       // yet both runs must still show its name.
                       Ui::SignalView::ShowViewSignal s;
                       s.PrefabName = "CollectionsView";
                       return w.actions->ShowView(s);
                   },
                   [](ActionWorld& w, const TestSupport::LogCapture&) {
                       EXPECT_EQ(w.shownViews, (std::vector<std::string>{"CollectionsView", "CollectionsView"}));
                   },
                   2},
        ActionCase{"ASignalFactoryIsAskedAtEveryRun",
                   [](ActionWorld& w) {
                       // The counter sits behind a shared pointer because std::function may be
                       // copied. All copies then count on the same integer, which goes from 0 to 1
                       // for View1 and to 2 for View2. A signal built once would give View1 twice.
                       auto n = std::make_shared<int>(0);
                       return w.actions->ShowView(std::function<Ui::SignalView::ShowViewSignal()>([n] {
                           Ui::SignalView::ShowViewSignal s;
                           s.PrefabName = "View" + std::to_string(++*n);
                           return s;
                       }));
                   },
                   [](ActionWorld& w, const TestSupport::LogCapture&) {
                       EXPECT_EQ(w.shownViews, (std::vector<std::string>{"View1", "View2"}));
                   },
                   2},
        ActionCase{"HideMergeAreaClosesTheBoard", [](ActionWorld& w) { return w.actions->HideMergeArea(); },
                   [](ActionWorld& w, const TestSupport::LogCapture&) {
                       EXPECT_EQ(w.fired, (std::vector<std::string>{"HideMergeArea"}));
                   }},
        ActionCase{"BlockOffersHoldsThemThroughTheShop",
                   [](ActionWorld& w) { return w.actions->BlockOffersPopup(true); },
                   [](ActionWorld& w, const TestSupport::LogCapture&) {
                       // The hold is checked from both ends: the world recorded one request with
                       // the value true, and the TutorialHolds resolved from the container reports
                       // the block.
                       EXPECT_EQ(w.offerHolds, (std::vector<bool>{true}));
                       EXPECT_TRUE(w.game.Resolve<Tutorial::TutorialHolds>()->AreOffersBlocked());
                   }},
        ActionCase{"CancelFocusClearsAnyFocus", [](ActionWorld& w) { return w.actions->CancelFocus(); },
                   [](ActionWorld& w, const TestSupport::LogCapture&) {
                       ASSERT_EQ(w.focus.size(), 1u);
                       // Clearing is itself a focus signal, with Focus off and ClearAny on, so
                       // exactly one entry is expected here and not an empty list.
                       EXPECT_FALSE(w.focus[0].Focus);
                       EXPECT_TRUE(w.focus[0].ClearAny);
                   }},
        ActionCase{"FocusWithoutATargetDoesNothing",
                   [](ActionWorld& w) { return w.actions->FocusModeActivate(std::make_shared<Focus>()); },
                   [](ActionWorld& w, const TestSupport::LogCapture&) { EXPECT_TRUE(w.focus.empty()); }},
        ActionCase{"FocusOnATargetAsksTwiceAndFocusesIt",
                   [](ActionWorld& w) {
                       // Static because the finder and the recorded signal refer to the target by
                       // raw pointer, and `check` reads it after `make` has returned. A plain
                       // local would be dangling by then.
                       static Target target;
                       auto finder = std::make_shared<Focus>();
                       finder->target = &target;
                       return w.actions->FocusModeActivate(finder);
                   },
                   [](ActionWorld& w, const TestSupport::LogCapture&) {
                       // Asserted before the entry is indexed, so a missing signal fails the row
                       // without reading past the end of the vector.
                       ASSERT_EQ(w.focus.size(), 1u);
                       EXPECT_TRUE(w.focus[0].Focus);
                       EXPECT_FALSE(w.focus[0].ClearAny);
                       EXPECT_TRUE(w.focus[0].ShowMiniMap);
                       EXPECT_EQ(w.focus[0].ActiveTask->Identifier(), "Target");
                   }},
        ActionCase{"NewsAvailableIsSavedAtOnce", [](ActionWorld& w) { return w.actions->SetNewsAvailable(true); },
                   [](ActionWorld& w, const TestSupport::LogCapture&) {
                       // Reads the saved copy and not the live record. Together with the count of
                       // one forced save, this shows that the value was written during the run and
                       // not left for a later save.
                       EXPECT_TRUE(w.settings->saved.IsFeedEnabled);
                       EXPECT_EQ(w.settings->forced, 1);
                   }},
        ActionCase{"ActivateTaskAddsSavesAndAnnouncesOnce",
                   [](ActionWorld& w) { return w.actions->ActivateTask("001ClearDoor"); },
                   [](ActionWorld& w, const TestSupport::LogCapture&) {
                       // After two runs the name is listed once. The first run adds it, saves and
                       // announces, and the second finds it in the record and stops.
                       EXPECT_EQ(w.tasks->saved.ActivatedTasks, (std::vector<std::string>{"001ClearDoor"}));
                       EXPECT_EQ(w.tasks->forced, 1) << "the second run neither saves";
                       EXPECT_EQ(w.fired, (std::vector<std::string>{"TaskCompleted"})) << "nor announces";
                   },
                   2},
        ActionCase{"ActivateTaskOfAnActivatedTaskDoesNothing",
                   [](ActionWorld& w) {
                       // Written straight into the record, which bypasses the action, so a save or
                       // signal seen by the check can only come from the run.
                       w.tasks->record.ActivatedTasks = {"001ClearDoor"};
                       return w.actions->ActivateTask("001ClearDoor");
                   },
                   [](ActionWorld& w, const TestSupport::LogCapture&) {
                       EXPECT_EQ(w.tasks->forced, 0);
                       EXPECT_TRUE(w.fired.empty());
                   }},
        ActionCase{"TheRunningCollectionIsIntroduced",
                   [](ActionWorld& w) {
                       // The running instance must be in the record before the run, since its id
                       // is what the introduced set is expected to hold.
                       w.collections->record.ActiveEventInstance = "Memories-3";
                       return w.actions->IntroduceActiveCollection();
                   },
                   [](ActionWorld& w, const TestSupport::LogCapture&) {
                       // The set is optional and is dereferenced on the next line, so its absence
                       // has to end the check here.
                       ASSERT_TRUE(w.collections->saved.IntroducedCollections);
                       EXPECT_EQ(*w.collections->saved.IntroducedCollections, (std::set<std::string>{"Memories-3"}));
                       EXPECT_TRUE(w.collections->saved.IntroDialogPlayed);
                   }},
        ActionCase{"MoveObjectPutsItAtTheFindersPlace",
                   [](ActionWorld& w) {
                       // The scene keeps the object and hands back a reference, so the pointer
                       // stays good while the row's world lives, which includes the check.
                       g_named = &w.scene->CreateObject("Crate");
                       return w.actions->MoveObject(Object(g_named), std::make_shared<Place>(4, -2));
                   },
                   [](ActionWorld&, const TestSupport::LogCapture&) {
                       // Compares x and y only: the place (4, -2, 0) must arrive as the world
                       // position (4, -2).
                       EXPECT_EQ(Engine::WorldPositionOf(*g_named), (Engine::Vec2{4, -2}));
                   }},
        ActionCase{"ActivateSwitchesTheObjectsOwnFlag",
                   [](ActionWorld& w) -> Actions::ActionPtr {
                       // This row builds the action directly and not through the factory. A new
                       // object serves as the gate, and the check reads its own flag, independent
                       // of any parent.
                       g_named = &w.scene->CreateObject("Gate");
                       return std::make_shared<Tutorial::ActivateAction>(Object(g_named), false);
                   },
                   [](ActionWorld&, const TestSupport::LogCapture&) { EXPECT_FALSE(g_named->ActiveSelf()); }},
        ActionCase{"HighlightOfAnInterfaceElementCutsItOut",
                   [](ActionWorld& w) {
                       // Element makes the object as part of the interface, while the next row's
                       // CreateObject makes a plain world object. That difference alone decides
                       // whether anything is cut out.
                       g_named = &w.Element("BoardButton");
                       return w.actions->Highlight(Object(g_named));
                   },
                   [](ActionWorld& w, const TestSupport::LogCapture&) {
                       // Compared by address, so it must be this very object and it must be listed
                       // once.
                       EXPECT_EQ(w.highlighted, (std::vector<Engine::GameObject*>{g_named}));
                   }},
        ActionCase{"HighlightOfAWorldObjectDoesNothing",
                   [](ActionWorld& w) { return w.actions->Highlight(Object(&w.scene->CreateObject("Tree"))); },
                   [](ActionWorld& w, const TestSupport::LogCapture&) { EXPECT_TRUE(w.highlighted.empty()); }},
        ActionCase{"ACharacterWithoutActivatorIsLogged",
                   [](ActionWorld& w) { return w.actions->ActivateNpc(Object(&w.scene->CreateObject("Otter"))); },
                   [](ActionWorld&, const TestSupport::LogCapture& log) {
                       EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Can't find NPC activator on Otter"));
                   }},
        ActionCase{"ACharacterIsActivated",
                   [](ActionWorld& w) {
                       g_named = &w.scene->CreateObject("Otter");
                       // The component is what separates this row from the one before, where the
                       // same kind of object without it ends in an error line.
                       g_named->AddComponent<Tasks::NpcActivator>();
                       return w.actions->ActivateNpc(Object(g_named));
                   },
                   [](ActionWorld&, const TestSupport::LogCapture&) {
                       EXPECT_TRUE(g_named->GetComponent<Tasks::NpcActivator>()->IsActivated);
                   }},
        ActionCase{"AFeedEntryAddedTwiceUnderOneIdIsOneEntry",
                   [](ActionWorld& w) { return w.actions->SocialFeedEntry("welcome", "Otto"); },
                   [](ActionWorld& w, const TestSupport::LogCapture&) {
                       // Size first, then the key: the id "welcome" is stored as "local_welcome".
                       // The second run meets that key and adds nothing.
                       ASSERT_EQ(w.feed->entries.size(), 1u);
                       const auto& entry = w.feed->entries.at("local_welcome");
                       EXPECT_EQ(entry.AuthorId, "TutorialId");
                       EXPECT_EQ(entry.Username, "Otto");
                       EXPECT_EQ(entry.AvatarId, 14);
                       EXPECT_EQ(entry.AvatarBackgroundId, 3);
                       // The stamp is held between two bounds, not after now and less than a
                       // second before it, because the frames run since then may have moved the
                       // clock on a little.
                       EXPECT_LE(entry.Timestamp, w.clock.UtcNow()) << "stamped when the first run added it";
                       EXPECT_GT(entry.Timestamp, w.clock.UtcNow() - std::chrono::seconds(1));
                       // One notification for two runs, so the repeat must stay silent as well as
                       // leave the entry as it was.
                       EXPECT_EQ(w.feed->notifications, 1);
                   },
                   2},
        ActionCase{"RewardsWithoutAListGrantNothing",
                   [](ActionWorld& w) { return w.actions->RewardItems(std::nullopt); },
                   [](ActionWorld& w, const TestSupport::LogCapture& log) {
                       // A missing list is a normal case and not an error: no popup opens, no
                       // claim row is written and no warning is logged.
                       EXPECT_TRUE(w.popups->shown.empty());
                       EXPECT_TRUE(w.ledgerRecord->record.Rows.empty());
                       EXPECT_EQ(log.CountFrom(Engine::LogLevel::Warning), 0);
                   }},
        ActionCase{"InputOffSwitchesTheEventSystemsThePlayerMapAndLocksTheCamera",
                   [](ActionWorld& w) { return w.actions->SetUIInputEnabled(false); },
                   [](ActionWorld& w, const TestSupport::LogCapture&) {
                       // Three separate switches must all follow the one call: the event system
                       // component, the camera's lock and the player action map. If one kept its
                       // old state, part of the input would still get through.
                       EXPECT_FALSE(w.scene->Find("EventSystem")->GetComponent<Engine::EventSystem>()->Enabled());
                       EXPECT_TRUE(w.scene->Find("CameraRig")->GetComponent<World::CameraControl>()->IsLocked);
                       EXPECT_FALSE(w.game.Resolve<World::InputManager>()->GetControls()->Player().enabled());
                   }}));

// ---- Objects a finder allowed to be missing ----------------------------------------------

struct MissingCase {
    const char* label;
    // Receives the empty finder from the test body, so the rows differ only in which action they
    // hand it to.
    std::function<Actions::ActionPtr(ActionWorld&, std::shared_ptr<Tutorial::ObjectFinder>)> make;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.label; }

class MissingObject : public testing::TestWithParam<MissingCase> {};

// Runs each action that takes a finder with nothing to find. It must complete, throw nothing and
// log exactly one warning, so an action that skips its work in silence fails here just as one that
// throws does.
TEST_P(MissingObject, IsLoggedAndNothingElseHappens) {
    TestSupport::LogCapture log;
    ActionWorld w;
    // The finder itself is valid and answers null, which sends the action down its own path for a
    // missing object.
    auto action = GetParam().make(w, Object(nullptr));
    auto run = w.Run(*action);
    w.Frame();
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_TRUE(log.Exceptions().empty());
    EXPECT_EQ(log.CountFrom(Engine::LogLevel::Warning), 1) << "one line says what was not done";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingObject,
    testing::Values(MissingCase{"Activate",
                                [](ActionWorld&, std::shared_ptr<Tutorial::ObjectFinder> f) -> Actions::ActionPtr {
                                    return std::make_shared<Tutorial::ActivateAction>(std::move(f), true);
                                }},
                    MissingCase{"MoveObject",
                                [](ActionWorld& w, std::shared_ptr<Tutorial::ObjectFinder> f) {
                                    return w.actions->MoveObject(std::move(f), std::make_shared<Place>(1, 1));
                                }},
                    MissingCase{"DeactivateScreen",
                                [](ActionWorld& w, std::shared_ptr<Tutorial::ObjectFinder> f) {
                                    return w.actions->DeactivateScreen(std::move(f));
                                }},
                    MissingCase{"DeactivateScreenOnAnObjectWithoutScreen",
                                [](ActionWorld& w, std::shared_ptr<Tutorial::ObjectFinder>) {
                                    // Ignores the finder it is given and supplies a real object
                                    // that lacks the screen component. This must end in the same
                                    // single warning as finding no object.
                                    return w.actions->DeactivateScreen(Object(&w.scene->CreateObject("Plain")));
                                }},
                    MissingCase{"ActivateNpc", [](ActionWorld& w, std::shared_ptr<Tutorial::ObjectFinder> f) {
                                    return w.actions->ActivateNpc(std::move(f));
                                }}));

// ---- Screens ------------------------------------------------------------------------------

TEST(TutorialScreens, TheHigherOrderLiesOnTopAndTheSecondIsMadeAfterTheFirst) {
    ActionWorld w;
    Tutorial::TutorialPhase phase("Shop");
    // `step` refers into `phase`, which must therefore outlive it. The two actions are run below
    // in the order they are added here.
    auto& step = phase.Step("Intro")
                     .TakeAction(w.actions->ShowScreen("Screens/Collections", 3))
                     .TakeAction(w.actions->ShowScreen("Screens/Welcome", 2));
    std::vector<std::size_t> screensBefore;
    // A coroutine lambda reads its captures through the closure object, so the closure must live
    // as long as the task. Keeping it in the named local `runAll` ensures that; a temporary called
    // on the spot would be gone after the first suspension.
    auto runAll = [&]() -> Async::Task<void> {
        for (const auto& action : step.Actions()) {
            // Counted before each await. The first pass records 0 screens and the second 1, while
            // starting both actions together could record 0 twice.
            screensBefore.push_back(w.Screens().size());
            co_await action->Invoke();
        }
    };
    auto run = w.runtime.Scheduler().Start(runAll(), w.alive);
    w.Frame();
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_EQ(screensBefore, (std::vector<std::size_t>{0, 1})) << "the second starts once the first is made";
    auto screens = w.Screens();
    ASSERT_EQ(screens.size(), 2u);
    auto* first = screens[0]->GetComponent<Engine::Canvas>();
    auto* second = screens[1]->GetComponent<Engine::Canvas>();
    // Both canvases must override sorting and the first must use the layer named below; the orders
    // 3 and 2 are then compared as the steps wrote them.
    EXPECT_TRUE(first->overrideSorting && second->overrideSorting);
    EXPECT_EQ(first->sortingLayerName, "Top");
    EXPECT_EQ(first->sortingOrder, 3) << "the template's own order gives way to the step's";
    EXPECT_EQ(second->sortingOrder, 2);
    EXPECT_GT(first->sortingOrder, second->sortingOrder) << "the order-3 screen lies above";
    // The step stores its actions by their base type, so a cast is needed to reach the path and
    // the made screen. The assert catches a factory that returns some other action.
    auto* shown = dynamic_cast<Tutorial::ShowScreenAction*>(step.Actions()[0].get());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->AssetPath(), "Screens/Collections");
    // The action remembers the very object it made and not just the path.
    EXPECT_EQ(shown->Screen(), screens[0]);
}

TEST(TutorialScreens, ATapClosesTheScreenOnceAndTheActionClosesItTheSameWay) {
    ActionWorld w;
    auto show = w.actions->ShowScreen("Screens/Welcome", 2);
    (void)w.Run(*show);
    w.Frame();
    auto screens = w.Screens();
    ASSERT_EQ(screens.size(), 1u);
    auto* panel = screens[0]->GetComponent<Tutorial::TutorialScreen>();
    EXPECT_TRUE(screens[0]->ActiveSelf());
    Engine::PointerEventData tap;
    // The click is handed straight to the panel, so this test does not depend on hit testing. The
    // next test goes through the device instead.
    panel->OnPointerClick(tap);
    EXPECT_TRUE(panel->IsDestroyed());
    // No frame passes between the tap and this action, so its finder still answers with the screen
    // that was just closed.
    auto close = w.actions->DeactivateScreen(Object(screens[0]));
    (void)w.Run(*close);  // a second close changes nothing
    w.Frame();
    EXPECT_TRUE(w.Screens().empty());
}

TEST(TutorialScreens, TheFirstTouchClosesTheScreenAndGoesNoFurther) {
    ActionWorld w;
    auto show = w.actions->ShowScreen("Screens/Welcome", 2);
    (void)w.Run(*show);
    w.Frame();
    ASSERT_EQ(w.Screens().size(), 1u);
    // Held weakly so that the test does not keep the screen alive. Afterwards either outcome
    // counts as closed: the object is freed, or it still exists but is marked destroyed.
    std::weak_ptr<Engine::GameObject> screen = w.Screens()[0]->Shared();
    // The same touch action that the game's own controls read, so the last check shows what
    // gameplay would see of this press.
    auto& touch = w.game.Resolve<World::InputManager>()->GetControls()->Player().Touch();
    // Presses at the device level and holds. The following frame turns that into a touch that
    // reaches both the interface and the controls.
    w.ui.Devices().SetPen(true, {540, 960});
    w.Frame();
    // Shows that the press did reach the controls. Without this check, the missing edge below
    // could simply mean that no touch arrived.
    EXPECT_TRUE(touch.IsPressed()) << "the finger is down";
    EXPECT_TRUE(screen.expired() || screen.lock()->IsDestroyed());
    EXPECT_TRUE(w.Screens().empty());
    // The held state and the press edge part ways here: IsPressed stays true while
    // WasPressedThisFrame is false, so code waiting for a new press does not react to the tap that
    // closed the screen.
    EXPECT_FALSE(touch.WasPressedThisFrame()) << "the panel took the touch";
}

TEST(TutorialScreens, ATemplateThatDoesNotLoadFaultsTheTaskAndLeavesNothing) {
    TestSupport::LogCapture log;
    ActionWorld w;
    auto show = w.actions->ShowScreen("Screens/Missing", 2);
    auto run = w.Run(*show);
    w.Frame();
    // The failure is carried by the task, so whoever awaits the action gets it. It must not end as
    // a completed run with no screen.
    EXPECT_TRUE(run.IsFaulted());
    EXPECT_TRUE(w.Screens().empty());
}

// ---- The move prompt, the wait and the text hint -------------------------------------------

TEST(TutorialPromptActions, MovePromptOffHidesItAndKeepsItsTextIdleTimeAndPlaces) {
    ActionWorld w;
    w.Element("MovePrompt", "MovePrompt");
    // Kept in a variable, unlike the second place, because its count of questions is read later.
    auto start = std::make_shared<Place>(0, 0);
    auto on = w.actions->MovePrompt(true, "Drag to walk", start, std::make_shared<Place>(-1, 1), 2);
    (void)w.Run(*on);
    // Three seconds is past the idle time of 2, so the prompt has had time to appear.
    w.Seconds(3);
    auto prompt = w.game.Resolve<Tutorial::MovePromptController>();
    ASSERT_TRUE(prompt->IsShowing());
    // The baseline is taken while the prompt is showing, before it is switched off.
    const int asked = start->asked;
    // Every argument differs from the first call on purpose: other text, no places, 30 seconds.
    // Switching off must not store them, which the idle time of 2 checked below confirms.
    auto off = w.actions->MovePrompt(false, "Other", nullptr, nullptr, 30);
    (void)w.Run(*off);
    w.Frame();
    EXPECT_FALSE(prompt->IsShowing());
    EXPECT_EQ(prompt->IdleTime(), 2) << "the stored idle time stays";
    (void)w.Run(*on);
    w.Seconds(3);
    EXPECT_TRUE(prompt->IsShowing());
    // The count rises past the baseline, so the prompt shown the second time asks the same start
    // finder again.
    EXPECT_GT(start->asked, asked) << "the places are the first step's";
}

TEST(TutorialPromptActions, DelayWaitsItsSecondsOfGameTime) {
    ActionWorld w;
    auto wait = w.actions->DelaySeconds(1);
    auto run = w.Run(*wait);
    // Checks just short of the second and then just past it: 0.9 is too early, and 0.9 + 0.2 = 1.1
    // is enough. Staying off 1.0 itself keeps frame steps and rounding out of the result.
    w.Seconds(0.9);
    EXPECT_FALSE(run.IsDone());
    w.Seconds(0.2);
    EXPECT_TRUE(run.IsCompleted());
}

TEST(TutorialPromptActions, DelayNeedsNoContainer) {
    // False gives a world whose runner has not stored its container. The delay is the exception to
    // the rule in TutorialActionFactory below, and so it is absent from the list there.
    ActionWorld w(false);
    EXPECT_NO_THROW(w.actions->DelaySeconds(1));
}

TEST(TutorialPromptActions, ACutsceneThatDoesNotLoadFaultsTheStepInsteadOfWaiting) {
    TestSupport::LogCapture log;
    ActionWorld w;
    // Replaced after the world is built, so the world's own setup is untouched and scene loads
    // from here on throw.
    w.runtime.Scenes().SetSceneSource(
        [](const std::string& name) -> Engine::Value { throw std::runtime_error("no scene " + name); });
    auto play = w.actions->PlayCutscene("Cutscenes/Missing");
    auto run = w.Run(*play);
    // Gives the load a few frames to fail. A step that waited for the end of a cutscene that never
    // began would still be pending here, neither completed nor faulted.
    w.Seconds(0.2);
    EXPECT_TRUE(run.IsFaulted());
}

TEST(TutorialPromptActions, TheCloseHandStandsOverTheBoardButtonAndGoesAgain) {
    ActionWorld w;
    // The button has to exist before the action runs, since the hand is expected to stand over it.
    w.Element("BoardButton", "Inventory");
    auto show = w.actions->CloseInventoryPrompt(true);
    (void)w.Run(*show);
    w.Frame();
    auto* hand = w.Canvas().Find(Tutorial::CloseMergeAreaAction::PointerName);
    // Asserted because the lines below read through the pointer; the same is done for the
    // component.
    ASSERT_TRUE(hand);
    EXPECT_TRUE(hand->ActiveSelf());
    auto* tap = hand->GetComponent<Tutorial::TutorialHand>();
    ASSERT_TRUE(tap);
    EXPECT_TRUE(tap->IsAnimating());
    // Both centres are taken in screen coordinates, so the hand and the button can be compared
    // even if their parents differ. One unit of tolerance absorbs rounding.
    const auto button = Engine::ScreenRectOf(*w.Canvas().Find("BoardButton")).value().Center();
    const auto at = Engine::ScreenRectOf(*hand).value().Center();
    EXPECT_NEAR(at.x, button.x, 1);
    EXPECT_NEAR(at.y, button.y, 1);
    auto hide = w.actions->CloseInventoryPrompt(false);
    (void)w.Run(*hide);
    w.Frame();
    EXPECT_FALSE(hand->ActiveSelf());
    // The lookup must give the same address as before: hiding switches the object off and does not
    // destroy it, so showing it again need not make a second hand.
    EXPECT_EQ(w.Canvas().Find(Tutorial::CloseMergeAreaAction::PointerName), hand) << "one hand, kept";
}

// ---- The task strip's scroll ---------------------------------------------------------------

class TaskStrip : public testing::Test {
protected:
    // Builds a strip 1000 wide over content 4000 wide, which leaves 3000 to scroll. Anchors and
    // pivots at 0 make each card's x its left edge within the content: 100 for First and 2000 for
    // Middle.
    void SetUp() override {
        auto& made = w.runtime.Scenes().InstantiateData(Engine::ParseYaml(R"(
name: Strip
rect: {anchor: [0.5, 0], pivot: [0.5, 0], size: [1000, 300]}
children:
  - name: Content
    rect: {anchor: [0, 0], pivot: [0, 0], size: [4000, 300]}
    children:
      - {name: First, rect: {anchor: [0, 0], pivot: [0, 0], size: [400, 300], pos: [100, 0]}}
      - {name: Middle, rect: {anchor: [0, 0], pivot: [0, 0], size: [400, 300], pos: [2000, 0]}}
)",
                                                                          "Strip.yaml"),
                                                        &w.Canvas());
        auto& rect = made.AddComponent<Engine::ScrollRect>();
        // Wires the scroll by hand to the content from the data and limits it to the horizontal
        // axis, so the tests can read x alone.
        rect.content = made.Find("Content")->SelfRef();
        rect.horizontal = true;
        rect.vertical = false;
        auto& view = made.AddComponent<Orders::TaskCardView>();
        view.SetEnabled(false);  // its sets are not wanted here, only its scroll
        // The view is given the same scroll component the test reads, so a change the action makes
        // through the view shows up in `scroll`.
        view.Scroll = Engine::Ref<Engine::ScrollRect>(made.GetComponentShared<Engine::ScrollRect>());
        scroll = &rect;
        strip = &made;
        w.Frame();
        // A start that matches neither expected result. 0.7 can be told apart from 0 for the first
        // card and from 0.5 for the middle one, so a scroll that did not happen cannot pass for
        // one that did.
        scroll->SetNormalizedPosition({0.7f, 0});
    }
    // Runs the action for one card and returns where the strip stands one frame later, so the move
    // has to be done within that frame.
    float ScrolledTo(const char* card) {
        auto action = w.actions->DisplayTaskCardObject(Object(strip->Find(std::string("Content/") + card)));
        (void)w.Run(*action);
        w.Frame();
        return scroll->NormalizedPosition().x;
    }
    // GoogleTest makes a new fixture for each test, so each starts with its own world. The two
    // pointers below point into that world and own nothing.
    ActionWorld w;
    Engine::ScrollRect* scroll = nullptr;
    Engine::GameObject* strip = nullptr;
};

// First lies at 100 of 4000, a small way along the strip, but the result must be 0 and not a
// fraction such as 0.025.
TEST_F(TaskStrip, TheFirstCardsScrollRightToTheStart) { EXPECT_FLOAT_EQ(ScrolledTo("First"), 0); }

// Middle's left edge lies at 2000 of the content's 4000, which is the 0.5 expected here.
TEST_F(TaskStrip, ALaterCardScrollsToItsPlaceAlongTheStrip) { EXPECT_NEAR(ScrolledTo("Middle"), 0.5f, 0.01f); }

// A finder with no object must not reset the strip to the start: the 0.7 from SetUp has to survive
// the run.
TEST_F(TaskStrip, NoCardLeavesTheStripWhereItIs) {
    auto action = w.actions->DisplayTaskCardObject(Object(nullptr));
    (void)w.Run(*action);
    w.Frame();
    EXPECT_NEAR(scroll->NormalizedPosition().x, 0.7f, 0.01f);
}

// ---- The factory before the runner ---------------------------------------------------------

TEST(TutorialActionFactory, BeforeTheRunnerStoredItsContainerEveryInjectingFactoryFails) {
    ActionWorld w(false);
    auto& a = *w.actions;
    // The calls only make actions and run none, so the error has to come from the factory call
    // itself. Null finders will do as arguments, because the container is missing before they
    // matter. A new factory that injects belongs in this list.
    const std::vector<std::function<void()>> calls = {
        [&] { a.ShowOverlay(true); },
        [&] { a.Function([] {}); },
        [&] { a.ShowView(Ui::SignalView::ShowViewSignal{}); },
        [&] { a.DisplayTaskCardObject(nullptr); },
        [&] { a.DeactivateScreen(nullptr); },
        [&] { a.ShowScreen("Screens/Welcome", 2); },
        [&] { a.Highlight(nullptr); },
        [&] { a.PlayCutscene("Cutscenes/Intro"); },
        [&] { a.MergePrompt(true, Data::TileType::None, 0, 1, nullptr, true); },
        [&] { a.MergePrompt(nullptr, nullptr); },
        [&] { a.HideMergeArea(); },
        [&] { a.CloseInventoryPrompt(true); },
        [&] { a.MovePrompt(false, "", nullptr, nullptr, 1); },
        [&] { a.TextHint("", TextHintController::Area::World, TextHintController::PositonHigh); },
        [&] { a.SetNewsAvailable(true); },
        [&] { a.SetUIInputEnabled(true); },
        [&] { a.FocusModeActivate(nullptr); },
        [&] { a.CancelFocus(); },
        [&] { a.SetActiveTaskCard("t"); },
        [&] { a.ActivateTask("t"); },
        [&] { a.IntroduceActiveCollection(); },
        [&] { a.MoveObject(nullptr, nullptr); },
        [&] { a.MovePlayer(nullptr); },
        [&] { a.ActivateNpc(nullptr); },
        [&] { a.SocialFeedEntry("a", "b"); },
        [&] { a.RewardItems(std::nullopt); },
        [&] { a.BlockOffersPopup(true); },
    };
    // EXPECT_THROW goes on after a failure, so one run reports all the factories that do not
    // throw. The printed index counts from 0 in list order; 7, for example, is PlayCutscene.
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_THROW(calls[i](), std::logic_error) << "factory " << i;
}

// ---- The reward claim -------------------------------------------------------------------

TEST(TutorialRewardAction, ItsClaimIsKeyedByTutorialStepAndRunningCollection) {
    ActionWorld w;
    // An empty list is enough, as only the key is read and the action is not run.
    auto action = w.actions->RewardItems(std::vector<Data::RewardData>{});
    auto* rewards = dynamic_cast<Tutorial::RewardItemsAction*>(action.get());
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->ClaimKey(), std::nullopt) << "outside a step there is no key";
    Tutorial::TutorialPhase phase("Collections");
    // Adding the action to a step is what gives it a key. The phase and step names become the
    // middle parts, as the next check shows.
    phase.Step("GiveBalls").TakeAction(action);
    EXPECT_EQ(rewards->ClaimKey(), "tutorial:Collections:GiveBalls");
    // Changed after the key was first read, so the new suffix shows that the key is worked out at
    // each call and not stored.
    w.collections->record.ActiveEventInstance = "Memories-3";
    EXPECT_EQ(rewards->ClaimKey(), "tutorial:Collections:GiveBalls:Memories-3")
        << "a later collection's run of the step is a claim of its own";
}

TEST(TutorialRewardAction, AStepRunAgainGrantsOnceAndALaterCollectionGrantsAgain) {
    ActionWorld w;
    Data::RewardData ball;
    ball.Type = Data::RewardType::CardPack;
    ball.Value = "PackCrystalBall";
    ball.Level = 1;
    ball.Quantity = 3;
    auto action = w.actions->RewardItems(std::vector<Data::RewardData>{ball});
    Tutorial::TutorialPhase phase("Collections");
    phase.Step("GiveBalls").TakeAction(action);
    // Set before the first run, so both runs below claim under
    // tutorial:Collections:GiveBalls:Memories-3.
    w.collections->record.ActiveEventInstance = "Memories-3";
    for (int run = 0; run < 2; ++run) {  // the step again after a restart before its save
        (void)w.Run(*action);
        w.Frame();
    }
    // Two runs, one popup: the second run finds the claim of the first under the same key and
    // grants nothing.
    ASSERT_EQ(w.popups->shown.size(), 1u);
    EXPECT_EQ(w.popups->shown[0].Set.Reason, "TutorialAction");
    // Looks at the saved ledger and not the live one, since only a saved row can stop a second
    // grant after a restart.
    ASSERT_EQ(w.ledgerRecord->saved.Rows.size(), 1u) << "the row is saved as it opens";
    // The same action now claims under a key ending in Memories-4, which has no row yet, so the
    // popup count goes from 1 to 2.
    w.collections->record.ActiveEventInstance = "Memories-4";
    (void)w.Run(*action);
    w.Frame();
    EXPECT_EQ(w.popups->shown.size(), 2u);
}

}  // namespace
