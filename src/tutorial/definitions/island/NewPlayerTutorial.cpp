/*
 * Builds the opening tutorial as one phase, a list of named steps that goes from the cutscene
 * through four tasks. Most steps are written as nested helper calls, to be read from the inside
 * out: phase.Step makes the step, and each helper around it configures that same step and hands it
 * on. The tasks repeat one pattern of opening the board, merging, closing it, then opening and
 * completing the task, so a step usually relies on the state its predecessor left behind.
 */
#include "tutorial/definitions/island/NewPlayerTutorial.h"

namespace Pebblefen::Tutorial::Island {

namespace {

// These ids are plain strings, used both to open and focus tasks and in Done triggers, so a
// misspelt one still compiles. The id in kTradingPost2 also stands in LonelyCayTasks as
// TradingPost2; change the two together.
constexpr const char* kLeaveBeach = "Hub-Zone01-01Intro-001LeaveBeach";
constexpr const char* kRescueOtter = "Hub-Zone01-01Intro-002RescueOtter";
constexpr const char* kTradingPost1 = "Hub-Zone01-01Intro-003TradingPostRepair01";
constexpr const char* kTradingPost2 = "Hub-Zone01-01Intro-004TradingPostRepair02";

}  // namespace

TutorialPhase NewPlayerTutorial::Build() {
    using T = TextHintController;
    TutorialPhase phase = TutorialBuilder::Phase("NewPlayer");
    phase.AllowPopups(false);

    // The cutscene, then the fox's intro animation with the interface off.
    phase.Step("Delay").TakeAction(actions_->PlayCutscene(Cutscene)).CompletedBy(triggers_->IsIntroCompleted());
    // Interface input goes off here and comes back only in EnableInput, so the steps in between
    // must not need a tap on the interface.
    Wait(UiInput(phase.Step("PostCutscene"), false), 1);
    UiInput(phase.Step("PostCutscene2"), false);
    phase.Step("FoxAnimation").TakeAction(actions_->ActivateTask("FoxIntroAnimation"));
    // Waits for the task FoxIntroAnimationComplete, not for the FoxIntroAnimation task that the
    // step before activates. Without that second task becoming active, input would stay off.
    UiInput(phase.Step("EnableInput"), true).StartedBy(triggers_->TaskActive("FoxIntroAnimationComplete"));
    phase.Step("Intro").StartedBy(triggers_->Not(triggers_->HasPendingDataResetAward())).PlayDialog("Tutorial1");
    FocusTask(phase.Step("Walk"), kLeaveBeach);
    phase.Step("HideCircle");
    phase.Step("Blocked").PlayDialog("Tutorial2");

    // The task card.
    Hint(Highlight(phase.Step("TaskCardHighlight"), "EntireTaskCard"),
         "Let's Learn About the Task Card. Tap to continue.", Area::World, T::PositonHighest)
        .CompletedBy(triggers_->AnyTouch())
        .SkipSave();
    Screen(phase.Step("TaskCardOverview"), "TutorialScreen_TaskCard_1");
    Screen(phase.Step("TaskOverview"), "TutorialScreen_TaskCard_2");

    // The first task: two merges of tools.
    Hint(Highlight(OpenBoard(phase.Step("Inventory"), kLeaveBeach, 0), "Inventory"),
         "Lets use those tools to clear this debris!", Area::World, T::PositonHigh)
        .SkipSave();
    // The number after the tile type is the level to reach. By the hint, two equal tools make one
    // of the next level: two of level 0 give level 1 here, and two of level 1 give the level 2 of
    // the next step, four level-0 tools in all.
    Hint(MergeStep(phase.Step("MergeToLareKnife1"), TileType::Tools, 1, 0, kLeaveBeach),
         "Drag one tool on top of the other to merge them together.", Area::MergeArea, T::PositonHighest);
    Hint(MergeStep(phase.Step("MergeToSaw"), TileType::Tools, 2, 0, kLeaveBeach),
         "Drag them together again to merge up to the next level of item.", Area::MergeArea, T::PositonHighest);
    Highlight(Hint(CloseBoard(phase.Step("CloseInventory"), kLeaveBeach, 0),
                   "A task is ready to complete! Tap the GREEN button to locate it.", Area::MergeArea, T::PositonHigh),
              "GoButton")
        .CompletedBy(Inactive("MergeArea"));
    OpenTask(phase.Step("OpenTask1"), kLeaveBeach, 0).SkipSave();
    CompleteTask(phase.Step("CompleteTask1"), kLeaveBeach, 0);

    // The otter, through its camera, with the interface off until the camera is there.
    Wait(UiInput(phase.Step("Delay2"), false), 0.25f);
    // Taken by reference so that the helpers on the next line configure the step held by the
    // phase. With a plain auto they would work on a copy, and the camera, the wait and the return
    // of input would be lost.
    auto& otterCam = phase.Step("OtterCam").TakeAction(actions_->HideMergeArea());
    UiInput(Wait(Activate(otterCam, "OtterCam", true), 1), true);
    phase.Step("MeetBramlet").PlayDialog("Tutorial3");
    // Switches off the camera that OtterCam switched on; the two names must match.
    Merge(Activate(phase.Step("EndCam"), "OtterCam", false), TileType::None, 0, 10);
    FocusTask(phase.Step("Walk2"), kRescueOtter);
    phase.Step("HideCircle2");

    // The second task: a cleaning item.
    QuietOreMerge(Highlight(OpenBoard(phase.Step("Inventory2"), kRescueOtter, 0), "Inventory")).SkipSave();
    MergeStep(phase.Step("MergeToLargeRag"), TileType::Cleaning, 1, 0, kRescueOtter);
    Highlight(CloseBoard(phase.Step("CloseInventory2"), kRescueOtter, 0), "GoButton")
        .CompletedBy(Inactive("MergeArea"));
    OpenTask(phase.Step("OpenTask2"), kRescueOtter, 0).SkipSave();
    CompleteTask(phase.Step("CompleteTask2"), kRescueOtter, 0);
    phase.Step("RescueOtter").StartedBy(Done(kRescueOtter)).PlayDialog("Tutorial4");

    // The third task: the otter's tool kit, tapped for tools.
    Point(Hint(phase.Step("HighlightChest1"), "Tap the present marker to collect it.", Area::World, T::PositonLow),
          Pos("RewardToolKit"))
        .CompletedBy(Grid(TileType::ToolKit, 0, 1));
    QuietOreMerge(Highlight(OpenBoard(phase.Step("Inventory3"), kTradingPost1, 0), "Inventory")).SkipSave();
    Point(Hint(phase.Step("Tap Tool Kit"), "Tap the tool kit to produce tools.", Area::MergeArea, T::PositonHighest),
          TileOf(TileType::ToolKit), Tag("MergeArea"))
        .StartedBy(All({Grid(TileType::ToolKit, 0, 1), Active("MergeArea")}))
        .CompletedBy(Any({Grid(TileType::Tools, 0, 2), Done(kTradingPost1)}));
    // Level 3 takes eight level-0 tools when merged in pairs, while the step before ends at two,
    // so the player has to go on tapping the kit. Its tile is therefore passed along with the
    // merge.
    MergeStep(phase.Step("MergeToLargeKnife2"), TileType::Tools, 3, 0, kTradingPost1, TileOf(TileType::ToolKit));
    Highlight(CloseBoard(phase.Step("CloseInventory3"), kTradingPost1, 0), "GoButton")
        .CompletedBy(Inactive("MergeArea"));
    Hint(FocusTask(OpenTask(phase.Step("OpenTask3"), kTradingPost1, 0), kTradingPost1),
         "The footprints will always appear and lead you to the task.", Area::World, T::PositonLow)
        .SkipSave();
    CompleteTask(Wait(phase.Step("CompleteTask3"), 2), kTradingPost1, 0);

    // The fourth task, skipped on the board when a level-2 tool is already there.
    QuietOreMerge(Highlight(OpenBoard(phase.Step("Inventory4"), kTradingPost2, 0), "Inventory"))
        .SkippedBy(Grid(TileType::Tools, 2, 1))
        .SkipSave();
    // Carries the same skip condition as Inventory4. This step waits for MergeArea to be active,
    // so if only the opening were skipped it could wait for a board that nobody was told to open.
    MergeStep(Wait(phase.Step("MergeAxe"), 1), TileType::Tools, 2, 0, kTradingPost2, TileOf(TileType::ToolKit))
        .StartedBy(Active("MergeArea"))
        .SkippedBy(Grid(TileType::Tools, 2, 1));
    Highlight(CloseBoard(phase.Step("CloseInventory4"), kTradingPost2, 0), "GoButton");
    FocusTask(OpenTask(phase.Step("OpenTask4"), kTradingPost2, 0), kTradingPost2).SkipSave();
    CompleteTask(phase.Step("CompleteTask4"), kTradingPost2, 0);
    // This Done is the phase's own method and is unrelated to the Done(task) trigger used in the
    // steps.
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Island
