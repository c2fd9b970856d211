/*
 * Takes the player from the dock by boat to a small island, through the repair of its hut, and
 * home again to unlock the next zone. The first part depends on tasks and tiles, the trip on the
 * open view and the current world, and the hut again on tasks and tiles. The hut's second repair
 * serves as the mark that the trip is behind the player, and skips the travel and repair steps.
 * Back in the hub, one step joins the dialog, the hint and the pointer to the zone's task.
 */
#include "tutorial/definitions/island/UnlockZone1Tutorial.h"

#include "tutorial/definitions/island/LonelyCayTasks.h"
#include "world/objects/InteractionPoint.h"

namespace Pebblefen::Tutorial::Island {

TutorialPhase UnlockZone1Tutorial::Build() {
    using namespace LonelyCayTasks;
    using T = TextHintController;
    TutorialPhase phase = TutorialBuilder::Phase("UnlockZone1");
    // HutRepair2 is the last task on the island, so its completion stands for the earlier ones
    // too. The dock and homecoming steps do not use it, as they lie outside the trip.
    auto hutDone = [this] { return Done(HutRepair2); };
    // The board button is highlighted on every board of this version.
    auto openBoard = [this](TutorialStep& step, const char* task) -> TutorialStep& {
        // The highlight is put on the step before OpenBoard receives it. Both work on the same
        // step, so callers can still chain a skip or wrap the argument in Wait.
        return OpenBoard(Highlight(step, "Inventory"), task, 0);
    };
    auto closeBoard = [this](TutorialStep& step, const char* task) -> TutorialStep& {
        // Nested the other way round from openBoard, but again one step gets both the closing
        // guide and the highlight.
        return Highlight(CloseBoard(step, task, 0), "GoButton");
    };

    // The dock.
    phase.Step("OtterMap").StartedBy(Done(TradingPost2)).PlayDialog("OtterMap");
    openBoard(phase.Step("Inventory1"), CleanDock).SkippedBy(Grid(TileType::Tools, 1, 1)).SkipSave();
    // Two Tools 0 tiles also skip this step, though not the board step before it. With two of them
    // and no Tools 1, the player is shown the board but not the merge.
    MergeStep(phase.Step("MergeToSaw1"), TileType::Tools, 1, 0, CleanDock, TileOf(TileType::ToolKit))
        .SkippedBy(Any({Grid(TileType::Tools, 1, 1), Grid(TileType::Tools, 0, 2)}));
    closeBoard(phase.Step("CloseInventory1"), CleanDock);
    Hint(FocusTask(OpenTask(phase.Step("OpenTask1"), CleanDock, 0), CleanDock),
         "If a task is too far you'll have to walk to complete it follow the footprints to find it.", Area::World,
         T::PositonHighest)
        .SkipSave();
    CompleteTask(phase.Step("CompleteTask1"), CleanDock, 0);

    // The walk to the travel point, then the trip.
    auto& walk = Activate(Wait(phase.Step("Walk1"), 1), "TutorialCircle4", true);
    // Two actions on one step: the move prompt leads from the player to the circle, and focus mode
    // picks out the travel point. Opening the travel view counts as arrival, so a player who taps
    // ahead is not sent back to the circle.
    walk.TakeAction(actions_->MovePrompt(true, settings_->MovePromptText(), Pos("Player"), Pos("TutorialCircle4"), 0))
        .TakeAction(actions_->FocusModeActivate(find_->FocusByTutorialTag<World::InteractionPoint>("TravelPoint")))
        .StartedBy(triggers_->AreaComplete("Dock"))
        .CompletedBy(
            Any({triggers_->IsPlayerOnObject(find_->RendererByTutorialTag("TutorialCircle4")), Active("TravelView")}))
        .SkippedBy(hutDone());
    // Turns the prompt and the circle off after the walk. It has the same skip as Walk1, so when
    // the walk never switched them on, this is passed over too.
    Activate(phase.Step("HideCircle1").TakeAction(actions_->MovePrompt(false, "", nullptr, nullptr, 0)),
             "TutorialCircle4", false)
        .SkippedBy(hutDone());
    Hint(Point(phase.Step("TapTravelPoint"), Pos("TravelPointButton")), "Tap the travel marker to use the boat.",
         Area::World, T::PositonLow)
        .StartedBy(Done(CleanDock))
        .CompletedBy(Active("TravelView"))
        .SkippedBy(hutDone());
    // Starts once the travel view is active, since the button pointed at lies inside it. It ends
    // on the map's state and not on the tap.
    Hint(Point(phase.Step("TapExploreButton"), Pos("ExploreButton0"), Tag("TravelView")),
         "Use your map piece to reveal this island. Tap the Explore button.", Area::UI, T::PositonLowest)
        .StartedBy(Active("TravelView"))
        .CompletedBy(Maps(0))
        .SkippedBy(hutDone());
    // ClearGuide is called before the new pointer and hint are set. The step lasts until the world
    // is Island00, so it covers the journey as well as the tap.
    Hint(Point(phase.Step("TapVisitButton").ClearGuide(), Pos("VisitButton0"), Tag("TravelView")),
         "Well done! The island has been revealed. Tap Visit to travel now!", Area::UI, T::PositonLowest)
        .CompletedBy(InWorld("Island00"))
        .SkippedBy(hutDone());
    phase.Step("LonelyCayArrival").PlayDialog("LonelyCay");

    // The path: tools from the kit.
    openBoard(Wait(phase.Step("Inventory2"), 3), ClearPath)
        .SkippedBy(Any({Grid(TileType::Tools, 0, 1), hutDone()}))
        .SkipSave();
    // Accepts Tools 0 or Tools 1 as the result, so a tool merged up straight after the tap still
    // ends the step.
    Point(phase.Step("Tap Tool Kit2"), TileOf(TileType::ToolKit), Tag("MergeArea"))
        .StartedBy(Active("MergeArea"))
        .CompletedBy(Any({Grid(TileType::Tools, 0, 1), Grid(TileType::Tools, 1, 1), Done(ClearPath)}))
        .SkippedBy(Any({Grid(TileType::Tools, 0, 1), hutDone()}));
    closeBoard(phase.Step("CloseInventory2"), ClearPath).SkippedBy(hutDone());
    OpenTask(phase.Step("OpenTask2"), ClearPath, 0).SkippedBy(hutDone()).SkipSave();
    CompleteTask(phase.Step("CompleteTask2"), ClearPath, 0).SkippedBy(hutDone());

    // The hut's first repair.
    Hint(Point(phase.Step("HighlightChest1"), Pos("Island00CleaningKit")), "Tap the present marker to collect it.",
         Area::World, T::PositonLow)
        .CompletedBy(Any({Grid(TileType::CleaningKit, 0, 1), Done(HutRepair1)}))
        .SkippedBy(hutDone());
    // Has no tile condition in its skip, unlike the merge below. With a Cleaning 3 tile already
    // made, the board is still shown and only the merge is passed over.
    openBoard(Wait(phase.Step("Inventory3"), 1), HutRepair1).SkippedBy(hutDone()).SkipSave();
    MergeStep(phase.Step("MergeToGiantSpong"), TileType::Cleaning, 3, 0, HutRepair1, TileOf(TileType::CleaningKit))
        .SkippedBy(Any({Grid(TileType::Cleaning, 3, 1), hutDone()}));
    KeepMerging(phase.Step("KeepMerging")).SkippedBy(hutDone()).SkipSave();
    closeBoard(phase.Step("CloseInventory3"), HutRepair1).SkippedBy(hutDone());
    OpenTask(phase.Step("OpenTask3"), HutRepair1, 0).SkippedBy(hutDone()).SkipSave();
    CompleteTask(phase.Step("CompleteTask3"), HutRepair1, 1).SkippedBy(hutDone());

    // The hut's second repair.
    openBoard(Wait(phase.Step("Inventory4"), 1), HutRepair2)
        .SkippedBy(Any({Grid(TileType::Cleaning, 0, 1), hutDone()}))
        .SkipSave();
    // Waits for both the kit's tile and the merge area, because the pointer needs the tile in
    // view. A single Cleaning 0 tile is the goal, so no merging is taught here.
    Point(phase.Step("Tap Tool Cleaning Kit1"), TileOf(TileType::CleaningKit), Tag("MergeArea"))
        .StartedBy(All({Grid(TileType::CleaningKit, 0, 1), Active("MergeArea")}))
        .CompletedBy(Any({Grid(TileType::Cleaning, 0, 1), Done(HutRepair2)}))
        .SkippedBy(Any({Grid(TileType::Cleaning, 0, 1), hutDone()}));
    closeBoard(phase.Step("CloseInventory4"), HutRepair2).SkippedBy(Any({Grid(TileType::Cleaning, 0, 1), hutDone()}));
    OpenTask(phase.Step("OpenTask4"), HutRepair2, 0).SkippedBy(hutDone()).SkipSave();
    CompleteTask(phase.Step("CompleteTask4"), HutRepair2, 1).SkippedBy(hutDone());

    // Home: the fog of the second zone.
    auto& home = phase.Step("OpenTask5").StartedBy(InWorld("GameHub")).PlayDialog("OtterChest");
    // Continues the step made just above and adds no new one: the dialog, the half-second wait and
    // this hint all belong to OpenTask5.
    Hint(Wait(home, 0.5f), "You earned Magic from that Shrine! Let's go get rid of some of this evil fog!", Area::World,
         T::PositonLow);
    // Still the same step. It points at the button of the zone's own task, and is finished by
    // opening the task view or by unlocking the zone.
    Point(FocusTask(home, UnlockZone), find_->TaskButtonPos(UnlockZone))
        .CompletedBy(Any({Active("TaskView"), Done(UnlockZone)}))
        .SkipSave();
    // OpenTask5 can end with no more than the task view open, so this condition is what holds the
    // dialog back until the zone is really unlocked.
    phase.Step("UnlockZone01").StartedBy(Done(UnlockZone)).PlayDialog("UnlockZone01");
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Island
