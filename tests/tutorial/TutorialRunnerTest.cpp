// The runner over the test pack: which tutorial it picks (newest version, priority, resume,
// nothing left, the island-testing switch, saved phases and steps that no longer exist), one
// tutorial walked step by step (its dialog, blocked objects, guide text, pointers, camera snap,
// popup permission, skip step, record and analytics), the consent wait, a repeatable tutorial,
// a step that skips saving, the nudge, and an error in a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RunnerWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "support/LogCapture.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialSignals.h"
#include "ui/ClickBlocker.h"

namespace {

using namespace TutorialTest;
using Pebblefen::Tutorial::TutorialConfig;
using Pebblefen::Tutorial::TutorialDefinition;
using Pebblefen::Tutorial::TutorialNudgeSignal;
using Pebblefen::Tutorial::TutorialState;
using Switches = std::shared_ptr<TutorialPack::Switches>;

// Makes a factory for one definition type. Each call builds a new definition on the switches it is
// given, and the result is typed as the base so that different tutorials fit in one list.
template <class D>
RunnerWorld::Make Def() {
    return [](Switches s) -> std::shared_ptr<TutorialDefinition> { return std::make_shared<D>(std::move(s)); };
}

// Counts whole-string matches, so "Repeat:1" does not count an entry such as "Repeat:10".
int Count(const std::vector<std::string>& list, const std::string& entry) {
    return static_cast<int>(std::count(list.begin(), list.end(), entry));
}

// ---- Selection ----------------------------------------------------------------------------

struct SelectionCase {
    // Doubles as the test's name and as its printed form, so it must be unique and hold nothing
    // but letters, digits and underscores.
    const char* label;
    std::vector<RunnerWorld::Make> definitions;
    // Runs before Start, so what it writes to the state stands for what an earlier session saved.
    std::function<void(RunnerWorld&)> prepare;
    std::vector<std::string> actions;  // the actions that ran, in order, after a few seconds
};

// GoogleTest finds this by its name and prints the label; without it a failed case would be shown
// as the raw bytes of the struct.
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.label; }

class Selection : public testing::TestWithParam<SelectionCase> {};

// The log capture is declared before the world, so it covers the world's construction and outlives
// it. Dialogs end at once, as nobody here would end them and a dialog step would hold its actions
// back. The whole list is compared, so an extra action fails a case just as a missing one does.
TEST_P(Selection, RunsTheRightTutorialFirst) {
    TestSupport::LogCapture log;
    RunnerWorld w(GetParam().definitions);
    w.dialogs->endsAtOnce = true;
    GetParam().prepare(w);
    w.Start();
    w.Seconds(3);
    EXPECT_EQ(w.switches->order, GetParam().actions);
}

// Turns the named switches on; the cases call it from prepare, so they are already on when the
// runner makes its first choice.
void Ready(RunnerWorld& w, std::initializer_list<const char*> names) {
    for (const char* n : names) w.switches->on[n] = true;
}

INSTANTIATE_TEST_SUITE_P(Cases, Selection,
                         testing::Values(SelectionCase{"OnlyTheNewestVersionStarts",
                                                       {Def<TutorialPack::IntroV1>(), Def<TutorialPack::IntroV2>()},
                                                       [](RunnerWorld& w) {
                                                           // BoardOpen is left off, so the walk rests at
                                                           // OpenBoard and the list ends there. SkipShop would
                                                           // matter only for a later step.
                                                           Ready(w, {"IntroReady", "SkipShop"});
                                                       },
                                                       {"Welcome", "OpenBoard"}},
                                         SelectionCase{"AHigherPriorityGoesFirstWhenItMayStart",
                                                       {Def<TutorialPack::IntroV2>(), Def<TutorialPack::Garden>()},
                                                       [](RunnerWorld& w) {
                                                           // Garden is registered second but runs first. Its
                                                           // single action finishes the tutorial, after which
                                                           // the runner goes on to Intro within the same three
                                                           // seconds.
                                                           Ready(w, {"IntroReady", "GardenReady"});
                                                       },
                                                       {"Plant", "Welcome", "OpenBoard"}},
                                         SelectionCase{"APriorityWaitingForItsStartLetsTheOthersRun",
                                                       {Def<TutorialPack::IntroV2>(), Def<TutorialPack::Garden>()},
                                                       [](RunnerWorld& w) { Ready(w, {"IntroReady"}); },
                                                       {"Welcome", "OpenBoard"}},
                                         SelectionCase{"EqualPrioritiesKeepRegistrationOrder",
                                                       {Def<TutorialPack::Repeat>(), Def<TutorialPack::IntroV2>()},
                                                       [](RunnerWorld& w) {
                                                           // Repeat is registered before Intro here and both
                                                           // may start, so Repeat is chosen. RepeatDone stays
                                                           // off, and the list ending at Second shows that
                                                           // Intro does not cut in.
                                                           Ready(w, {"IntroReady", "RepeatReady"});
                                                       },
                                                       {"First", "Second"}},
                                         SelectionCase{"APlayerInTheOldVersionResumesIt",
                                                       {Def<TutorialPack::IntroV1>(), Def<TutorialPack::IntroV2>()},
                                                       [](RunnerWorld& w) {
                                                           // The version field is not set; version 1 appears
                                                           // only in this started entry. OldEnd is not among
                                                           // the steps of version 2, so running it proves that
                                                           // the old definition was resumed. With no switch on,
                                                           // nothing else starts afterwards.
                                                           w.State().TutorialPhasesStarted = {"Intro:1"};
                                                           w.State().CurrentTutorialPhaseName = "Intro";
                                                           w.State().CurrentTutorialStepName = "OldEnd";
                                                       },
                                                       {"OldEnd"}},
                                         SelectionCase{"NothingRunsOnceEveryTutorialIsCompleted",
                                                       {Def<TutorialPack::IntroV2>(), Def<TutorialPack::Garden>()},
                                                       [](RunnerWorld& w) {
                                                           Ready(w, {"IntroReady", "GardenReady"});
                                                           // Entries are written as name, colon, version, and
                                                           // each one names the version that is registered, so
                                                           // neither tutorial is left to run although both
                                                           // could start.
                                                           w.State().TutorialPhasesCompleted = {"Intro:2", "Garden:1"};
                                                       },
                                                       {}},
                                         SelectionCase{"AStartedTutorialIsNotStartedAgain",
                                                       {Def<TutorialPack::IntroV2>(), Def<TutorialPack::Garden>()},
                                                       [](RunnerWorld& w) {
                                                           Ready(w, {"IntroReady", "GardenReady"});
                                                           // These entries carry no version, and they must
                                                           // still keep Garden from starting. Garden would
                                                           // otherwise go first, as its switch is on and its
                                                           // priority is higher.
                                                           w.State().TutorialPhasesStarted = {"Garden"};
                                                           w.State().TutorialPhasesCompleted = {"Garden"};
                                                       },
                                                       {"Welcome", "OpenBoard"}},
                                         SelectionCase{"TheIslandTestingSwitchStartsNothing",
                                                       {Def<TutorialPack::IntroV2>(), Def<TutorialPack::Garden>()},
                                                       [](RunnerWorld& w) {
                                                           Ready(w, {"IntroReady", "GardenReady"});
                                                           // Both tutorials are ready, so the empty list comes
                                                           // from this switch alone.
                                                           w.testing->on = true;
                                                       },
                                                       {}},
                                         SelectionCase{"ASavedPhaseNoTutorialMatchesIsDroppedAndTheOthersRun",
                                                       {Def<TutorialPack::IntroV2>()},
                                                       [](RunnerWorld& w) {
                                                           Ready(w, {"IntroReady", "SkipShop"});
                                                           w.State().TutorialPhasesStarted = {"Removed:1"};
                                                           // No registered definition has this name. The saved
                                                           // phase must not block the runner: it is dropped and
                                                           // Intro starts from its first step.
                                                           w.State().CurrentTutorialPhaseName = "Removed";
                                                           w.State().CurrentTutorialStepName = "Somewhere";
                                                       },
                                                       {"Welcome", "OpenBoard"}},
                                         SelectionCase{"ASavedStepThePhaseLacksCompletesThePhase",
                                                       {Def<TutorialPack::IntroV2>(), Def<TutorialPack::Garden>()},
                                                       [](RunnerWorld& w) {
                                                           Ready(w, {"GardenReady"});
                                                           w.State().TutorialPhasesStarted = {"Intro:2"};
                                                           w.State().CurrentTutorialPhaseName = "Intro";
                                                           w.State().CurrentTutorialPhaseVersion = 2;
                                                           // Intro version 2 has no such step, so there is
                                                           // nowhere to resume. The phase is closed as
                                                           // completed and the runner moves on to Garden.
                                                           w.State().CurrentTutorialStepName = "Gone";
                                                       },
                                                       {"Plant"}}),
                         [](const auto& row) { return std::string(row.param.label); });

// Intro version 2 is registered after Repeat, yet Intro comes before Repeat in the result: the
// newer version takes the place its name already had through version 1. Garden moves to the front
// by priority although it is registered last.
TEST(TutorialRunner, KeepsTheNewestVersionOfEachNameInStablePriorityOrder) {
    RunnerWorld w({Def<TutorialPack::IntroV1>(), Def<TutorialPack::Repeat>(), Def<TutorialPack::IntroV2>(),
                   Def<TutorialPack::Garden>()});
    w.Start();
    std::vector<std::string> latest;
    for (const auto& d : w.Runner().LatestTutorialDefinitions())
        latest.push_back(d->Name() + ":" + std::to_string(d->Version()));
    EXPECT_EQ(latest, (std::vector<std::string>{"Garden:1", "Intro:2", "Repeat:1"}));
}

TEST(TutorialRunner, ASavedPhaseNoTutorialMatchesIsLoggedAndClearedKeepingItsStart) {
    TestSupport::LogCapture log;
    RunnerWorld w({Def<TutorialPack::IntroV2>()});
    // The name matches a registered tutorial but version 7 does not, so this covers a mismatch of
    // the version alone.
    w.State().TutorialPhasesStarted = {"Intro:7"};
    w.State().CurrentTutorialPhaseName = "Intro";
    w.State().CurrentTutorialPhaseVersion = 7;
    w.State().CurrentTutorialStepName = "Welcome";
    w.Start();
    w.Frames(2);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error,
                        "[TutorialConfig] The saved tutorial phase Intro with version 7 matches no tutorial; it is "
                        "dropped"));
    // Reads the stored copy, not the live state, so the clearing must have been written out. The
    // start entry stays as a record while the current phase and step are emptied.
    EXPECT_EQ(w.memory->saved.TutorialPhasesStarted, (std::vector<std::string>{"Intro:7"}));
    EXPECT_FALSE(w.memory->saved.CurrentTutorialPhaseName);
    EXPECT_FALSE(w.memory->saved.CurrentTutorialStepName);
    EXPECT_FALSE(w.Runner().IsStopped()) << "it waits for the next tutorial";
    // The kept entry Intro:7 must not count as a start of version 2: once the switch is on,
    // version 2 begins as for a new player.
    w.switches->on["IntroReady"] = true;
    w.Seconds(1);
    EXPECT_EQ(w.State().CurrentTutorialPhaseVersion, 2);
}

// Differs from the version mismatch above in what is left to do. Here the definition exists and
// only the step is gone, so the phase is marked completed, and since it is the only tutorial the
// runner then stops instead of waiting.
TEST(TutorialRunner, ASavedStepThePhaseLacksIsWarnedAndThePhaseCompleted) {
    TestSupport::LogCapture log;
    RunnerWorld w({Def<TutorialPack::IntroV2>()});
    w.State().TutorialPhasesStarted = {"Intro:2"};
    w.State().CurrentTutorialPhaseName = "Intro";
    w.State().CurrentTutorialPhaseVersion = 2;
    w.State().CurrentTutorialStepName = "Gone";
    w.Start();
    w.Frames(2);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning,
                        "Active tutorial step Gone not found.  Marking tutorial Intro as "
                        "complete"));
    EXPECT_EQ(w.State().TutorialPhasesCompleted, (std::vector<std::string>{"Intro:2"}));
    EXPECT_TRUE(w.Runner().IsStopped());
}

// The tutorial is ready to start, so the empty record can only come from the switch. The factories
// must not have been given the container either, and no signal may have been fired.
TEST(TutorialRunner, TheIslandTestingSwitchLeavesTheRunnerIdleAndTheFactoriesEmpty) {
    RunnerWorld w({Def<TutorialPack::IntroV2>()});
    w.testing->on = true;
    w.switches->on["IntroReady"] = true;
    w.Start();
    w.Seconds(2);
    EXPECT_TRUE(w.State().TutorialPhasesStarted.empty());
    EXPECT_FALSE(w.game.Resolve<Pebblefen::Tutorial::Triggers>()->HasContainer());
    EXPECT_TRUE(w.fired.empty());
}

TEST(TutorialRunner, OnlyTheFirstLoadedWorldStartsTheSelectionAndTheFactoriesHoldTheContainer) {
    RunnerWorld w({Def<TutorialPack::Garden>()});
    // Starts without loading a world, which leaves the moment of loading to the test.
    w.Start(false);
    w.switches->on["GardenReady"] = true;
    w.Seconds(1);
    EXPECT_TRUE(w.switches->order.empty()) << "idle until a world has loaded";
    EXPECT_FALSE(w.game.Resolve<Pebblefen::Tutorial::Triggers>()->HasContainer());
    w.worldLoaded->Load();
    // Compares addresses: the factories must point at the very container the world uses. No frame
    // runs after Load, so they are filled while the load is being reported.
    EXPECT_EQ(&w.game.Resolve<Pebblefen::Tutorial::Triggers>()->Container(), &w.game);
    EXPECT_EQ(&w.game.Resolve<Pebblefen::Tutorial::Triggers>()->TickManager(), &w.game);
    EXPECT_EQ(&w.game.Resolve<Pebblefen::Tutorial::Find>()->Container(), &w.game);
    // Loading again must not start a second selection, which would show up below as a second Plant
    // or a second Garden:1 entry.
    w.worldLoaded->Load();  // a second island
    w.Seconds(1);
    EXPECT_EQ(w.switches->order, (std::vector<std::string>{"Plant"}));
    EXPECT_EQ(w.State().TutorialPhasesStarted, (std::vector<std::string>{"Garden:1"}));
}

// ---- One tutorial, step by step --------------------------------------------------------------

class IntroWalk : public testing::Test {
protected:
    // Builds the objects the tutorial's steps look up by name and registers them before Start, so
    // they can be found from the first frame. Shop is blocked through its button and Crate through
    // its click blocker.
    void SetUp() override {
        auto& scene = w.runtime.Scenes().CreateScene("GameStart");
        shop = &scene.CreateObject("btnShop");
        shop->AddComponent<Engine::Button>();
        crate = &scene.CreateObject("Crate");
        crate->AddComponent<Pebblefen::Ui::ClickBlocker>();
        // Has neither a button nor a click blocker, on purpose: blocking it must log an error and
        // leave the rest of the step working.
        bare = &scene.CreateObject("Bare");
        hud = &scene.CreateObject("Hud");
        w.switches->objects = {{"Shop", shop}, {"Crate", crate}, {"Bare", bare}, {"Hud", hud}};
        w.Start();
    }
    bool ShopEnabled() const { return shop->GetComponent<Engine::Button>()->interactable; }
    bool CrateBlocked() const { return crate->GetComponent<Pebblefen::Ui::ClickBlocker>()->IsClickBlocked; }

    // Declared before the world so that it records from the world's construction on and is still
    // there while the world is torn down.
    TestSupport::LogCapture log;
    RunnerWorld w{{Def<TutorialPack::IntroV2>()}};
    // This and the three pointers below are borrowed; the objects belong to the scene inside `w`
    // and must not be deleted here.
    Engine::GameObject* shop = nullptr;
    Engine::GameObject* crate = nullptr;
    Engine::GameObject* bare = nullptr;
    Engine::GameObject* hud = nullptr;
};

TEST_F(IntroWalk, NothingStartsBeforeTheFirstStepMayAndTheStartIsRecordedUnsaved) {
    w.Seconds(2);
    EXPECT_TRUE(w.State().TutorialPhasesStarted.empty());
    w.switches->on["IntroReady"] = true;
    // Two frames are enough to choose the tutorial and record its start, while the Welcome dialog
    // is still open and no step has completed.
    w.Frames(2);
    EXPECT_EQ(w.State().TutorialPhasesStarted, (std::vector<std::string>{"Intro:2"}));
    EXPECT_EQ(w.State().CurrentTutorialPhaseName, "Intro");
    EXPECT_EQ(w.State().CurrentTutorialPhaseVersion, 2);
    EXPECT_EQ(w.State().CurrentTutorialStepName, "Welcome");
    // No forced save has happened yet, so a crash at this point loses just the start, and the
    // tutorial would begin again.
    EXPECT_EQ(w.memory->forced, 0) << "the start reaches the disk with the next save";
    EXPECT_EQ(w.analytics->lines, (std::vector<std::string>{"TutorialStarted Phase=Intro Version=2"}));
}

TEST_F(IntroWalk, ADialogStepWaitsForTheDialogAndTheActionsFollowIt) {
    w.switches->on["IntroReady"] = true;
    // Long enough for the dialog to have been asked for. It stays open until End is called,
    // because this fixture leaves endsAtOnce alone.
    w.Seconds(1);
    EXPECT_EQ(w.dialogs->played, (std::vector<std::string>{"IntroWelcome"}));
    EXPECT_EQ(w.dialogs->colors[0], (Pebblefen::Data::RgbaColor{0, 0, 0, 0.5f}));
    EXPECT_TRUE(w.Runner().IsStepActive);
    EXPECT_EQ(w.switches->runs["Welcome"], 0) << "the actions wait for the dialog";
    // Waits two more seconds to show that the step has no time limit of its own: without End it
    // stays on Welcome.
    w.Seconds(2);
    EXPECT_EQ(w.State().CurrentTutorialStepName, "Welcome");
    w.dialogs->End();
    w.Seconds(1);
    EXPECT_EQ(w.switches->runs["Welcome"], 1);
    EXPECT_EQ(w.State().TutorialStepsCompleted["Intro:2"], (std::vector<std::string>{"Welcome"}));
    // The stored copy already names the next step, so a restart at this point would resume at
    // OpenBoard and not replay Welcome.
    EXPECT_EQ(w.memory->saved.CurrentTutorialStepName, "OpenBoard");
}

TEST_F(IntroWalk, BlockedObjectsStayDisabledUntilTheStepCompletes) {
    w.switches->on["IntroReady"] = true;
    w.Seconds(1);
    w.dialogs->End();
    w.Seconds(1);
    // Ends the test early if the walk is not at OpenBoard, as the checks below would otherwise
    // speak about the wrong step.
    ASSERT_EQ(w.State().CurrentTutorialStepName, "OpenBoard");
    EXPECT_FALSE(ShopEnabled());
    EXPECT_TRUE(CrateBlocked());
    // Bare cannot be blocked, which is logged and then passed over: Shop and Crate are blocked all
    // the same.
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "No ClickBlocker component found on Bare"));
    w.Seconds(3);
    EXPECT_FALSE(ShopEnabled()) << "still waiting for the board";
    w.switches->on["BoardOpen"] = true;
    // Half a second leaves room for several completion checks, which come about every tenth of a
    // second.
    w.Seconds(0.5);
    EXPECT_TRUE(ShopEnabled());
    EXPECT_FALSE(CrateBlocked());
}

TEST_F(IntroWalk, GuideTextPointersAndTheCameraSnapShowWhileTheStepWaits) {
    w.switches->on["IntroReady"] = true;
    w.Seconds(1);
    w.dialogs->End();
    w.Seconds(1);
    EXPECT_EQ(w.guides, (std::vector<std::string>{"Tap the board"}));
    // One entry although a second has passed: the snap is asked for once per step, unlike the
    // pointers, which are repeated.
    EXPECT_EQ(w.camera->moves, (std::vector<std::string>{"4,2,-10 1s TutorialStep"}));
    ASSERT_FALSE(w.pointers.empty());
    // Refers to an element of a list that grows while frames run, so it must not be read after the
    // Seconds call below.
    const auto& p = w.pointers.back();
    EXPECT_EQ(p.PointerType, Pebblefen::Tutorial::TutorialPointerType::Screen);
    EXPECT_EQ(p.Position.x, 4);
    ASSERT_TRUE(p.ScreenPosition);
    EXPECT_EQ(p.ScreenPosition->x, 40);
    EXPECT_EQ(p.Parent, hud);
    EXPECT_FALSE(p.RestartAnimation);
    EXPECT_FLOAT_EQ(p.Delay, 0.5f);
    const auto before = w.pointers.size();
    w.Seconds(1);
    // About ten requests fall into a second. Asking for 8 leaves slack for where the checks land
    // relative to the start and end of that second.
    EXPECT_GE(w.pointers.size() - before, 8u) << "asked again about ten times a second, the None one never";
    EXPECT_TRUE(std::all_of(w.pointers.begin(), w.pointers.end(), [](const auto& s) {
        return s.PointerType == Pebblefen::Tutorial::TutorialPointerType::Screen;
    }));
}

// A pointer is a help, not a condition, so failing to find its target must not fail the step. The
// request still goes out with a zero position and no parent, a hide goes out with it, and the step
// completes as usual once its trigger holds.
TEST_F(IntroWalk, APointerWhoseFinderFailsIsHiddenAndTheStepGoesOn) {
    w.switches->fail["Board"] = true;  // the pointer's finder
    w.switches->on["IntroReady"] = true;
    w.Seconds(1);
    w.dialogs->End();
    w.Seconds(1);
    ASSERT_FALSE(w.pointers.empty());
    EXPECT_EQ(w.pointers.back().Position.x, 0) << "the world position it could not find";
    EXPECT_FALSE(w.pointers.back().ScreenPosition);
    EXPECT_EQ(w.pointers.back().Parent, nullptr);
    // At ten repeats a second, 5 is a loose lower bound; it shows that the hide comes with the
    // repeats and not just once.
    EXPECT_GE(Count(w.fired, "HidePointer"), 5);
    EXPECT_EQ(w.State().CurrentTutorialStepName, "OpenBoard");
    w.switches->on["BoardOpen"] = true;
    w.Seconds(1);
    EXPECT_EQ(w.State().TutorialPhasesCompleted, (std::vector<std::string>{"Intro:2"}));
    EXPECT_FALSE(log.Has(Engine::LogLevel::Error, "Error on tutorial step OpenBoard"));
}

// The counterpart of the pointer case above: a failing finder for the camera snap does count as an
// error of the step. The shop button is free again afterwards, so the error path releases what had
// been blocked by then.
TEST_F(IntroWalk, ACameraSnapWhoseFinderFailsIsAnErrorOfTheStep) {
    w.switches->fail["View"] = true;
    w.switches->on["IntroReady"] = true;
    w.Seconds(1);
    w.dialogs->End();
    w.Seconds(1);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Error on tutorial step OpenBoard"));
    EXPECT_TRUE(ShopEnabled());
}

TEST_F(IntroWalk, ASkippedStepIsRecordedWithoutRunningAndTheWholeWalkIsSentAndSaved) {
    w.switches->on["IntroReady"] = true;
    w.switches->on["SkipShop"] = true;
    // Already on before the walk begins, so OpenBoard passes at one of its first checks and three
    // seconds cover the rest.
    w.switches->on["BoardOpen"] = true;
    w.Seconds(1);
    w.dialogs->End();
    w.Seconds(3);
    EXPECT_EQ(w.switches->runs["VisitShop"], 0);
    // VisitShop appears in its place between the others although its actions ran zero times, so
    // the record does not tell a skipped step from one that was played.
    EXPECT_EQ(w.State().TutorialStepsCompleted["Intro:2"],
              (std::vector<std::string>{"Welcome", "OpenBoard", "VisitShop", "Done"}));
    EXPECT_EQ(w.State().TutorialPhasesCompleted, (std::vector<std::string>{"Intro:2"}));
    EXPECT_FALSE(w.State().CurrentTutorialPhaseName);
    EXPECT_FALSE(w.State().CurrentTutorialStepName);
    EXPECT_EQ(w.State().LastStepCompletedName, "Done");
    EXPECT_EQ(w.State().LastPlayerPos, (Pebblefen::Data::Float2{3, 4}));
    // The record keeps whole milliseconds, so the clock's value is cut to the same precision
    // before comparing. The match also needs the clock to read the same here as when the last step
    // completed.
    EXPECT_EQ(w.State().LastStepCompletedTime,
              std::chrono::time_point_cast<std::chrono::milliseconds>(w.clock.UtcNow()));
    EXPECT_EQ(w.memory->saved, w.State()) << "every step and the completion are saved";
    // Four steps and the completion make 5. The start adds none, since it waits for the next save.
    EXPECT_EQ(w.memory->forced, 5);
    // The value is the step's position counted from 0. The skipped VisitShop is sent too, so the
    // numbers run on without a gap.
    EXPECT_EQ(w.analytics->lines, (std::vector<std::string>{
                                      "TutorialStarted Phase=Intro Version=2",
                                      "TutorialStep Phase=Intro Version=2 Step=Welcome Value=0",
                                      "TutorialStep Phase=Intro Version=2 Step=OpenBoard Value=1",
                                      "TutorialStep Phase=Intro Version=2 Step=VisitShop Value=2",
                                      "TutorialStep Phase=Intro Version=2 Step=Done Value=3",
                                      "TutorialComplete Phase=Intro Version=2",
                                  }));
    EXPECT_EQ(Count(w.fired, "ClearGuide"), 1) << "the last step clears the guide";
    // Four steps, four hides, the skipped step included. ClearGuide above comes once because just
    // one step asks for it.
    EXPECT_EQ(Count(w.fired, "HideHighlight"), 4);
    EXPECT_EQ(Count(w.fired, "HideTextHint"), 4);
    EXPECT_EQ(Count(w.fired, "TutorialComplete"), 1);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Tutorial Complete!"));
    EXPECT_TRUE(w.Runner().IsStopped());
}

TEST_F(IntroWalk, PopupsAreOnlyEverAllowedNeverForbidden) {
    w.switches->on["IntroReady"] = true;
    w.Seconds(1);
    w.dialogs->End();
    w.Seconds(1);
    ASSERT_EQ(w.State().CurrentTutorialStepName, "OpenBoard");
    // Read while the walk rests at OpenBoard, before the step that grants the permission has been
    // reached.
    EXPECT_FALSE(w.settings->record.AllowPopups) << "neither the phase nor these steps allow them";
    w.switches->on["BoardOpen"] = true;
    w.Seconds(2);
    EXPECT_TRUE(w.settings->record.AllowPopups) << "the last step does";
    // Checks the stored settings as well as the live ones, so the permission has to be saved and
    // not only set.
    EXPECT_TRUE(w.settings->saved.AllowPopups);
}

// Intro itself grants nothing at its start, and that must leave the flag as it was. Writing the
// phase's own setting straight into the record would turn true into false here.
TEST(TutorialRunner, ATutorialNotAllowingPopupsLeavesAnEarlierPermission) {
    RunnerWorld w({Def<TutorialPack::IntroV2>()});
    w.settings->record.AllowPopups = true;
    w.switches->on["IntroReady"] = true;
    w.Start();
    w.Seconds(1);
    EXPECT_TRUE(w.settings->record.AllowPopups);
}

TEST_F(IntroWalk, AnErrorInAStepGivesBackWhatTheStepHeldAndEndsTheTutorials) {
    w.switches->on["IntroReady"] = true;
    // The failure comes when the action runs, after the step's objects have been blocked, so there
    // is something to give back.
    w.switches->fail["OpenBoard"] = true;  // its action
    w.Seconds(1);
    w.dialogs->End();
    w.Seconds(1);
    EXPECT_FALSE(log.Exceptions().empty());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Error on tutorial step OpenBoard"));
    EXPECT_TRUE(ShopEnabled()) << "the step's blocked objects are given back";
    EXPECT_FALSE(CrateBlocked());
    EXPECT_FALSE(w.Runner().IsStepActive);
    // The clean-up ends with this hide and nothing is fired after it, so the hides go out even
    // though the step failed.
    EXPECT_EQ(w.fired.back(), "HideTextHint");
    // One for Welcome, which completed, and one for OpenBoard, which failed.
    EXPECT_EQ(Count(w.fired, "HideHighlight"), 2);
    EXPECT_EQ(w.memory->saved.CurrentTutorialStepName, "OpenBoard") << "it runs again at the next start";
    EXPECT_TRUE(w.Runner().IsStopped());
    // Would complete OpenBoard if the runner were still waiting. The record staying at Welcome
    // alone shows that the wait is really over.
    w.switches->on["BoardOpen"] = true;
    w.Seconds(2);
    EXPECT_EQ(w.State().TutorialStepsCompleted["Intro:2"], (std::vector<std::string>{"Welcome"}));
}

TEST_F(IntroWalk, ANudgeMakesTheCompletionCheckRunAtTheNextFrame) {
    w.switches->on["IntroReady"] = true;
    w.Seconds(1);
    w.dialogs->End();
    w.Seconds(1);
    ASSERT_EQ(w.State().CurrentTutorialStepName, "OpenBoard");
    // Completion checks come about a tenth of a second apart. Moving 0.04 past one leaves the next
    // still some way off, so a step that completes in the single frame below owes it to the nudge.
    w.Seconds(0.04);  // just after a check
    w.switches->on["BoardOpen"] = true;
    w.global.Bus().Fire(TutorialNudgeSignal{});
    w.Frames(1);
    EXPECT_EQ(w.State().CurrentTutorialStepName, "VisitShop");
}

// A task's completion nudges the runner while the task's completion dialog still plays: the
// complete step waits for the dialog, looking again every short time, not in a loop within the
// frame (which never ended).
TEST_F(IntroWalk, ANudgeWhileADialogPlaysWaitsForTheDialogWithoutSpinning) {
    w.switches->on["IntroReady"] = true;
    w.Seconds(1);
    w.dialogs->End();
    w.Seconds(1);
    ASSERT_EQ(w.State().CurrentTutorialStepName, "OpenBoard");
    // Set directly instead of through a step, so a dialog is open that the current step did not
    // start. The trigger and the nudge both say the step is done, and this alone holds it back.
    w.dialogs->playing = true;  // another feature's dialog
    w.dialogs->complete = false;
    w.switches->on["BoardOpen"] = true;
    const std::size_t before = w.pointers.size();
    w.global.Bus().Fire(TutorialNudgeSignal{});
    w.Frames(3);
    EXPECT_EQ(w.State().CurrentTutorialStepName, "OpenBoard");
    // At most 1 for the nudge and 1 for each of the three frames makes 4. A loop inside a frame
    // would send far more or never return.
    EXPECT_LE(w.pointers.size() - before, 4u) << "one look at the nudge, then one per short time";
    w.dialogs->End();
    // The step ends soon after the dialog does, without a second nudge. The walk may already be
    // further on by now, so the list is searched for OpenBoard instead of comparing the current
    // step.
    w.Seconds(0.2);
    const auto& done = w.State().TutorialStepsCompleted["Intro:2"];
    EXPECT_NE(std::find(done.begin(), done.end(), "OpenBoard"), done.end());
}

TEST_F(IntroWalk, DisposingTheRunnerEndsTheWaitAndKeepsTheRunningStep) {
    w.switches->on["IntroReady"] = true;
    w.Seconds(1);
    w.dialogs->End();
    w.Seconds(1);
    // Disposed in the middle of a step whose trigger is off. The wait has to end by itself, and
    // the step must not be counted as completed, so the state still names it.
    w.Runner().Dispose();
    w.Frames(2);
    EXPECT_TRUE(w.Runner().IsStopped());
    EXPECT_EQ(w.State().CurrentTutorialStepName, "OpenBoard");
}

// ---- Consent, repeats, saving -----------------------------------------------------------------

TEST(TutorialRunner, AChosenTutorialWaitsForThePrivacyConsent) {
    RunnerWorld w({Def<TutorialPack::Garden>()});
    // The tutorial is ready in every other way. The started list staying empty shows that the
    // runner waits before recording the start, not between the start and the first step.
    w.settings->record.AgreedToPrivacyPolicy = false;
    w.switches->on["GardenReady"] = true;
    w.Start();
    w.Seconds(3);
    EXPECT_TRUE(w.State().TutorialPhasesStarted.empty());
    EXPECT_EQ(w.switches->runs["Plant"], 0);
    w.settings->record.AgreedToPrivacyPolicy = true;
    // No new Start is needed: the waiting runner notices the consent by itself.
    w.Seconds(1);
    EXPECT_EQ(w.switches->runs["Plant"], 1);
}

TEST(TutorialRunner, ARepeatableTutorialRunsAgainWithFreshStepsAndIsCompletedOnce) {
    RunnerWorld w({Def<TutorialPack::Repeat>()});
    w.switches->on["RepeatReady"] = true;
    w.switches->on["RepeatDone"] = true;
    w.Start();
    // With both switches on, the tutorial goes round several times. The exact number depends on
    // timing, so the checks below compare counts with each other, not with fixed numbers.
    w.Seconds(1.5);
    // Closes the way back in. The second that follows lets a round already under way reach its end
    // before the counts are taken.
    w.switches->on["RepeatReady"] = false;
    w.Seconds(1);
    const int runs = w.switches->runs["Second"];
    ASSERT_GE(runs, 2);
    const int started = Count(w.State().TutorialPhasesStarted, "Repeat:1");
    // A new round may be recorded as started before its first step is allowed to begin. With 3
    // finished rounds, 3 or 4 starts are both right.
    EXPECT_TRUE(started == runs || started == runs + 1) << "one more may wait for its first step";
    // The completion is listed once however many rounds were played, while the steps below are
    // listed again for each round.
    EXPECT_EQ(w.State().TutorialPhasesCompleted, (std::vector<std::string>{"Repeat:1"}));
    EXPECT_EQ(Count(w.State().TutorialStepsCompleted["Repeat:1"], "Second"), runs);
    EXPECT_EQ(Count(w.State().TutorialStepsCompleted["Repeat:1"], "First"), w.switches->runs["First"]);
    EXPECT_EQ(Count(w.analytics->lines, "TutorialStarted Phase=Repeat Version=1"), started);
    w.Seconds(1);
    EXPECT_EQ(w.switches->runs["Second"], runs) << "it waits for its start again";
}

TEST(TutorialRunner, ARepeatableTutorialCutOffByARestartStartsAgainAtItsFirstStep) {
    RunnerWorld w({Def<TutorialPack::Repeat>()});
    w.State().TutorialPhasesStarted = {"Repeat:1"};
    w.State().CurrentTutorialPhaseName = "Repeat";
    // The saved step is the second one, yet a repeatable tutorial does not resume there. It begins
    // at First and adds a new start entry, which makes 2 with the saved one.
    w.State().CurrentTutorialStepName = "Second";
    w.switches->on["RepeatReady"] = true;
    w.Start();
    w.Seconds(0.5);
    EXPECT_EQ(w.switches->order.front(), "First");
    EXPECT_EQ(Count(w.State().TutorialPhasesStarted, "Repeat:1"), 2);
}

TEST(TutorialRunner, AStepThatSkipsSavingChangesTheRecordButDoesNotWriteIt) {
    // Does by hand what Def does: it builds the definition on the world's switches and returns it
    // as the base type.
    RunnerWorld w({[](Switches s) -> std::shared_ptr<TutorialDefinition> {
        return std::make_shared<TutorialPack::Saving>(std::move(s));
    }});
    w.Start();
    w.switches->on["SavingReady"] = true;
    ASSERT_TRUE(w.FramesUntil([&] { return w.State().CurrentTutorialStepName == "Two"; }));
    // Taken once Two is the current step, so the save made at the end of One is already in the
    // number and what follows measures Two alone.
    const int forced = w.memory->forced;
    ASSERT_TRUE(w.FramesUntil([&] { return w.State().CurrentTutorialStepName == "Three"; }));
    EXPECT_EQ(w.memory->forced, forced);
    // The live state is at Three while the stored copy still says Two, so a restart now would play
    // Two again.
    EXPECT_EQ(w.memory->saved.CurrentTutorialStepName, "Two");
    EXPECT_EQ(w.State().TutorialStepsCompleted["Saving:1"], (std::vector<std::string>{"One", "Two"}));
    ASSERT_TRUE(w.FramesUntil([&] { return w.State().CurrentTutorialStepName == "Four"; }));
    // The end of Three makes the one new save. It writes the whole record, so Two, which was held
    // back, reaches the store together with Three.
    EXPECT_EQ(w.memory->forced, forced + 1);
    EXPECT_EQ(w.memory->saved.TutorialStepsCompleted["Saving:1"], (std::vector<std::string>{"One", "Two", "Three"}));
}

}  // namespace
